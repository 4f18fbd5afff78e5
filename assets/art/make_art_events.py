"""The seasonal events' pictures: the Thanksgiving turkey, the Rescue Party's
pumpkin and candy, the event calendar's day cells and icons, and the
Thanksgiving background of the home and loading screens."""


def draw(art):
    S, shade, INK = art.S, art.shade, art.INK
    E = "events"

    def turkey():
        feathers = "".join(
            f'<path d="M60 70 L{60 + 52 * c:.1f} {70 - 52 * s:.1f}" stroke="{col}" stroke-width="22" stroke-linecap="round"/>'
            for (c, s), col in zip(((-0.95, 0.3), (-0.7, 0.72), (-0.25, 0.97), (0.25, 0.97), (0.7, 0.72), (0.95, 0.3)),
                                   ("#c62828", "#ef6c00", "#f9a825", "#f9a825", "#ef6c00", "#c62828")))
        body = (f'<g>{feathers}</g>'
                f'<ellipse cx="60" cy="82" rx="34" ry="30" fill="#8d5524" {S(4)}/>'
                f'<ellipse cx="60" cy="90" rx="20" ry="16" fill="#a86b32"/>'
                f'<circle cx="60" cy="48" r="15" fill="#a86b32" {S(4)}/>'
                f'<circle cx="55" cy="45" r="4" fill="#ffffff"/><circle cx="55" cy="45" r="2" fill="{INK}"/>'
                f'<circle cx="66" cy="45" r="4" fill="#ffffff"/><circle cx="66" cy="45" r="2" fill="{INK}"/>'
                f'<path d="M57 51 L67 51 L62 59 Z" fill="#ffb300" {S(2)}/>'
                f'<path d="M64 56 q6 8 0 14 q-5 -6 0 -14 z" fill="#e53935"/>'
                f'<path d="M48 110 v8 M72 110 v8" stroke="#ff8f00" stroke-width="5" stroke-linecap="round"/>')
        art.svg("Turkey", 120, 124, body, E, "Thanksgiving turkey (carried by foes, counted in the event)")

    def pumpkin(name, w, desc):
        body = (f'<path d="M50 20 q4 -14 12 -16" stroke="#33691e" stroke-width="7" fill="none" stroke-linecap="round"/>'
                f'<ellipse cx="30" cy="58" rx="22" ry="34" fill="#ef6c00" {S(4)}/>'
                f'<ellipse cx="70" cy="58" rx="22" ry="34" fill="#ef6c00" {S(4)}/>'
                f'<ellipse cx="50" cy="58" rx="22" ry="36" fill="#fb8c00" {S(4)}/>'
                f'<path d="M30 48 L40 40 L44 52 Z M70 48 L60 40 L56 52 Z" fill="#3e2723"/>'
                f'<path d="M28 68 Q50 88 72 68 L64 72 L58 66 L50 74 L42 66 L36 72 Z" fill="#3e2723"/>')
        art.svg(name, w, 100, f'<g transform="scale({w / 100})">{body}</g>' if w != 100 else body, E, desc)

    def candy():
        body = (f'<path d="M6 20 L22 30 L6 40 Z M74 20 L58 30 L74 40 Z" fill="#ab47bc" {S(3)}/>'
                f'<ellipse cx="40" cy="30" rx="22" ry="16" fill="#ff7043" {S(3)}/>'
                f'<path d="M28 20 q6 10 0 20 M40 15 q6 15 0 30 M52 20 q6 10 0 20" stroke="#fff3e0" stroke-width="4" fill="none"/>')
        art.svg("Candy", 80, 60, body, E, "Halloween candy")

    def day_cell(name, fill, edge, desc):
        body = (f'<rect x="6" y="10" width="188" height="234" rx="22" fill="{shade(fill, 0.6)}"/>'
                f'<rect x="6" y="4" width="188" height="234" rx="22" fill="{fill}" stroke="{edge}" stroke-width="6"/>'
                f'<rect x="18" y="14" width="164" height="48" rx="14" fill="#ffffff" opacity="0.28"/>')
        art.svg(name, 200, 250, body, E, desc)

    def background_tg():
        leaves = "".join(
            f'<path d="M{x} {y} q14 -22 28 0 q-14 22 -28 0 z" fill="{c}" transform="rotate({r} {x + 14} {y})"/>'
            for x, y, r, c in ((60, 160, 20, "#e65100"), (150, 260, -30, "#f9a825"), (420, 140, 40, "#bf360c"),
                               (470, 300, -10, "#ff8f00"), (300, 200, 70, "#d84315"), (90, 420, -50, "#fbc02d"),
                               (380, 420, 15, "#e65100")))
        sky = '<linearGradient id="tg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffb74d"/><stop offset="1" stop-color="#fff3e0"/></linearGradient>'
        barn = (f'<rect x="330" y="600" width="150" height="150" fill="#c62828" {S(4)}/>'
                f'<path d="M320 600 L405 530 L490 600 Z" fill="#8e2424" {S(4)}/>'
                f'<rect x="385" y="680" width="40" height="70" fill="#fff3e0" {S(3)}/>')
        hay = "".join(f'<ellipse cx="{x}" cy="790" rx="34" ry="24" fill="#fbc02d" {S(3)}/>' for x in (90, 160))
        pumpkins = "".join(f'<ellipse cx="{x}" cy="860" rx="26" ry="20" fill="#fb8c00" {S(3)}/>' for x in (250, 300, 460))
        body = (f'<rect width="540" height="960" fill="url(#tg)"/><circle cx="120" cy="170" r="60" fill="#fff59d" opacity="0.9"/>'
                f'{leaves}<path d="M0 740 Q135 680 270 740 T540 740 V960 H0 Z" fill="#d4a15a"/>{barn}{hay}'
                f'<path d="M0 820 Q135 780 270 820 T540 820 V960 H0 Z" fill="#a1887f"/>{pumpkins}')
        art.svg("BackgroundTG", 1890, 3360, f'<g transform="scale(3.5)">{body}</g>', "background",
                "Thanksgiving harvest (home and loading screens in the season)", defs=sky)

    def icons():
        art.svg("IconCalendar", 64, 64,
                f'<rect x="6" y="10" width="52" height="48" rx="8" fill="#ffffff" {S()}/><rect x="6" y="10" width="52" height="14" rx="6" fill="#e53935" {S()}/>'
                f'<path d="M18 4 v12 M46 4 v12" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
                + "".join(f'<rect x="{14 + 13 * (i % 3)}" y="{30 + 12 * (i // 3)}" width="9" height="8" fill="#ffb300"/>' for i in range(6)),
                E, "event calendar icon")
        art.svg("IconWheel", 64, 64,
                "".join(f'<path d="M32 32 L{32 + 28 * __import__("math").cos(a * 0.7854):.1f} {32 + 28 * __import__("math").sin(a * 0.7854):.1f} '
                        f'A28 28 0 0 1 {32 + 28 * __import__("math").cos((a + 1) * 0.7854):.1f} {32 + 28 * __import__("math").sin((a + 1) * 0.7854):.1f} Z" '
                        f'fill="{("#e53935", "#ffca28")[a % 2]}"/>' for a in range(8))
                + f'<circle cx="32" cy="32" r="28" fill="none" {S(4)}/><circle cx="32" cy="32" r="6" fill="#ffffff" {S(2)}/>',
                E, "lucky wheel icon")

    turkey()
    pumpkin("IconRescueParty", 100, "Rescue Party pumpkin (its button)")
    candy()
    day_cell("DayCellLocked", "#bcaaa4", "#6d4c41", "calendar day still to come")
    day_cell("DayCellCurrent", "#ffca28", "#e65100", "calendar day to claim today")
    day_cell("DayCellClaimed", "#a5d6a7", "#2e7d32", "calendar day already claimed")
    background_tg()
    icons()
