"""Pictures of the game's front door: the intro's meadow and the burst of hearts
when the hero falls in love. Called by make_art.py with its own module as `art`."""
import random


def draw(art):
    rnd = random.Random(13)
    # The meadow's edge: a grass band with tufts over the top of the earth.
    w, h = 3000, 300
    tufts = "".join(
        f'<path d="M{x} 70 l10 -34 l8 30 l10 -40 l8 44" fill="#4caf50" stroke="#2e7d32" stroke-width="3"/>'
        for x in range(20, w, 90))
    flowers = "".join(
        f'<circle cx="{rnd.randrange(30, w - 30)}" cy="{rnd.randrange(80, 120)}" r="7" '
        f'fill="{rnd.choice(["#fff59d", "#f48fb1", "#ffffff", "#ce93d8"])}" stroke="#5d4037" stroke-width="2"/>'
        for _ in range(40))
    body = (f'<rect x="0" y="60" width="{w}" height="{h - 60}" fill="#7cb342"/>'
            f'<rect x="0" y="150" width="{w}" height="{h - 150}" fill="#8d6e63"/>'
            f'<path d="M0 150 ' + " ".join(f"Q{x + 40} {170 if (x // 80) % 2 else 140} {x + 80} 150" for x in range(0, w, 80))
            + f' L{w} {h} L0 {h} Z" fill="#8d6e63"/>'
            f'<rect x="0" y="60" width="{w}" height="10" fill="#9ccc65"/>' + tufts + flowers)
    art.svg("IntroGround", w, h, body, "Intro", "the meadow's grass edge the intro is played on")

    # The earth under the meadow, seen when the camera pulls far back at the end.
    w, h = 3000, 2400
    stones = "".join(
        f'<ellipse cx="{rnd.randrange(0, w)}" cy="{rnd.randrange(40, h)}" rx="{rnd.randrange(20, 60)}" '
        f'ry="{rnd.randrange(12, 34)}" fill="{rnd.choice(["#6d4c41", "#795548", "#a1887f"])}"/>'
        for _ in range(160))
    body = (f'<defs><linearGradient id="e" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8d6e63"/>'
            f'<stop offset="1" stop-color="#4e342e"/></linearGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#e)"/>' + stones)
    art.svg("IntroEarth", w, h, body, "Intro", "the earth below the meadow")

    # Hearts bursting around the hero who has fallen in love.
    def heart(x, y, s, c):
        return (f'<path transform="translate({x} {y}) scale({s})" d="M0 8 C-14 -8 -30 6 0 30 C30 6 14 -8 0 8 Z" '
                f'fill="{c}" {art.S(3)}/>')
    body = (heart(100, 60, 2.2, "#e91e63") + heart(45, 40, 1.2, "#f06292") + heart(158, 36, 1.3, "#ff4081")
            + heart(60, 120, 0.9, "#f8bbd0") + heart(150, 120, 1.0, "#ec407a"))
    art.svg("IntroHearts", 200, 180, body, "Intro", "a burst of hearts: the hero falls in love")

    # The pollaxe the intro's hero carries is the level's pollaxe.
    art.ALIASES["Attachment_Pollaxe"] = "Attachment_Polllaxe"
