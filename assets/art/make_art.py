#!/usr/bin/env python3
"""Draws Valdrune's art as plain SVG files (shapes, paths and gradients that
SDL_image's SVG loader understands). Run it from anywhere:

    python3 assets/art/make_art.py

It rewrites every .svg beside it and the list in README.md. Figures stand on
the bottom edge of their picture (their feet are the actor's origin); enemies
look to the left and say so with data-facing="left". 100 art pixels make one
world unit."""
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#2b1d16"
FILES = {}   # name -> (group, description)


def svg(name, w, h, body, group, desc, facing_left=False, defs="", death=None):
    """`death` says how a figure dies: "fall" on its back, "roll" onto its back with its
    legs up (beasts), "vanish" upwards (spirits), "melt" into the floor (flames, sea)."""
    face = ' data-facing="left"' if facing_left else ""
    if death:
        face += f' data-death="{death}"'
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}"{face}>\n'
            + (f"<defs>{defs}</defs>\n" if defs else "") + body + "\n</svg>\n")
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(text)
    FILES[name] = (group, desc)


def mirror(body, w):
    return f'<g transform="translate({w},0) scale(-1,1)">{body}</g>'


def shade(hex_colour, k):
    """Darker (k < 1) or lighter (k > 1) version of a colour."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if k < 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (k - 1)) for c in (r, g, b))
    return "#%02x%02x%02x" % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


def S(width=3):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"'


# ---------------------------------------------------------------- figures ---

def humanoid(skin, tunic, legs, hair=None, hat="", front="", back="", eyes="#ffffff", mouth=True,
             cape=None, beard=None, dress=None, w=120, h=160, scale=1.0):
    """A cartoon person facing right, feet on the bottom edge."""
    p = []
    if cape:
        p.append(f'<path d="M40 76 L24 140 L56 132 Z" fill="{cape}" {S()}/>')
    p.append(back)
    # back arm
    p.append(f'<rect x="30" y="78" width="13" height="38" rx="6" fill="{shade(tunic, 0.8)}" {S()}/>')
    # legs
    if dress:
        p.append(f'<path d="M36 96 L84 96 L96 154 L24 154 Z" fill="{dress}" {S()}/>')
        p.append(f'<path d="M30 140 L90 140" stroke="{shade(dress, 1.4)}" stroke-width="4"/>')
        p.append(f'<ellipse cx="48" cy="155" rx="9" ry="4" fill="{shade(legs, 0.7)}" {S()}/>')
        p.append(f'<ellipse cx="72" cy="155" rx="9" ry="4" fill="{shade(legs, 0.7)}" {S()}/>')
    else:
        p.append(f'<rect x="44" y="116" width="14" height="40" rx="4" fill="{legs}" {S()}/>')
        p.append(f'<rect x="62" y="116" width="14" height="40" rx="4" fill="{legs}" {S()}/>')
        p.append(f'<path d="M42 148 h18 v10 h-22 z" fill="{shade(legs, 0.55)}" {S()}/>')
        p.append(f'<path d="M60 148 h18 l6 10 h-24 z" fill="{shade(legs, 0.55)}" {S()}/>')
    # body
    p.append(f'<rect x="36" y="72" width="48" height="52" rx="12" fill="{tunic}" {S()}/>')
    p.append(f'<rect x="36" y="108" width="48" height="7" fill="{shade(tunic, 0.6)}"/>')
    # head
    p.append(f'<circle cx="60" cy="46" r="25" fill="{skin}" {S()}/>')
    if hair:
        p.append(f'<path d="M35 44 C35 14 85 14 85 40 C76 30 62 30 52 34 C46 36 40 40 35 52 Z" fill="{hair}" {S()}/>')
    if beard:
        p.append(f'<path d="M52 60 C56 80 82 78 84 52 C78 62 62 64 52 60 Z" fill="{beard}" {S()}/>')
    # eye and mouth (facing right)
    p.append(f'<ellipse cx="71" cy="44" rx="6" ry="7.5" fill="{eyes}" stroke="{INK}" stroke-width="2"/>')
    p.append(f'<circle cx="73" cy="45" r="3.2" fill="{INK}"/>')
    p.append(f'<path d="M76 34 l8 -3" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    if mouth:
        p.append(f'<path d="M70 60 q6 4 11 -1" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>')
    p.append(hat)
    # front arm reaching forward, hand at (94, 96)
    p.append(f'<path d="M68 80 L92 92" stroke="{INK}" stroke-width="17" stroke-linecap="round"/>')
    p.append(f'<path d="M68 80 L92 92" stroke="{shade(tunic, 1.15)}" stroke-width="11" stroke-linecap="round"/>')
    p.append(f'<circle cx="95" cy="94" r="7" fill="{skin}" {S()}/>')
    p.append(front)
    body = "\n".join(p)
    if scale != 1.0:
        body = f'<g transform="translate({w / 2 * (1 - scale)},{h * (1 - scale)}) scale({scale})">{body}</g>'
    return body


def sword_in_hand(blade="#d9e2ec", hilt="#8a5a2b", length=62, curve=False):
    if curve:
        return (f'<path d="M96 90 Q104 44 132 22" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                f'<path d="M96 90 Q104 44 132 22" fill="none" stroke="{blade}" stroke-width="5" stroke-linecap="round"/>'
                f'<rect x="88" y="90" width="16" height="6" fill="{hilt}" {S()}/>')
    return (f'<path d="M92 90 L100 {90 - length} L108 90 Z" fill="{blade}" {S()}/>'
            f'<rect x="86" y="88" width="28" height="7" rx="2" fill="{hilt}" {S()}/>'
            f'<rect x="96" y="94" width="8" height="14" fill="{hilt}" {S()}/>')


def quadruped(fur, belly, w=180, h=130, ears="point", tail=True, eye="#ffdd33", extra="", teeth=True, legs_h=34):
    """A four-legged beast facing right (wolf, bear...)."""
    by = h - legs_h - 44
    p = []
    if tail:
        p.append(f'<path d="M30 {by + 20} Q4 {by - 10} 14 {by + 40}" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                 f'<path d="M30 {by + 20} Q4 {by - 10} 14 {by + 40}" fill="none" stroke="{fur}" stroke-width="10" stroke-linecap="round"/>')
    for x in (40, 64, 104, 128):
        p.append(f'<rect x="{x}" y="{h - legs_h - 8}" width="18" height="{legs_h + 6}" rx="6" fill="{shade(fur, 0.85)}" {S()}/>')
    p.append(f'<ellipse cx="{w * 0.46}" cy="{by + 28}" rx="{w * 0.36}" ry="36" fill="{fur}" {S()}/>')
    p.append(f'<ellipse cx="{w * 0.46}" cy="{by + 44}" rx="{w * 0.24}" ry="16" fill="{belly}"/>')
    hx, hy = w * 0.8, by + 6
    if ears == "point":
        p.append(f'<path d="M{hx - 18} {hy - 16} L{hx - 10} {hy - 46} L{hx + 2} {hy - 18} Z" fill="{shade(fur, 0.8)}" {S()}/>')
        p.append(f'<path d="M{hx + 2} {hy - 18} L{hx + 14} {hy - 44} L{hx + 20} {hy - 12} Z" fill="{shade(fur, 0.8)}" {S()}/>')
    else:
        p.append(f'<circle cx="{hx - 14}" cy="{hy - 24}" r="11" fill="{shade(fur, 0.8)}" {S()}/>')
        p.append(f'<circle cx="{hx + 14}" cy="{hy - 24}" r="11" fill="{shade(fur, 0.8)}" {S()}/>')
    p.append(f'<circle cx="{hx}" cy="{hy}" r="28" fill="{fur}" {S()}/>')
    p.append(f'<ellipse cx="{hx + 24}" cy="{hy + 10}" rx="18" ry="13" fill="{belly}" {S()}/>')
    p.append(f'<circle cx="{hx + 38}" cy="{hy + 5}" r="6" fill="{INK}"/>')
    if teeth:
        p.append(f'<path d="M{hx + 18} {hy + 20} l4 8 l4 -8 l4 8 l4 -8" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>')
    p.append(f'<ellipse cx="{hx + 8}" cy="{hy - 6}" rx="6" ry="7" fill="{eye}" stroke="{INK}" stroke-width="2"/>')
    p.append(f'<circle cx="{hx + 10}" cy="{hy - 6}" r="3" fill="{INK}"/>')
    p.append(f'<path d="M{hx} {hy - 16} l14 4" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>')
    p.append(extra)
    return "\n".join(p)


def dragon(body_c, belly_c, wing_c, w=220, h=200, horns="#f3e7c9", extra=""):
    p = [f'<path d="M30 150 Q0 120 20 90" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>',
         f'<path d="M30 150 Q0 120 20 90" fill="none" stroke="{body_c}" stroke-width="12" stroke-linecap="round"/>',
         f'<path d="M20 90 l-10 -8 l14 -4 z" fill="{wing_c}" {S()}/>',
         f'<path d="M90 100 L60 20 L120 60 L150 10 L140 100 Z" fill="{wing_c}" {S()}/>',
         f'<path d="M72 44 L100 96 M122 58 L132 96" stroke="{shade(wing_c, 0.6)}" stroke-width="3"/>',
         f'<rect x="66" y="150" width="24" height="48" rx="8" fill="{shade(body_c, 0.8)}" {S()}/>',
         f'<rect x="120" y="150" width="24" height="48" rx="8" fill="{shade(body_c, 0.8)}" {S()}/>',
         f'<ellipse cx="105" cy="140" rx="62" ry="40" fill="{body_c}" {S()}/>',
         f'<ellipse cx="115" cy="152" rx="40" ry="22" fill="{belly_c}"/>',
         f'<path d="M140 120 Q160 80 166 62" fill="none" stroke="{INK}" stroke-width="34" stroke-linecap="round"/>',
         f'<path d="M140 120 Q160 80 166 62" fill="none" stroke="{body_c}" stroke-width="27" stroke-linecap="round"/>',
         f'<path d="M150 46 l-6 -26 l16 18 z M168 40 l4 -26 l8 24 z" fill="{horns}" {S()}/>',
         f'<ellipse cx="176" cy="58" rx="36" ry="22" fill="{body_c}" {S()}/>',
         f'<path d="M186 70 l6 8 l6 -8 l6 8" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>',
         f'<circle cx="206" cy="54" r="3.5" fill="{INK}"/>',
         f'<ellipse cx="178" cy="50" rx="7" ry="8" fill="#ffd23f" stroke="{INK}" stroke-width="2"/>',
         f'<circle cx="180" cy="50" r="3.5" fill="{INK}"/>',
         f'<path d="M96 104 l10 -14 l10 14 M120 104 l10 -14 l10 14" fill="{shade(body_c, 0.7)}" {S()}/>',
         extra]
    return "\n".join(p)


def spider(body_c, mark, w=160, h=120):
    p = []
    for i, a in enumerate((-50, -20, 20, 50)):
        for side in (-1, 1):
            x0 = 80 + side * 20
            x1 = 80 + side * (50 + abs(a) * 0.4)
            y1 = 60 + a * 0.3
            p.append(f'<path d="M{x0} 70 Q{x1} {y1 - 30} {x1 + side * 14} {h - 2}" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')
            p.append(f'<path d="M{x0} 70 Q{x1} {y1 - 30} {x1 + side * 14} {h - 2}" fill="none" stroke="{body_c}" stroke-width="3.5" stroke-linecap="round"/>')
    p.append(f'<ellipse cx="62" cy="66" rx="38" ry="32" fill="{body_c}" {S()}/>')
    p.append(f'<path d="M52 56 l10 10 l-10 10 l-10 -10 z" fill="{mark}"/>')
    p.append(f'<circle cx="110" cy="74" r="22" fill="{shade(body_c, 1.2)}" {S()}/>')
    for cx, cy in ((110, 68), (122, 66), (114, 78), (124, 78)):
        p.append(f'<circle cx="{cx}" cy="{cy}" r="4.2" fill="#ff3b3b" stroke="{INK}" stroke-width="1"/>')
    p.append(f'<path d="M126 90 l4 10 M116 92 l-2 10" stroke="#f2f2f2" stroke-width="3" stroke-linecap="round"/>')
    return "\n".join(p)


def tentacle(c, spots, w=120, h=200, curl=1):
    d = f"M40 {h} C20 {h - 60} {90} {h - 100} 60 {h - 150} C40 {h - 180} {70 + 20 * curl} {h - 200} 90 {h - 180}"
    p = [f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="40" stroke-linecap="round"/>',
         f'<path d="{d}" fill="none" stroke="{c}" stroke-width="33" stroke-linecap="round"/>',
         f'<path d="{d}" fill="none" stroke="{spots}" stroke-width="8" stroke-dasharray="4 16" stroke-linecap="round"/>']
    return "\n".join(p)


# --------------------------------------------------------------- enemies ---

def enemies():
    E = "enemy"
    # How each kind dies when it is not the common fall on its back.
    deaths = {"EnemyWolf": "roll", "EnemyBear": "roll", "EnemyBunyip": "roll", "EnemySpider": "roll",
              "EnemySpider2": "roll", "EnemyDragon": "roll", "EnemyDragonGold": "roll", "EnemyIceDragon": "roll",
              "EnemyGhost": "vanish", "EnemyWolfGhost": "vanish", "EnemyFire": "melt", "EnemyUmibozu": "melt",
              "EnemyKraken": "melt", "EnemyKraken1": "melt", "EnemyDragonHead": "melt"}
    deaths.update({f"EnemyKraken{i}": "melt" for i in range(2, 7)})

    def fig(name, w, h, body, desc):
        svg(name, w, h, mirror(body, w), E, desc, facing_left=True, death=deaths.get(name, "fall"))

    helm = f'<path d="M34 40 C34 12 86 12 86 40 Z" fill="#9aa5b1" {S()}/><rect x="56" y="14" width="8" height="28" fill="#c0392b"/>'
    fig("EnemyMelee", 120, 160, humanoid("#f1c27d", "#6d7b8d", "#4a4f57", hat=helm,
        front=sword_in_hand(), back=f'<rect x="14" y="80" width="26" height="40" rx="6" fill="#b03a2e" {S()}/>'),
        "swordsman in a helmet")
    bow = (f'<path d="M98 50 Q128 94 98 138" fill="none" stroke="#8a5a2b" stroke-width="6"/>'
           f'<path d="M98 50 L98 138" stroke="#eeeeee" stroke-width="2"/>'
           f'<path d="M80 94 L128 94" stroke="{INK}" stroke-width="3"/><path d="M128 94 l-8 -5 v10 z" fill="#777"/>')
    hood = f'<path d="M33 50 C30 10 90 10 87 44 C80 26 50 26 33 50 Z" fill="#2e7d32" {S()}/>'
    fig("EnemyRange", 130, 160, humanoid("#e0ac69", "#388e3c", "#5d4037", hat=hood, front=bow), "hooded archer")
    horns = (f'<path d="M38 30 C20 24 16 8 22 0 C28 16 36 18 44 22 Z" fill="#f3e7c9" {S()}/>'
             f'<path d="M82 30 C100 24 104 8 98 0 C92 16 84 18 76 22 Z" fill="#f3e7c9" {S()}/>'
             f'<path d="M34 40 C34 16 86 16 86 40 Z" fill="#8d6e63" {S()}/>')
    fig("EnemyHorn", 120, 160, humanoid("#f1c27d", "#8d6e63", "#4e342e", hat=horns, beard="#e67e22",
        front=f'<path d="M92 96 L112 40" stroke="{INK}" stroke-width="8"/><path d="M104 30 l16 8 l-8 18 l-16 -8 z" fill="#b0bec5" {S()}/>'),
        "horned viking with an axe")
    demon_h = (f'<path d="M40 28 L30 4 L50 22 Z M80 28 L92 4 L72 22 Z" fill="#2b2b2b" {S()}/>')
    fig("EnemyDemon", 120, 160, humanoid("#d7263d", "#5b1a1a", "#3b0d0d", hat=demon_h, eyes="#ffe066",
        front=f'<path d="M92 104 L120 20" stroke="{INK}" stroke-width="6"/><path d="M112 22 l8 -18 l8 18 M120 4 v22" stroke="{INK}" stroke-width="4" fill="none"/>',
        back=f'<path d="M36 80 L2 60 L12 96 L0 112 L36 104 Z" fill="#7b1e1e" {S()}/>'),
        "red demon with a trident and wings")
    gob_ears = f'<path d="M36 44 L10 30 L36 58 Z M84 40 L104 24 L86 56 Z" fill="#7cb342" {S()}/>'
    fig("EnemyGoblin", 120, 160, humanoid("#8bc34a", "#795548", "#5d4037", hat=gob_ears, eyes="#fff59d", scale=0.85,
        front=f'<circle cx="104" cy="86" r="12" fill="#37474f" {S()}/><path d="M110 74 q6 -10 12 -6" stroke="#ff7043" stroke-width="3" fill="none"/>'),
        "green goblin with a bomb (its number is taken away)")
    shell = f'<ellipse cx="40" cy="98" rx="24" ry="34" fill="#6d4c41" {S()}/><path d="M22 86 h36 M22 104 h36" stroke="#a1887f" stroke-width="3"/>'
    plate = f'<ellipse cx="60" cy="24" rx="20" ry="7" fill="#b3e5fc" {S()}/>'
    fig("EnemyKappa", 120, 160, humanoid("#4db6ac", "#26a69a", "#00796b", hat=plate, back=shell, scale=0.9),
        "kappa, the river imp with a shell (its number is taken away)")
    fig("EnemyWolf", 180, 130, quadruped("#78909c", "#cfd8dc"), "grey wolf")
    fig("EnemyWolfGhost", 180, 130, quadruped("#7fd3ff", "#e1f5fe", eye="#ffffff",
        extra='<path d="M20 100 q20 -20 40 0 q20 -20 40 0" fill="none" stroke="#e1f5fe" stroke-width="4" opacity="0.8"/>'),
        "ghost wolf, pale blue")
    fig("EnemyBear", 180, 140, quadruped("#8d5a3b", "#d7a77a", ears="round", tail=False, legs_h=30), "brown bear")
    fig("EnemyBunyip", 180, 140, quadruped("#3e6b5f", "#9ccc65", ears="round", tail=True, eye="#ff5252", legs_h=26,
        extra=f'<path d="M60 40 q20 -30 40 0 q20 -30 40 0" fill="none" stroke="#2e4d44" stroke-width="6"/>'),
        "bunyip, the swamp beast")
    antlers = (f'<path d="M44 24 L30 0 M36 12 L22 10 M76 24 L90 0 M84 12 L98 10" stroke="#e8dcc0" stroke-width="6" stroke-linecap="round"/>')
    fig("EnemyWendigo", 120, 160, humanoid("#d6d1c4", "#5d5346", "#3b342b", hat=antlers, eyes="#ff1744",
        front=f'<path d="M96 90 l14 -6 M96 94 l16 2 M96 98 l12 10" stroke="{INK}" stroke-width="3"/>'),
        "wendigo with antlers and claws")
    fig("EnemyYeti", 140, 170, humanoid("#b3e5fc", "#f5f5f5", "#e0e0e0", hair="#ffffff", w=140, h=170,
        front=f'<path d="M100 96 l10 -4 l-2 8 l10 0" stroke="{INK}" stroke-width="3" fill="none"/>'),
        "white yeti")
    flame = lambda c1, c2: (f'<path d="M60 158 C10 150 14 90 40 60 C40 84 52 84 52 70 C52 40 70 24 66 0 C100 30 112 80 96 120 C110 110 112 96 110 86 C128 120 110 158 60 158 Z" fill="{c1}" {S()}/>'
                            f'<path d="M60 150 C34 146 34 110 50 94 C54 110 62 110 64 96 C80 110 88 140 60 150 Z" fill="{c2}"/>'
                            f'<ellipse cx="70" cy="104" rx="6" ry="8" fill="#ffffff" stroke="{INK}" stroke-width="2"/><circle cx="72" cy="105" r="3" fill="{INK}"/>'
                            f'<ellipse cx="90" cy="104" rx="6" ry="8" fill="#ffffff" stroke="{INK}" stroke-width="2"/><circle cx="92" cy="105" r="3" fill="{INK}"/>'
                            f'<path d="M72 122 q10 8 20 0" stroke="{INK}" stroke-width="3" fill="none"/>')
    fig("EnemyFire", 130, 160, flame("#ff6d00", "#ffd600"), "fire spirit")
    cap = f'<path d="M34 36 h52 v-12 c-6 -10 -46 -10 -52 0 z" fill="#1a237e" {S()}/><rect x="30" y="34" width="60" height="6" fill="#111"/><circle cx="60" cy="26" r="4" fill="#ffd600"/>'
    fig("EnemyPoliceStick", 120, 160, humanoid("#f1c27d", "#283593", "#1a237e", hat=cap,
        front=f'<path d="M94 96 L124 46" stroke="{INK}" stroke-width="9" stroke-linecap="round"/><path d="M94 96 L124 46" stroke="#3e2723" stroke-width="5" stroke-linecap="round"/>'),
        "guard with a baton")
    fig("EnemySpider", 160, 120, spider("#263238", "#e53935"), "black spider")
    fig("EnemySpider2", 160, 120, spider("#6a1b9a", "#ffeb3b"), "purple spider")
    ghost = (f'<path d="M20 150 C16 60 30 10 70 10 C110 10 124 60 120 150 L104 136 L88 152 L70 136 L52 152 L36 136 Z" fill="#f5f7ff" {S()}/>'
             f'<ellipse cx="78" cy="62" rx="9" ry="13" fill="{INK}"/><ellipse cx="104" cy="62" rx="8" ry="12" fill="{INK}"/>'
             f'<ellipse cx="92" cy="92" rx="9" ry="12" fill="{INK}"/><path d="M14 90 q-12 20 8 30" stroke="{INK}" stroke-width="3" fill="#f5f7ff"/>')
    fig("EnemyGhost", 140, 160, ghost, "white ghost")
    fig("EnemyDragon", 220, 200, dragon("#43a047", "#c5e1a5", "#2e7d32"), "green dragon")
    fig("EnemyDragonGold", 220, 200, dragon("#f9a825", "#fff59d", "#ef6c00", horns="#ffffff"), "golden dragon")
    head = (f'<path d="M20 200 Q40 120 100 100" fill="none" stroke="{INK}" stroke-width="52" stroke-linecap="round"/>'
            f'<path d="M20 200 Q40 120 100 100" fill="none" stroke="#8e24aa" stroke-width="44" stroke-linecap="round"/>'
            f'<path d="M30 176 l14 -8 M40 150 l16 -6 M56 126 l14 -4" stroke="#ce93d8" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M96 70 l-10 -40 l22 30 z M124 66 l6 -42 l10 38 z" fill="#f3e7c9" {S()}/>'
            f'<path d="M80 70 C110 50 170 60 196 92 C180 108 140 116 90 124 Z" fill="#8e24aa" {S()}/>'
            f'<path d="M120 112 L196 96 L186 124 Q140 132 110 124 Z" fill="#6a1b9a" {S()}/>'
            f'<path d="M130 110 l6 10 l6 -10 l6 10 l6 -10 l6 10" fill="#fff" stroke="{INK}" stroke-width="1.5"/>'
            f'<ellipse cx="126" cy="80" rx="9" ry="10" fill="#ffea00" stroke="{INK}" stroke-width="2"/><ellipse cx="129" cy="80" rx="3" ry="7" fill="{INK}"/>')
    fig("EnemyDragonHead", 200, 200, head, "dragon head on a long neck")
    fig("EnemyIceDragon", 220, 200, dragon("#4fc3f7", "#e1f5fe", "#0288d1", horns="#e1f5fe",
        extra='<path d="M160 100 l6 -12 l6 12 z M176 96 l6 -12 l6 12 z" fill="#ffffff"/>'), "ice dragon")
    jung = humanoid("#8d6e63", "#33691e", "#4e342e", hair="#3e2723",
                    hat=f'<path d="M30 30 L40 10 L50 26 L60 4 L70 26 L80 10 L90 30 Z" fill="#ff7043" {S()}/>',
                    front=f'<path d="M96 94 L118 30" stroke="{INK}" stroke-width="7"/><circle cx="118" cy="28" r="10" fill="#76ff03" {S()}/>',
                    back=f'<path d="M36 90 q-30 10 -20 40" stroke="#558b2f" stroke-width="10" fill="none"/>')
    fig("EnemyJung", 130, 160, jung, "jungle shaman with a glowing staff")
    snake = (f'<path d="M20 150 C20 120 110 130 100 100 C92 74 40 90 50 50" fill="none" stroke="{INK}" stroke-width="30" stroke-linecap="round"/>'
             f'<path d="M20 150 C20 120 110 130 100 100 C92 74 40 90 50 50" fill="none" stroke="#7cb342" stroke-width="23" stroke-linecap="round"/>'
             f'<path d="M20 150 C20 120 110 130 100 100 C92 74 40 90 50 50" fill="none" stroke="#c5e1a5" stroke-width="6" stroke-dasharray="6 10"/>'
             f'<path d="M26 52 C26 10 90 10 90 50 C80 70 36 70 26 52 Z" fill="#689f38" {S()}/>'
             f'<ellipse cx="72" cy="38" rx="6" ry="7" fill="#ffeb3b" stroke="{INK}" stroke-width="2"/><ellipse cx="73" cy="38" rx="2" ry="5" fill="{INK}"/>'
             f'<path d="M90 50 l16 2 l-6 4 l6 4 l-16 -2" fill="#e53935"/>'
             f'<circle cx="44" cy="34" r="4" fill="#aa00ff"/><circle cx="56" cy="24" r="4" fill="#aa00ff"/>')
    fig("EnemyPoisonSnake", 130, 160, snake, "poison cobra")
    umi = (f'<path d="M10 170 C10 40 40 10 90 10 C140 10 170 40 170 170 Z" fill="#37474f" {S()}/>'
           f'<path d="M10 150 q20 -14 40 0 q20 -14 40 0 q20 -14 40 0 q20 -14 40 0 L170 170 L10 170 Z" fill="#0277bd" {S()}/>'
           f'<ellipse cx="106" cy="66" rx="14" ry="16" fill="#fff9c4" stroke="{INK}" stroke-width="2"/><circle cx="110" cy="68" r="7" fill="{INK}"/>'
           f'<ellipse cx="146" cy="66" rx="12" ry="15" fill="#fff9c4" stroke="{INK}" stroke-width="2"/><circle cx="149" cy="68" r="6" fill="{INK}"/>'
           f'<path d="M110 110 q20 14 40 0" stroke="{INK}" stroke-width="4" fill="none"/>')
    fig("EnemyUmibozu", 180, 170, umi, "umibozu, the dark sea giant")
    fig("EnemyKraken", 120, 200, tentacle("#e57373", "#ffcdd2"), "kraken tentacle")
    kr = (f'<path d="M20 200 C0 140 20 110 50 150 M180 200 C200 140 180 110 150 150" fill="none" stroke="#c62828" stroke-width="20" stroke-linecap="round"/>'
          f'<ellipse cx="100" cy="100" rx="80" ry="90" fill="#e57373" {S()}/>'
          f'<path d="M40 190 q10 -30 20 0 q10 -30 20 0 q10 -30 20 0 q10 -30 20 0 q10 -30 20 0 q10 -30 20 0" fill="#d32f2f" {S()}/>'
          f'<ellipse cx="70" cy="110" rx="18" ry="22" fill="#fff59d" stroke="{INK}" stroke-width="2"/><ellipse cx="74" cy="112" rx="6" ry="14" fill="{INK}"/>'
          f'<ellipse cx="130" cy="110" rx="18" ry="22" fill="#fff59d" stroke="{INK}" stroke-width="2"/><ellipse cx="134" cy="112" rx="6" ry="14" fill="{INK}"/>'
          f'<circle cx="60" cy="50" r="8" fill="#ffcdd2"/><circle cx="140" cy="46" r="10" fill="#ffcdd2"/><circle cx="100" cy="30" r="6" fill="#ffcdd2"/>')
    fig("EnemyKraken1", 200, 200, kr, "kraken head")
    colours = [("#ba68c8", "#e1bee7"), ("#4db6ac", "#b2dfdb"), ("#ff8a65", "#ffccbc"), ("#7986cb", "#c5cae9"), ("#a1887f", "#d7ccc8")]
    for i, (c, s) in enumerate(colours, start=2):
        fig(f"EnemyKraken{i}", 120, 200, tentacle(c, s, curl=(-1) ** i), f"kraken arm {i}")
    # The kraken's pieces beside the head (the level keeps them in a list).
    svg("Kraken0", 120, 200, mirror(tentacle("#ef9a9a", "#ffebee"), 120), E, "kraken piece", facing_left=True,
        death="melt")


# ---------------------------------------------------------- hero, princess ---

HERO_SKINS = [
    ("Hero1", "#1e88e5", "#5d4037", "#8d6e63", ""),
    ("Hero2", "#e53935", "#3e2723", "#212121", ""),
    ("Hero3", "#43a047", "#4e342e", "#f9a825", "hood"),
    ("Hero4", "#8e24aa", "#311b92", "#fafafa", "crown"),
    ("Hero5", "#fb8c00", "#5d4037", "#d84315", "cap"),
    ("Hero6", "#546e7a", "#263238", "#212121", "helmet"),
    ("Hero7", "#00897b", "#004d40", "#ffcc80", "band"),
    ("Hero8", "#f06292", "#880e4f", "#ffeb3b", "crown"),
    ("Hero9", "#3949ab", "#1a237e", "#bdbdbd", "helmet"),
    ("Hero10", "#6d4c41", "#3e2723", "#000000", "hood"),
    ("Hero11", "#c0ca33", "#827717", "#795548", "cap"),
    ("Hero12", "#d32f2f", "#b71c1c", "#ffd54f", "horns"),
    ("Hero13", "#00acc1", "#006064", "#ffffff", "band"),
    ("Hero14", "#7cb342", "#33691e", "#4e342e", "leaf"),
    ("Hero15", "#5e35b1", "#311b92", "#ff7043", "wizard"),
    ("Hero16", "#ffb300", "#ff6f00", "#6d4c41", "crown"),
    ("Hero17", "#212121", "#000000", "#e0e0e0", "ninja"),
    ("Hero18", "#ef6c00", "#bf360c", "#ffcc80", "pumpkin"),
    ("Hero19", "#795548", "#4e342e", "#ff8a65", "turkey"),
    ("Hero20", "#ad1457", "#4a148c", "#fafafa", "santa"),
    ("Hero21", "#90a4ae", "#455a64", "#263238", "helmet"),
    ("Hero22", "#26c6da", "#00838f", "#fff176", "band"),
]


def hero_hat(kind, c):
    return {
        "": "",
        "hood": f'<path d="M33 50 C30 10 90 10 87 44 C80 26 50 26 33 50 Z" fill="{c}" {S()}/>',
        "crown": f'<path d="M40 26 L40 6 L50 18 L60 2 L70 18 L80 6 L80 26 Z" fill="#ffd600" {S()}/>',
        "cap": f'<path d="M36 30 C36 14 84 14 84 30 L104 32 L84 36 Z" fill="{c}" {S()}/>',
        "helmet": f'<path d="M34 40 C34 12 86 12 86 40 Z" fill="#b0bec5" {S()}/><rect x="56" y="8" width="8" height="14" fill="#e53935"/>',
        "band": f'<rect x="34" y="26" width="52" height="9" fill="{c}" {S()}/><path d="M34 30 l-16 10 l4 -14 z" fill="{c}" {S()}/>',
        "horns": f'<path d="M40 28 L30 4 L50 22 Z M80 28 L92 4 L72 22 Z" fill="#fff3e0" {S()}/>',
        "leaf": f'<path d="M60 20 C50 0 80 -4 78 12 Z" fill="#66bb6a" {S()}/>',
        "wizard": f'<path d="M30 30 L92 30 L64 -20 Z" fill="{c}" {S()}/><circle cx="60" cy="12" r="4" fill="#ffeb3b"/>',
        "ninja": f'<path d="M34 30 h52 v12 h-52 z" fill="#212121"/><path d="M34 52 h52 v12 h-52 z" fill="#212121"/>',
        "pumpkin": f'<ellipse cx="60" cy="22" rx="28" ry="14" fill="#ff9800" {S()}/><rect x="56" y="2" width="8" height="10" fill="#33691e"/>',
        "turkey": f'<path d="M30 30 q-10 -30 10 -20 q0 -20 20 -10 q10 -20 20 0 q20 -10 14 20 z" fill="#8d6e63" {S()}/>',
        "santa": f'<path d="M34 32 C40 0 84 4 96 30 Z" fill="#d32f2f" {S()}/><circle cx="98" cy="30" r="6" fill="#fff" {S()}/><rect x="32" y="28" width="56" height="8" rx="4" fill="#fff" {S()}/>',
    }[kind]


def heroes():
    for name, tunic, legs, hair, hat in HERO_SKINS:
        body = humanoid("#ffd3a5", tunic, legs, hair=hair, hat=hero_hat(hat, shade(tunic, 0.7)),
                        cape=shade(tunic, 0.6) if hat in ("crown", "santa") else None)
        svg(f"Hero_{name}", 120, 160, body, "hero", f"hero skin {name}")
    body = humanoid("#ffd3a5", "#1e88e5", "#5d4037", hair="#8d6e63")
    svg("Hero", 120, 160, body, "hero", "the hero (default look)")


PRINCESS_SKINS = [("Princess1", "#f48fb1", "#fdd835"), ("Princess2", "#ce93d8", "#5d4037"),
                  ("Princess3", "#81d4fa", "#fafafa"), ("Princess4", "#a5d6a7", "#ff7043"),
                  ("Princess5", "#ffcc80", "#212121"), ("Princess6", "#ef9a9a", "#8d6e63")]


def princesses():
    for name, dress, hair in PRINCESS_SKINS:
        crown = f'<path d="M44 24 L44 8 L52 16 L60 4 L68 16 L76 8 L76 24 Z" fill="#ffd600" {S()}/>'
        long_hair = f'<path d="M36 40 C30 60 30 90 40 100 L52 96 L46 52 Z" fill="{hair}" {S()}/>'
        body = humanoid("#ffe0c4", dress, "#ffffff", hair=hair, hat=crown, back=long_hair, dress=dress)
        svg(f"Princess_{name}", 120, 160, body, "princess", f"princess skin {name}")
    body = humanoid("#ffe0c4", "#f48fb1", "#ffffff", hair="#fdd835", dress="#f48fb1",
                    hat=f'<path d="M44 24 L44 8 L52 16 L60 4 L68 16 L76 8 L76 24 Z" fill="#ffd600" {S()}/>',
                    back=f'<path d="M36 40 C30 60 30 90 40 100 L52 96 L46 52 Z" fill="#fdd835" {S()}/>')
    svg("Princess", 120, 160, body, "princess", "the princess (default look)")
    cage = "".join(f'<rect x="{x}" y="10" width="6" height="146" fill="#78909c" {S(2)}/>' for x in range(12, 112, 18))
    cage += f'<rect x="4" y="4" width="112" height="12" rx="4" fill="#546e7a" {S()}/><rect x="4" y="148" width="112" height="12" rx="4" fill="#546e7a" {S()}/>'
    cage += f'<rect x="46" y="70" width="28" height="24" rx="4" fill="#ffca28" {S()}/><path d="M52 70 v-8 a8 8 0 0 1 16 0 v8" fill="none" stroke="{INK}" stroke-width="4"/>'
    svg("PrincessLock", 120, 160, cage, "princess", "cage lock over the princess")


# ----------------------------------------------------------------- items ---

def item_art():
    I = "item"
    def it(name, body, desc, w=80, h=80):
        svg(name, w, h, body, I, desc)

    it("Sword", f'<g transform="rotate(45 40 40)"><path d="M36 62 L40 4 L44 62 Z" fill="#e3eaf2" {S()}/><rect x="26" y="60" width="28" height="7" rx="2" fill="#c0a060" {S()}/><rect x="36" y="66" width="8" height="12" fill="#6d4c41" {S()}/></g>', "sword")
    it("Knife", f'<g transform="rotate(45 40 40)"><path d="M36 50 L40 18 Q46 30 44 50 Z" fill="#eceff1" {S()}/><rect x="34" y="50" width="12" height="20" rx="3" fill="#5d4037" {S()}/></g>', "knife")
    it("Axe", f'<g transform="rotate(30 40 40)"><rect x="37" y="10" width="7" height="64" fill="#8d6e63" {S()}/><path d="M44 12 C70 10 70 44 44 40 Z" fill="#b0bec5" {S()}/></g>', "axe")
    it("SwordJapan", f'<g transform="rotate(45 40 40)"><path d="M38 60 Q34 30 44 2 Q42 32 42 60 Z" fill="#f5f5f5" {S()}/><ellipse cx="40" cy="61" rx="10" ry="3" fill="#ffd600" {S()}/><rect x="37" y="62" width="6" height="16" fill="#c62828" {S()}/></g>', "katana")
    star = " ".join(f"{40 + 34 * math.cos(a * math.pi / 4)},{40 + 34 * math.sin(a * math.pi / 4)} {40 + 10 * math.cos((a + 0.5) * math.pi / 4)},{40 + 10 * math.sin((a + 0.5) * math.pi / 4)}" for a in range(0, 8, 2))
    it("Shuriken", f'<polygon points="{star}" fill="#90a4ae" {S()}/><circle cx="40" cy="40" r="6" fill="#37474f"/>', "shuriken")
    it("SwordBlood", f'<g transform="rotate(45 40 40)"><path d="M35 62 L40 2 L45 62 Z" fill="#e53935" {S()}/><path d="M40 10 L40 56" stroke="#ff8a80" stroke-width="2"/><rect x="24" y="60" width="32" height="7" rx="2" fill="#212121" {S()}/><rect x="36" y="66" width="8" height="12" fill="#4a148c" {S()}/></g>', "blood sword")
    it("Gloves", f'<path d="M20 70 L20 34 C20 24 30 24 30 34 L30 20 C30 10 42 10 42 20 L42 18 C42 8 54 8 54 18 L54 26 C54 18 64 18 64 26 L64 54 C64 66 56 70 50 70 Z" fill="#d84315" {S()}/><rect x="18" y="62" width="48" height="12" rx="4" fill="#ffab91" {S()}/>', "boxing gloves")
    it("Food", f'<ellipse cx="34" cy="36" rx="26" ry="22" fill="#a1502e" {S()}/><ellipse cx="28" cy="30" rx="10" ry="6" fill="#c77c52"/><rect x="50" y="48" width="20" height="9" rx="4" transform="rotate(40 60 52)" fill="#fff8e1" {S()}/><circle cx="68" cy="66" r="7" fill="#fff8e1" {S()}/>', "roast meat")
    it("Shield", f'<path d="M40 6 L70 16 C70 48 58 66 40 76 C22 66 10 48 10 16 Z" fill="#1565c0" {S()}/><path d="M40 16 L60 22 C60 44 52 58 40 64 Z" fill="#ffd600"/>', "shield")
    it("Key", f'<circle cx="24" cy="40" r="15" fill="none" stroke="{INK}" stroke-width="12"/><circle cx="24" cy="40" r="15" fill="none" stroke="#ffca28" stroke-width="7"/><path d="M38 40 H74 M62 40 v14 M72 40 v10" stroke="{INK}" stroke-width="11" stroke-linecap="round"/><path d="M38 40 H74 M62 40 v14 M72 40 v10" stroke="#ffca28" stroke-width="6" stroke-linecap="round"/>', "key")
    it("Trap", f'<rect x="4" y="56" width="72" height="18" rx="4" fill="#5d4037" {S()}/>' + "".join(f'<path d="M{x} 58 L{x + 7} 20 L{x + 14} 58 Z" fill="#cfd8dc" {S()}/>' for x in range(6, 66, 14)), "spike trap")
    it("HolyWater", f'<path d="M30 10 h20 v14 C64 30 70 44 70 54 C70 70 58 76 40 76 C22 76 10 70 10 54 C10 44 16 30 30 24 Z" fill="#4fc3f7" {S()}/><rect x="28" y="4" width="24" height="10" rx="3" fill="#8d6e63" {S()}/><path d="M40 38 v28 M30 48 h20" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>', "holy water")
    it("Bomb", f'<circle cx="38" cy="46" r="28" fill="#263238" {S()}/><circle cx="28" cy="36" r="7" fill="#607d8b"/><rect x="46" y="12" width="14" height="12" rx="3" transform="rotate(30 52 18)" fill="#78909c" {S()}/><path d="M58 12 q8 -8 14 -2" stroke="#8d6e63" stroke-width="3" fill="none"/><circle cx="72" cy="8" r="6" fill="#ffab00"/>', "bomb")
    it("Bow", f'<rect x="4" y="28" width="40" height="26" rx="4" fill="#6d4c41" {S()}/><path d="M44 12 Q64 41 44 70" fill="none" stroke="#a1887f" stroke-width="7"/><path d="M44 12 L44 70" stroke="#eee" stroke-width="2"/><path d="M30 41 H78" stroke="{INK}" stroke-width="4"/><path d="M78 41 l-10 -6 v12 z" fill="#90a4ae" {S()}/>', "arrow trap")
    it("Bow2", f'<path d="M24 6 Q70 40 24 74" fill="none" stroke="{INK}" stroke-width="11"/><path d="M24 6 Q70 40 24 74" fill="none" stroke="#a1887f" stroke-width="6"/><path d="M24 6 L24 74" stroke="#eeeeee" stroke-width="2"/><path d="M10 40 H72" stroke="{INK}" stroke-width="3"/><path d="M72 40 l-10 -6 v12 z" fill="#b0bec5"/>', "bow")
    it("Lock", f'<path d="M22 38 V24 a18 18 0 0 1 36 0 V38" fill="none" stroke="{INK}" stroke-width="12"/><path d="M22 38 V24 a18 18 0 0 1 36 0 V38" fill="none" stroke="#b0bec5" stroke-width="7"/><rect x="10" y="36" width="60" height="40" rx="8" fill="#ffb300" {S()}/><circle cx="40" cy="52" r="6" fill="{INK}"/><rect x="37" y="54" width="6" height="12" fill="{INK}"/>', "padlock")
    it("Chest", f'<rect x="6" y="34" width="68" height="40" rx="4" fill="#8d5524" {S()}/><path d="M6 34 C6 10 74 10 74 34 Z" fill="#a0682f" {S()}/><rect x="6" y="32" width="68" height="6" fill="#ffca28" {S()}/><rect x="33" y="38" width="14" height="16" rx="3" fill="#ffca28" {S()}/><path d="M20 34 V74 M60 34 V74" stroke="#ffca28" stroke-width="4"/>', "treasure chest")
    it("ChestOpen", f'<path d="M6 34 L16 4 L70 4 L74 34 Z" fill="#a0682f" {S()}/><rect x="6" y="34" width="68" height="40" rx="4" fill="#8d5524" {S()}/><ellipse cx="40" cy="36" rx="30" ry="8" fill="#ffd600" {S()}/><circle cx="30" cy="32" r="5" fill="#fff59d"/><circle cx="50" cy="30" r="5" fill="#fff59d"/>', "open chest full of gold")
    it("Claws", f'<path d="M16 70 Q20 30 30 10 Q30 40 28 70 Z M34 72 Q40 30 52 8 Q48 40 44 72 Z M50 72 Q60 36 72 16 Q66 44 60 72 Z" fill="#eceff1" {S()}/>', "wolf claws")
    def orb(name, c1, c2, mark, desc):
        it(name, f'<circle cx="40" cy="40" r="30" fill="{c1}" {S()}/><circle cx="40" cy="40" r="20" fill="{c2}"/><circle cx="30" cy="28" r="7" fill="#ffffff" opacity="0.8"/>' + mark, desc)
    orb("Ice", "#4fc3f7", "#b3e5fc", f'<path d="M40 22 V58 M24 31 L56 49 M24 49 L56 31" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>', "ice orb")
    orb("Fire", "#ff6d00", "#ffd180", f'<path d="M40 58 C26 56 28 40 36 30 C38 40 44 40 42 28 C54 36 56 56 40 58 Z" fill="#dd2c00"/>', "fire orb")
    orb("Electric", "#ffd600", "#fff9c4", f'<path d="M46 18 L30 44 H42 L34 62 L54 34 H42 Z" fill="#ff6f00" {S(1.5)}/>', "lightning orb")
    orb("Poison", "#7b1fa2", "#ce93d8", f'<circle cx="40" cy="38" r="10" fill="#ffffff"/><rect x="34" y="44" width="12" height="8" fill="#ffffff"/><circle cx="36" cy="38" r="3" fill="{INK}"/><circle cx="44" cy="38" r="3" fill="{INK}"/>', "poison orb")
    it("Mace", f'<g transform="rotate(35 40 40)"><rect x="37" y="30" width="7" height="46" fill="#6d4c41" {S()}/><circle cx="40" cy="22" r="16" fill="#78909c" {S()}/><path d="M40 2 v8 M40 34 v4 M20 22 h8 M52 22 h8 M26 8 l6 6 M54 8 l-6 6" stroke="{INK}" stroke-width="4"/></g>', "mace")
    it("Polllaxe", f'<g transform="rotate(30 40 40)"><rect x="37" y="4" width="6" height="74" fill="#8d6e63" {S()}/><path d="M43 10 C66 8 66 40 43 36 Z M37 14 L22 22 L37 28 Z" fill="#cfd8dc" {S()}/><path d="M40 0 L44 8 L36 8 Z" fill="#cfd8dc" {S()}/></g>', "poleaxe")
    it("BrokenBrick", "".join(f'<rect x="{x}" y="{y}" width="38" height="22" fill="#a1887f" {S(2.5)}/>' for y, row in ((4, (2, 42)), (28, (-18, 22, 62)), (52, (2, 42)), (76, (-18, 22, 62)), (100, (2, 42)), (124, (-18, 22, 62))) for x in row)
       + f'<path d="M30 10 L44 40 L32 66 L48 96 L36 130" fill="none" stroke="{INK}" stroke-width="4"/>', "cracked brick wall", w=80, h=150)
    it("Teleport", f'<ellipse cx="40" cy="40" rx="30" ry="36" fill="#7c4dff" {S()}/><ellipse cx="40" cy="40" rx="20" ry="26" fill="#b388ff"/><ellipse cx="40" cy="40" rx="10" ry="14" fill="#ede7f6"/>', "teleport portal")
    it("None", f'<circle cx="40" cy="40" r="30" fill="none" stroke="#bdbdbd" stroke-width="4" stroke-dasharray="6 6"/>', "an empty item place")
    it("Gem", f'<path d="M20 28 L32 12 H48 L60 28 L40 70 Z" fill="#e91e63" {S()}/><path d="M20 28 H60 M32 12 L40 28 L48 12 M40 28 L40 70" stroke="#f8bbd0" stroke-width="2" fill="none"/>', "gem")
    for name, c, l in (("GemRed", "#e53935", "#ffcdd2"), ("GemBlue", "#1e88e5", "#bbdefb"), ("GemGreen", "#43a047", "#c8e6c9"),
                       ("GemYellow", "#fdd835", "#fff9c4"), ("GemPurple", "#8e24aa", "#e1bee7")):
        svg(name, 40, 40, f'<path d="M6 14 L13 5 H27 L34 14 L20 36 Z" fill="{c}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/><path d="M6 14 H34 M13 5 L20 14 L27 5 M20 14 V36" stroke="{l}" stroke-width="1.5" fill="none"/>', "gem", f"{name[3:].lower()} gem")


def attachments():
    """Weapons and gear drawn in the hero's hand, in the hero's own 120 x 160 frame."""
    A = "attachment"
    def at(kind, body):
        svg(f"Attachment_{kind}", 120, 160, body, A, f"hero wearing {kind}")
    at("Sword", sword_in_hand())
    at("Knife", f'<path d="M92 94 L108 72 Q110 84 100 98 Z" fill="#eceff1" {S()}/><rect x="86" y="90" width="12" height="12" rx="3" fill="#5d4037" {S()}/>')
    at("Axe", f'<path d="M94 104 L106 36" stroke="{INK}" stroke-width="9" stroke-linecap="round"/><path d="M94 104 L106 36" stroke="#8d6e63" stroke-width="5"/><path d="M104 40 C132 34 134 68 108 66 Z" fill="#b0bec5" {S()}/>')
    at("SwordJapan", sword_in_hand(curve=True, hilt="#c62828"))
    at("Shuriken", f'<polygon points="96,82 101,92 112,94 103,99 104,110 96,102 88,110 89,99 80,94 91,92" fill="#90a4ae" {S(2)}/>')
    at("SwordBlood", sword_in_hand(blade="#e53935", hilt="#212121", length=66))
    at("Gloves", f'<circle cx="96" cy="94" r="13" fill="#d84315" {S()}/><circle cx="32" cy="112" r="11" fill="#d84315" {S()}/>')
    at("Shield", f'<path d="M56 78 L80 86 C80 110 70 124 56 132 C42 124 32 110 32 86 Z" fill="#1565c0" {S()}/><path d="M56 86 L72 92 C72 108 66 118 56 124 Z" fill="#ffd600"/>')
    at("Key", f'<circle cx="50" cy="114" r="7" fill="none" stroke="#ffca28" stroke-width="4"/><path d="M57 114 h14 M66 114 v6" stroke="#ffca28" stroke-width="4"/>')
    at("Claws", f'<path d="M98 88 l18 -12 M100 94 l20 -4 M98 100 l18 6" stroke="{INK}" stroke-width="6" stroke-linecap="round"/><path d="M98 88 l18 -12 M100 94 l20 -4 M98 100 l18 6" stroke="#eceff1" stroke-width="3" stroke-linecap="round"/>')
    for kind, c in (("Ice", "#4fc3f7"), ("Fire", "#ff6d00"), ("Electric", "#ffd600"), ("Poison", "#8e24aa")):
        at(kind, f'<path d="M96 112 L104 30" stroke="{INK}" stroke-width="8" stroke-linecap="round"/><path d="M96 112 L104 30" stroke="#8d6e63" stroke-width="4"/><circle cx="104" cy="28" r="13" fill="{c}" {S()}/><circle cx="100" cy="24" r="4" fill="#ffffff"/>')
    at("Mace", f'<path d="M94 100 L104 52" stroke="{INK}" stroke-width="9" stroke-linecap="round"/><path d="M94 100 L104 52" stroke="#6d4c41" stroke-width="5"/><circle cx="106" cy="44" r="14" fill="#78909c" {S()}/><path d="M106 24 v8 M106 56 v4 M86 44 h8 M118 44 h8" stroke="{INK}" stroke-width="4"/>')
    at("Bow2", f'<path d="M96 50 Q126 94 96 138" fill="none" stroke="{INK}" stroke-width="9"/><path d="M96 50 Q126 94 96 138" fill="none" stroke="#a1887f" stroke-width="5"/><path d="M96 50 L96 138" stroke="#eeeeee" stroke-width="2"/>')
    at("Polllaxe", f'<path d="M92 120 L110 14" stroke="{INK}" stroke-width="8" stroke-linecap="round"/><path d="M92 120 L110 14" stroke="#8d6e63" stroke-width="4"/><path d="M108 20 C132 18 130 50 104 46 Z M104 24 L90 28 L102 36 Z" fill="#cfd8dc" {S()}/>')


# ------------------------------------------------------- towers and rooms ---

LOOKS = {
    "": ("#9e9e9e", "#757575", "#bdbdbd", "#c62828", "plain stone"),
    "Japan": ("#e8d5b0", "#b71c1c", "#f5e6c8", "#d32f2f", "Japanese"),
    "Sea": ("#4dd0e1", "#00838f", "#b2ebf2", "#0277bd", "seaside"),
    "Halloween": ("#6a1b9a", "#311b92", "#9575cd", "#ff6f00", "Halloween"),
    "Inferno": ("#5d4037", "#3e2723", "#8d6e63", "#ffab00", "volcanic Inferno"),
    "Olympus": ("#eceff1", "#90a4ae", "#ffffff", "#7e57c2", "Olympus marble"),
    "Home": ("#ffcc80", "#8d6e63", "#ffe0b2", "#1e88e5", "the hero's home"),
}


def towers():
    T = "tower"
    for look, (wall, dark, light, flag, desc) in LOOKS.items():
        suffix = f"_{look}" if look else ""
        bricks = "".join(f'<rect x="{x}" y="{y}" width="56" height="26" fill="none" stroke="{dark}" stroke-width="2" opacity="0.5"/>'
                         for yi, y in enumerate(range(0, 900, 26)) for x in range(-28 * (yi % 2), 340, 56))
        body = (f'<rect x="0" y="0" width="340" height="900" fill="{wall}"/>' + bricks +
                f'<rect x="0" y="0" width="16" height="900" fill="{dark}" opacity="0.6"/><rect x="324" y="0" width="16" height="900" fill="{dark}" opacity="0.6"/>'
                f'<rect x="1.5" y="1.5" width="337" height="897" fill="none" stroke="{INK}" stroke-width="3"/>')
        svg(f"Tower{suffix}", 340, 900, body, T, f"tower wall, {desc} look")
        if look == "Japan":
            roof = (f'<path d="M-0 150 Q170 90 340 150 L300 120 Q170 70 40 120 Z" fill="#3e2723" {S()}/>'
                    f'<path d="M30 120 Q170 40 310 120 L280 90 Q170 20 60 90 Z" fill="#b71c1c" {S()}/>'
                    f'<rect x="60" y="120" width="220" height="100" fill="#f5e6c8" {S()}/><rect x="150" y="150" width="40" height="70" fill="#b71c1c" {S()}/>')
        elif look == "Sea":
            roof = (f'<rect x="40" y="110" width="260" height="110" fill="#ffffff" {S()}/>'
                    f'<path d="M20 116 L170 30 L320 116 Z" fill="#0277bd" {S()}/><circle cx="170" cy="160" r="26" fill="#ffeb3b" {S()}/>'
                    f'<path d="M40 200 q20 -10 40 0 q20 -10 40 0 q20 -10 40 0 q20 -10 40 0 q20 -10 40 0 q20 -10 40 0" fill="none" stroke="#00acc1" stroke-width="6"/>')
        elif look == "Halloween":
            roof = (f'<path d="M20 220 L170 10 L320 220 Z" fill="#311b92" {S()}/>'
                    f'<ellipse cx="170" cy="170" rx="34" ry="28" fill="#ff9800" {S()}/><path d="M152 164 l8 -8 l8 8 z M172 164 l8 -8 l8 8 z M154 182 q16 10 32 0" fill="#3e2723"/>'
                    f'<path d="M90 80 q10 -14 20 0 q10 -14 20 0" fill="none" stroke="#212121" stroke-width="4"/>')
        elif look == "Inferno":
            # Black basalt spires over a band of glowing lava cracks.
            spires = "".join(f'<path d="M{x} 160 L{x + 22} {y} L{x + 44} 160 Z" fill="#212121" {S()}/>'
                             for x, y in ((0, 70), (74, 96), (148, 20), (222, 96), (296, 70)))
            roof = (spires + f'<rect x="0" y="156" width="340" height="64" fill="{wall}" {S()}/>'
                    f'<path d="M10 188 l30 -10 l24 14 l40 -12 l30 16 l44 -14 l36 12 l40 -10 l34 12 l42 -8" fill="none" stroke="#ff6d00" stroke-width="6" stroke-linejoin="round"/>'
                    f'<path d="M10 188 l30 -10 l24 14 l40 -12 l30 16 l44 -14 l36 12 l40 -10 l34 12 l42 -8" fill="none" stroke="#ffd600" stroke-width="2" stroke-linejoin="round"/>'
                    f'<rect x="146" y="170" width="48" height="50" rx="24" fill="#ff6d00" {S()}/><rect x="156" y="182" width="28" height="38" rx="14" fill="#ffd600"/>')
        elif look == "Olympus":
            # A temple front: a golden pediment on a frieze and four fluted columns.
            columns = "".join(f'<rect x="{x}" y="126" width="26" height="86" fill="#ffffff" {S()}/>'
                              f'<path d="M{x + 9} 130 v78 M{x + 17} 130 v78" stroke="{dark}" stroke-width="2"/>' for x in (36, 112, 202, 278))
            roof = (f'<path d="M6 102 L170 16 L334 102 Z" fill="#ffc107" {S()}/><path d="M60 92 L170 36 L280 92 Z" fill="#ffe082"/>'
                    f'<circle cx="170" cy="70" r="14" fill="#7e57c2" {S(2)}/>'
                    f'<rect x="0" y="100" width="340" height="26" fill="{light}" {S()}/>'
                    + "".join(f'<rect x="{x}" y="106" width="10" height="14" fill="{dark}"/>' for x in range(18, 330, 36))
                    + columns + f'<rect x="0" y="208" width="340" height="12" fill="{light}" {S()}/>')
        else:
            merlons = "".join(f'<rect x="{x}" y="120" width="44" height="40" fill="{wall}" {S()}/>' for x in range(0, 340, 74))
            roof = merlons + f'<rect x="0" y="156" width="340" height="64" fill="{wall}" {S()}/><rect x="146" y="170" width="48" height="50" rx="24" fill="{INK}" opacity="0.8"/>'
        svg(f"TowerRoof{suffix}", 340, 220, roof, T, f"tower top, {desc} look")
        svg(f"Flag{suffix}", 80, 120, f'<rect x="6" y="0" width="6" height="120" fill="#5d4037" {S(2)}/><path d="M12 6 L76 24 L12 46 Z" fill="{flag}" {S()}/>', T, f"flag, {desc} look")
        floor_c = shade(dark, 0.8)
        room = (f'<rect x="0" y="0" width="300" height="200" fill="{shade(wall, 0.55)}"/>'
                + "".join(f'<rect x="{x}" y="{y}" width="50" height="24" fill="none" stroke="{shade(wall, 0.4)}" stroke-width="2"/>' for yi, y in enumerate(range(0, 180, 24)) for x in range(-25 * (yi % 2), 300, 50))
                + f'<rect x="0" y="176" width="300" height="24" fill="{floor_c}" {S()}/>'
                f'<rect x="120" y="30" width="60" height="70" rx="30" fill="{shade(wall, 0.3)}"/>'
                f'<path d="M40 60 v30 M260 60 v30" stroke="#ffb300" stroke-width="6"/><circle cx="40" cy="54" r="8" fill="#ffd54f"/><circle cx="260" cy="54" r="8" fill="#ffd54f"/>'
                f'<rect x="1.5" y="1.5" width="297" height="197" fill="none" stroke="{INK}" stroke-width="3"/>')
        svg(f"Room{suffix}", 300, 200, room, T, f"room, {desc} look")
    glow = lambda c: f'<rect x="5" y="5" width="290" height="190" rx="12" fill="{c}" fill-opacity="0.18" stroke="{c}" stroke-width="10"/>'
    svg("RoomSelectCan", 300, 200, glow("#76ff03"), T, "highlight: the hero may enter this room")
    svg("RoomSelectCant", 300, 200, glow("#ff1744"), T, "highlight: the hero cannot enter this room")


# ---------------------------------------------------------------- effects ---

def effects():
    X = "effect"
    def fx(name, body, desc, w=100, h=100):
        svg(name, w, h, body, X, desc)
    fx("Blood", "".join(f'<circle cx="{50 + 30 * math.cos(a)}" cy="{50 + 30 * math.sin(a)}" r="{6 + (i % 3) * 3}" fill="#ffffff"/>' for i, a in enumerate([k * 0.9 for k in range(7)])) + '<circle cx="50" cy="50" r="16" fill="#ffffff"/>', "blood splash (white, tinted by the enemy's blood colour)")
    burst = " ".join(f"{50 + (44 if k % 2 == 0 else 18) * math.cos(k * math.pi / 8)},{50 + (44 if k % 2 == 0 else 18) * math.sin(k * math.pi / 8)}" for k in range(16))
    fx("Hit", f'<polygon points="{burst}" fill="#fff176" stroke="#ff6f00" stroke-width="4" stroke-linejoin="round"/><circle cx="50" cy="50" r="12" fill="#ffffff"/>', "hit flash")
    fx("Fire", f'<path d="M50 96 C10 92 14 50 36 26 C36 46 46 48 48 34 C50 16 60 10 58 0 C86 22 94 64 80 84 C90 78 92 66 92 58 C100 84 86 96 50 96 Z" fill="#ff6d00" {S()}/><path d="M50 90 C30 88 30 64 42 52 C46 64 52 64 54 54 C66 64 70 86 50 90 Z" fill="#ffd600"/>', "fire")
    fx("Ice", f'<path d="M50 4 L62 38 L96 50 L62 62 L50 96 L38 62 L4 50 L38 38 Z" fill="#b3e5fc" stroke="#0288d1" stroke-width="4" stroke-linejoin="round"/><path d="M50 20 V80 M20 50 H80" stroke="#ffffff" stroke-width="4"/>', "ice burst")
    fx("Thunder", f'<path d="M58 0 L24 56 H48 L34 100 L80 38 H54 L70 0 Z" fill="#ffee58" stroke="#f57f17" stroke-width="4" stroke-linejoin="round"/>', "thunder bolt")
    fx("Poison", "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#9c27b0" fill-opacity="0.8" stroke="#4a148c" stroke-width="3"/>' for x, y, r in ((40, 60, 24), (66, 44, 18), (58, 74, 14), (28, 34, 10))), "poison cloud")
    fx("Smoke", "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#eceff1" stroke="#90a4ae" stroke-width="3"/>' for x, y, r in ((34, 62, 24), (62, 60, 26), (48, 38, 22), (74, 36, 14))), "smoke puff")
    fx("Explosion", f'<polygon points="{burst}" fill="#ff7043" stroke="#bf360c" stroke-width="4" stroke-linejoin="round"/><circle cx="50" cy="50" r="24" fill="#ffca28"/><circle cx="50" cy="50" r="12" fill="#fffde7"/>', "explosion")
    fx("Coin", f'<circle cx="50" cy="50" r="44" fill="#ffca28" {S()}/><circle cx="50" cy="50" r="32" fill="#ffb300" stroke="#ff8f00" stroke-width="4"/><path d="M50 28 v44 M40 36 h16 a8 8 0 0 1 0 14 h-12 a8 8 0 0 0 0 14 h16" fill="none" stroke="#fff8e1" stroke-width="6" stroke-linecap="round"/>', "coin")
    fx("Tornado", f'<path d="M10 10 H90 L70 30 H30 Z M24 36 H76 L62 54 H38 Z M36 60 H64 L56 76 H44 Z M44 82 H56 L50 98 Z" fill="#b3e5fc" stroke="#4fc3f7" stroke-width="4" stroke-linejoin="round"/>', "tornado")
    fx("Web", "".join(f'<path d="M50 50 L{50 + 48 * math.cos(k * math.pi / 4)} {50 + 48 * math.sin(k * math.pi / 4)}" stroke="#ffffff" stroke-width="3"/>' for k in range(8)) + "".join(f'<circle cx="50" cy="50" r="{r}" fill="none" stroke="#ffffff" stroke-width="2.5"/>' for r in (14, 28, 42)), "spider web")
    fx("WaterShot", f'<path d="M10 50 C30 20 70 20 94 50 C70 80 30 80 10 50 Z" fill="#29b6f6" {S()}/><circle cx="70" cy="42" r="7" fill="#e1f5fe"/>', "water shot")
    fx("Splash", "".join(f'<path d="M50 80 Q{50 + 40 * math.cos(a)} {60 + 30 * math.sin(a) - 30} {50 + 46 * math.cos(a)} {80 - 40 * abs(math.sin(a))}" fill="none" stroke="#29b6f6" stroke-width="7" stroke-linecap="round"/>' for a in (0.3, 1.0, 1.6, 2.2, 2.8)), "water splash")
    fx("Sparkle", f'<path d="M50 0 L58 42 L100 50 L58 58 L50 100 L42 58 L0 50 L42 42 Z" fill="#fff59d" stroke="#ffca28" stroke-width="3" stroke-linejoin="round"/>', "sparkle")
    fx("Arrow", f'<path d="M4 50 H84" stroke="{INK}" stroke-width="6"/><path d="M4 50 H84" stroke="#a1887f" stroke-width="3"/><path d="M96 50 L80 40 V60 Z" fill="#90a4ae" {S()}/><path d="M4 50 l10 -10 M4 50 l10 10" stroke="#e53935" stroke-width="4"/>', "flying arrow", h=100)
    # The intro's fire wall, the still layer under its flame bursts: a wash that deepens towards the
    # foot of the screen, and a row of tall flames (dark red behind, orange, yellow cores) along it.
    fire_wash = "".join(f'<rect x="0" y="{y}" width="540" height="{960 - y}" fill="#ff6d00" fill-opacity="0.024"/>' for y in range(0, 960, 40))
    fire_row = "".join(f'<path d="M{x} 960 C{x - 46} 880 {x - 20} 800 {x + 6} {h} C{x + 14} {h + 60} {x + 34} {h + 60} {x + 34} {h + 10} C{x + 76} {h + 90} {x + 76} 900 {x + 50} 960 Z" fill="{c}"/>' for x, h, c in [(x0 + dx, h0, c0) for dx, h0, c0 in ((0, 640, "#d84315"), (34, 700, "#ff6d00"), (20, 780, "#ffab00")) for x0 in range(-40, 560, 90)])
    fire_core = "".join(f'<path d="M{x} 960 C{x - 20} 920 {x - 6} 880 {x + 10} 850 C{x + 26} 890 {x + 36} 920 {x + 24} 960 Z" fill="#ffe082"/>' for x in range(0, 560, 90))
    fx("FireFull", fire_wash + fire_row + fire_core, "full-screen fire", w=540, h=960)
    fx("HitWall", "".join(f'<rect x="{x}" y="{y}" width="18" height="12" transform="rotate({r} {x} {y})" fill="#a1887f" {S(2)}/>' for x, y, r in ((20, 30, 20), (60, 20, -30), (70, 60, 45), (30, 66, -10), (48, 44, 70))), "wall pieces")


# ------------------------------------------------------------ backgrounds ---

def backgrounds():
    B = "background"
    def bg(name, body, desc, defs=""):
        # Drawn on a 540 x 960 grid and declared 3.5 times larger (18.9 x 33.6 world units),
        # so that one background covers a level's whole view.
        svg(name, 1890, 3360, f'<g transform="scale(3.5)">{body}</g>', B, desc, defs=defs)
    def sky(top, bottom, gid):
        return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'
    hills = lambda c, y: f'<path d="M0 {y} Q135 {y - 80} 270 {y} T540 {y} V960 H0 Z" fill="{c}"/>'
    clouds = "".join(f'<g fill="#ffffff" opacity="0.9"><ellipse cx="{x}" cy="{y}" rx="50" ry="20"/><ellipse cx="{x + 30}" cy="{y - 12}" rx="34" ry="20"/></g>' for x, y in ((90, 140), (380, 90), (300, 260)))
    bg("Background_Plain", f'<rect width="540" height="960" fill="url(#g)"/>{clouds}{hills("#81c784", 760)}{hills("#4caf50", 840)}', "meadow under a blue sky", sky("#64b5f6", "#e3f2fd", "g"))
    trees = "".join(f'<rect x="{x + 12}" y="{y}" width="10" height="40" fill="#5d4037"/><path d="M{x} {y + 10} L{x + 17} {y - 50} L{x + 34} {y + 10} Z" fill="#2e7d32"/>' for x, y in ((30, 790), (100, 810), (420, 800), (480, 780)))
    bg("Background_Forest", f'<rect width="540" height="960" fill="url(#g)"/>{clouds}{hills("#66bb6a", 780)}{trees}{hills("#388e3c", 860)}', "forest", sky("#4fc3f7", "#e8f5e9", "g"))
    fuji = '<path d="M120 760 L300 430 L480 760 Z" fill="#5c6bc0"/><path d="M250 520 L300 430 L350 520 L325 505 L300 530 L275 505 Z" fill="#ffffff"/>'
    sakura = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f8bbd0"/>' for x, y, r in ((40, 620, 40), (80, 590, 34), (20, 560, 28), (500, 640, 40), (470, 600, 30)))
    bg("Background_Jav", f'<rect width="540" height="960" fill="url(#g)"/><circle cx="400" cy="220" r="70" fill="#e53935"/>{fuji}{sakura}{hills("#a5d6a7", 820)}<rect x="0" y="900" width="540" height="60" fill="#8d6e63"/>', "Japanese scene: red sun, snowy mountain, cherry trees", sky("#fce4ec", "#fff8e1", "g"))
    waves = "".join(f'<path d="M0 {y} q45 -18 90 0 t90 0 t90 0 t90 0 t90 0 t90 0" fill="none" stroke="#b3e5fc" stroke-width="5"/>' for y in range(720, 960, 50))
    bg("Background_Sea", f'<rect width="540" height="960" fill="url(#g)"/><circle cx="120" cy="180" r="60" fill="#fff176"/>{clouds}<rect x="0" y="680" width="540" height="280" fill="#0288d1"/>{waves}<path d="M380 680 l40 -60 l10 60 z" fill="#ffffff" stroke="#5d4037" stroke-width="3"/>', "open sea with a sailing boat", sky("#81d4fa", "#e1f5fe", "g"))
    moon = '<circle cx="420" cy="180" r="70" fill="#fff9c4"/><circle cx="450" cy="160" r="64" fill="#311b92"/>'
    bats = "".join(f'<path d="M{x} {y} q10 -12 20 0 q10 -12 20 0 q-20 6 -40 0 z" fill="#000"/>' for x, y in ((100, 200), (200, 300), (330, 250)))
    volcano = ('<path d="M40 760 L210 420 L330 420 L500 760 Z" fill="#4e342e"/><path d="M210 420 Q270 390 330 420 L300 470 L280 440 L260 500 L240 450 Z" fill="#ff6d00"/>'
               '<path d="M262 498 Q250 600 214 700 L232 700 Q268 600 276 470 Z" fill="#ff9100"/>'
               + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#4e342e" opacity="0.75"/>' for x, y, r in ((268, 392, 22), (292, 370, 26), (262, 346, 20), (300, 330, 18))))
    embers = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffd54f" opacity="0.85"/>' for x, y, r in ((70, 320, 4), (150, 240, 3), (400, 300, 5), (470, 200, 3), (330, 180, 4), (110, 480, 3), (450, 520, 4)))
    rocks = hills("#3e2723", 800) + '<path d="M0 880 L60 850 L120 876 L200 846 L290 880 L370 850 L450 872 L540 846 V960 H0 Z" fill="#211512"/>'
    bg("Background_Inferno", f'<rect width="540" height="960" fill="url(#g)"/>{embers}{volcano}{rocks}<path d="M0 900 q80 -14 160 0 t160 0 t160 0 t160 0" fill="none" stroke="#ff6d00" stroke-width="6"/>', "Inferno: a fiery sky over an erupting volcano", sky("#4a0e0e", "#ff7043", "g"))
    olympus = ('<path d="M60 780 L250 380 L300 420 L350 360 L520 780 Z" fill="#7e6aa8"/><path d="M300 420 L350 360 L520 780 L420 780 Z" fill="#6a5894"/>'
               '<path d="M232 418 L250 380 L300 420 L350 360 L368 400 L340 392 L318 414 L300 436 L272 414 Z" fill="#ffffff"/>'
               '<path d="M266 372 L300 346 L334 372 Z" fill="#ffc107" stroke="#8d6e63" stroke-width="2"/>'
               + "".join(f'<rect x="{x}" y="372" width="6" height="22" fill="#ffffff" stroke="#8d6e63" stroke-width="1.5"/>' for x in (272, 288, 306, 322)))
    cloud_band = "".join(f'<g fill="#ffffff" opacity="0.95"><ellipse cx="{x}" cy="{y}" rx="70" ry="24"/><ellipse cx="{x + 40}" cy="{y - 14}" rx="44" ry="24"/></g>' for x, y in ((60, 560), (230, 600), (420, 570), (520, 620)))
    # Fallen temple columns on the meadow: a shaft with its capital and base, one broken off.
    ruins = "".join(f'<rect x="{x}" y="{780 - h}" width="18" height="{h}" fill="#fafafa" stroke="#90a4ae" stroke-width="2"/>'
                    f'<path d="M{x + 6} {784 - h} v{h - 8} M{x + 12} {784 - h} v{h - 8}" stroke="#cfd8dc" stroke-width="2"/>'
                    f'<rect x="{x - 4}" y="774" width="26" height="8" fill="#eceff1" stroke="#90a4ae" stroke-width="2"/>'
                    + (f'<rect x="{x - 5}" y="{772 - h}" width="28" height="8" fill="#eceff1" stroke="#90a4ae" stroke-width="2"/>' if whole else
                       f'<path d="M{x} {780 - h} l6 -6 l5 5 l7 -7 v8 Z" fill="#fafafa" stroke="#90a4ae" stroke-width="2"/>')
                    for x, h, whole in ((40, 90, True), (70, 56, False), (470, 80, True)))
    bg("Background_Olympus", f'<rect width="540" height="960" fill="url(#g)"/><circle cx="110" cy="170" r="64" fill="#fff59d"/>{clouds}{olympus}{cloud_band}{hills("#aed581", 800)}{ruins}{hills("#7cb342", 870)}', "Olympus: the gods' mountain above the clouds, its temple on the top", sky("#fff8e1", "#b39ddb", "g"))
    bg("Background_Halloween", f'<rect width="540" height="960" fill="url(#g)"/>{moon}{bats}{hills("#4a148c", 780)}{hills("#1a0033", 860)}', "Halloween night", sky("#311b92", "#7e57c2", "g"))
    castle = '<rect x="180" y="600" width="180" height="200" fill="#ffe0b2" stroke="#8d6e63" stroke-width="4"/><path d="M170 600 L270 520 L370 600 Z" fill="#1e88e5"/>'
    bg("Background_Home", f'<rect width="540" height="960" fill="url(#g)"/>{clouds}{castle}{hills("#aed581", 800)}{hills("#7cb342", 880)}', "home: the hero's castle on green hills", sky("#90caf9", "#fffde7", "g"))
    # The home screen's backdrop in three layers, so that a screen of another shape than 9:16 is
    # filled without distorting the castle: the sky stretches over the whole screen, the castle
    # and clouds keep their size in the middle, and the hills stretch across the bottom and run
    # on below the layout's edge for taller screens.
    svg("Background_HomeSky", 54, 96, f'<rect width="54" height="96" fill="url(#g)"/>', B, "home: the sky, stretched over any screen", defs=sky("#90caf9", "#fffde7", "g"))
    svg("Background_HomeScenery", 540, 960, f'{clouds}{castle}', B, "home: the clouds and the hero's castle, at the layout's size")
    svg("Background_HomeHills", 540, 540, f'<g transform="translate(0,-720)">{hills("#aed581", 800)}{hills("#7cb342", 880)}<rect x="0" y="958" width="540" height="302" fill="#7cb342"/></g>', B, "home: the green hills, stretched across the bottom")


# -------------------------------------------------------------- interface ---

def interface():
    U = "interface"
    def ui(name, w, h, body, desc, defs=""):
        svg(name, w, h, body, U, desc, defs=defs)
    def button(name, c, desc):
        ui(name, 240, 90, f'<rect x="4" y="10" width="232" height="76" rx="30" fill="{shade(c, 0.6)}"/><rect x="4" y="4" width="232" height="74" rx="30" fill="{c}" stroke="{INK}" stroke-width="4"/><rect x="20" y="12" width="200" height="20" rx="10" fill="#ffffff" opacity="0.3"/>', desc)
    button("ButtonGreen", "#43a047", "green button (continue, start)")
    button("ButtonOrange", "#fb8c00", "orange button (rewarded video)")
    button("ButtonBlue", "#1e88e5", "blue button")
    button("ButtonRed", "#e53935", "red button")
    button("ButtonGrey", "#9e9e9e", "disabled button")
    ui("ButtonRound", 100, 100, f'<circle cx="50" cy="54" r="44" fill="#0d47a1"/><circle cx="50" cy="48" r="44" fill="#1e88e5" stroke="{INK}" stroke-width="4"/><ellipse cx="50" cy="24" rx="26" ry="10" fill="#ffffff" opacity="0.3"/>', "round button")
    ui("CounterBg", 220, 64, f'<rect x="2" y="2" width="216" height="60" rx="30" fill="#000000" fill-opacity="0.45" stroke="#ffffff" stroke-width="3"/>', "counter background")
    ui("CounterBgSolid", 220, 64, '<rect x="2" y="2" width="216" height="60" rx="30" fill="#3a2a22" stroke="#ffffff" stroke-width="3"/>', "counter background for windows, opaque so that nothing behind shows through")
    ui("IconCoin", 64, 64, f'<circle cx="32" cy="32" r="28" fill="#ffca28" {S()}/><circle cx="32" cy="32" r="19" fill="#ffb300" stroke="#ff8f00" stroke-width="3"/><path d="M32 18 v28" stroke="#fff8e1" stroke-width="5" stroke-linecap="round"/>', "coin icon")
    ui("IconMedal", 64, 64, f'<path d="M18 2 L30 26 L34 26 L22 2 Z M46 2 L34 26 L30 26 L42 2 Z" fill="#e53935"/><circle cx="32" cy="42" r="20" fill="#ffd600" {S()}/><path d="M32 30 l4 8 l9 1 l-7 6 l2 9 l-8 -5 l-8 5 l2 -9 l-7 -6 l9 -1 z" fill="#ff8f00"/>', "gold medal icon")
    ui("IconHome", 64, 64, f'<path d="M8 32 L32 10 L56 32 M16 28 V56 H48 V28" fill="#ffffff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/><rect x="27" y="38" width="10" height="18" fill="{INK}"/>', "home icon")
    ui("IconReplay", 64, 64, f'<path d="M50 32 A18 18 0 1 1 40 16" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/><path d="M36 4 L50 16 L34 26 Z" fill="#ffffff"/>', "replay icon")
    ui("IconSkip", 64, 64, f'<path d="M10 12 L34 32 L10 52 Z M32 12 L56 32 L32 52 Z" fill="#ffffff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>', "skip icon")
    ui("IconVideo", 64, 64, f'<rect x="4" y="14" width="40" height="36" rx="6" fill="#ffffff" {S()}/><path d="M44 26 L60 16 V48 L44 38 Z" fill="#ffffff" {S()}/><path d="M18 24 L32 32 L18 40 Z" fill="#e53935"/>', "rewarded video icon")
    ui("IconClose", 64, 64, f'<circle cx="32" cy="32" r="28" fill="#e53935" {S()}/><path d="M20 20 L44 44 M44 20 L20 44" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>', "close icon")
    ui("IconSettings", 64, 64, "".join(f'<rect x="27" y="2" width="10" height="16" rx="2" transform="rotate({a} 32 32)" fill="#cfd8dc" {S(2)}/>' for a in range(0, 360, 45)) + f'<circle cx="32" cy="32" r="18" fill="#cfd8dc" {S()}/><circle cx="32" cy="32" r="7" fill="#607d8b"/>', "settings icon")
    ui("IconLevel", 64, 64, f'<path d="M32 4 L40 24 L62 24 L44 38 L50 60 L32 46 L14 60 L20 38 L2 24 L24 24 Z" fill="#ffd600" {S()}/>', "star")
    ui("PopupFrame", 480, 620, f'<rect x="6" y="16" width="468" height="598" rx="36" fill="#5d4037"/><rect x="6" y="6" width="468" height="598" rx="36" fill="#fff3e0" stroke="{INK}" stroke-width="6"/><rect x="26" y="90" width="428" height="490" rx="24" fill="#ffe0b2"/>', "popup frame")
    ui("PopupRibbon", 440, 110, f'<path d="M0 30 L40 30 L30 60 L40 90 L0 90 L14 60 Z M440 30 L400 30 L410 60 L400 90 L440 90 L426 60 Z" fill="#b71c1c" {S()}/><rect x="30" y="8" width="380" height="80" rx="14" fill="#e53935" stroke="{INK}" stroke-width="5"/>', "popup title ribbon")
    ui("Dim", 10, 10, '<rect width="10" height="10" fill="#000000"/>', "full-screen dimmer")
    ui("CountdownBg", 140, 140, f'<circle cx="70" cy="70" r="64" fill="#263238" fill-opacity="0.85" stroke="#ffffff" stroke-width="5"/>', "countdown widget background")
    ui("CountdownRing", 140, 140, f'<circle cx="70" cy="70" r="56" fill="none" stroke="#ff5252" stroke-width="14"/>', "countdown widget ring (radial fill)")
    ui("ProgressBarBg", 400, 40, f'<rect x="2" y="2" width="396" height="36" rx="18" fill="#4e342e" stroke="{INK}" stroke-width="3"/>', "progress bar background")
    ui("ProgressBarFill", 400, 40, f'<rect x="2" y="2" width="396" height="36" rx="18" fill="#ffca28"/><rect x="12" y="6" width="376" height="10" rx="5" fill="#fff8e1" opacity="0.6"/>', "progress bar fill")
    ui("LevelBadge", 260, 80, f'<rect x="4" y="4" width="252" height="72" rx="20" fill="#3949ab" stroke="{INK}" stroke-width="4"/><rect x="14" y="10" width="232" height="18" rx="9" fill="#ffffff" opacity="0.25"/>', "level label background")
    ui("FightOverlay", 540, 300, f'<rect x="0" y="40" width="540" height="220" fill="#000000" fill-opacity="0.55"/><path d="M60 150 L240 60 L220 130 L480 150 L300 240 L320 170 Z" fill="#ffca28" stroke="#bf360c" stroke-width="6" stroke-linejoin="round"/>', "fight overlay (its title is drawn as text)")
    ui("Hand", 80, 100, f'<path d="M30 96 C16 80 10 60 14 50 C18 44 26 48 28 56 L28 12 C28 4 40 4 40 12 L40 44 L42 36 C44 28 54 30 54 38 L54 44 C56 38 66 40 66 48 L66 52 C68 46 76 48 76 56 C76 76 70 88 62 96 Z" fill="#ffe0c4" {S()}/>', "tutorial hand")
    ui("Badge", 32, 32, f'<circle cx="16" cy="16" r="13" fill="#ff1744" stroke="#ffffff" stroke-width="3"/>', "notification badge")
    ui("AdPlaceholder", 540, 960, f'<rect width="540" height="960" fill="#263238"/><rect x="40" y="260" width="460" height="440" rx="30" fill="#37474f" stroke="#90a4ae" stroke-width="4"/><path d="M230 400 L330 480 L230 560 Z" fill="#ffffff"/>', "placeholder ad")


# Other names the game's templates use for the same drawings (written as copies).
ALIASES = {
    "RoomBack": "Room", "RoomHome": "Room_Home", "RoomSelectOk": "RoomSelectCan", "RoomSelectNo": "RoomSelectCant",
    "TowerHome": "Tower_Home", "FlagHome": "Flag_Home",
    "BackgroundNormal": "Background_Plain", "BackgroundForest": "Background_Forest", "BackgroundJav": "Background_Jav", "BackgroundSea": "Background_Sea",
    "BackgroundHalloween": "Background_Halloween", "BackgroundHome": "Background_Home",
    "BackgroundInferno": "Background_Inferno", "BackgroundOlympus": "Background_Olympus",
    "effectBlood": "Blood", "effectHit": "Hit", "effectHitEnemy": "Hit", "effectHitKappa": "Splash",
    "effectIncreaseDamge": "PowerUp", "effectFingerPress": "FingerPress", "effectBomb": "Explosion",
    "effectPickSword": "Sparkle", "effectKillWolfGhost": "Smoke", "effectFadeIn": "Teleport",
    "effectFadeOut": "Teleport", "effectTornado": "Tornado", "effectThunder1": "Thunder", "effectThunder2": "Thunder",
    "effectIce": "Ice", "effectFire": "Fire", "effectElectric": "Thunder", "effectPoison": "Poison",
    "effectHitWall": "HitWall", "Spark": "Sparkle", "Chest_Open": "ChestOpen",
    "Attachment_ClawsWolfGhost": "Attachment_Claws",
}
for look in ("Japan", "Sea", "Halloween", "Inferno", "Olympus"):
    for kind in ("Tower", "TowerRoof", "Flag", "Room"):
        ALIASES[kind + look] = f"{kind}_{look}"
    ALIASES["RoomBack" + look] = f"Room_{look}"
    ALIASES["HomeTower" + look] = "Tower_Home"
ITEM_KINDS = ["BrokenBrick", "Chest", "Sword", "None", "Gem", "Gloves", "Food", "Shield", "Key", "Knife", "Trap",
              "HolyWater", "Bomb", "Bow", "Axe", "Lock", "SwordJapan", "Shuriken", "SwordBlood", "Claws", "Ice", "Fire",
              "Electric", "Poison", "Mace", "Bow2", "Polllaxe"]
for kind in ITEM_KINDS:
    ALIASES["Item" + kind] = kind


def extra_art():
    """Pictures the level's effects and overlay ask for beyond the kinds above."""
    svg("PowerUp", 100, 100, f'<path d="M50 6 L86 50 H64 V94 H36 V50 H14 Z" fill="#76ff03" stroke="#1b5e20" stroke-width="5" stroke-linejoin="round"/>', "effect", "power rising")
    svg("FingerPress", 100, 100, '<circle cx="50" cy="50" r="40" fill="none" stroke="#ffffff" stroke-width="8"/><circle cx="50" cy="50" r="18" fill="#ffffff" fill-opacity="0.6"/>', "effect", "where the finger pressed")
    # Two swords crossed over a golden burst: the sign of a fight at a glance.
    import math
    points = []
    for i in range(24):
        r = 88 if i % 2 == 0 else 62
        a = math.pi * i / 12 - math.pi / 2
        points.append(f"{150 + r * math.cos(a) * 1.5:.1f},{90 + r * math.sin(a):.1f}")
    burst = (f'<polygon points="{" ".join(points)}" fill="#ffb300" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<ellipse cx="150" cy="90" rx="92" ry="58" fill="#ffe082"/>')

    def sword(angle):
        blade = (f'<path d="M-9 34 L-9 -62 L0 -84 L9 -62 L9 34 Z" fill="#eceff1" {S(5)}/>'
                 f'<path d="M0 -74 L0 30" stroke="#b0bec5" stroke-width="4" stroke-linecap="round"/>'
                 f'<rect x="-30" y="32" width="60" height="12" rx="5" fill="#ffca28" {S(5)}/>'
                 f'<rect x="-6" y="44" width="12" height="28" rx="3" fill="#8d5a3b" {S(4)}/>'
                 f'<circle cx="0" cy="78" r="9" fill="#ffca28" {S(4)}/>')
        return f'<g transform="translate(150 86) rotate({angle})">{blade}</g>'

    title = burst + sword(-40) + sword(40)
    svg("FighterTitle", 300, 180, title, "interface", "fight title of the fight overlay")


def aliases():
    for alias, target in ALIASES.items():
        with open(os.path.join(HERE, target + ".svg")) as f:
            text = f.read()
        with open(os.path.join(HERE, alias + ".svg"), "w") as f:
            f.write(text)


def kept_entries():
    """The README's lines for pictures this script does not draw (the flags of make_flags.py and
    pictures drawn by hand), read before the README is written again so that they stay listed."""
    kept, group = {}, None
    path = os.path.join(HERE, "README.md")
    if not os.path.exists(path):
        return kept
    with open(path) as f:
        for line in f:
            if line.startswith("## "):
                group = line[3:].strip().lower()
            m = re.match(r"- `([^`]+)`: (.*)", line.rstrip("\n"))
            if m and group and group != "also named":
                kept[m.group(1)] = (group, m.group(2))
    return kept


KEPT = {}   # name -> (group, description) of pictures drawn elsewhere, filled before drawing


def readme():
    groups = {}
    listed = dict(FILES)
    for name, entry in KEPT.items():
        if name not in listed and name not in ALIASES and os.path.exists(os.path.join(HERE, name + ".svg")):
            listed[name] = entry
    for name, (group, desc) in sorted(listed.items()):
        groups.setdefault(group, []).append((name, desc))
    lines = ["# Art", "",
             "Drawn for Valdrune as plain SVG by `make_art.py` (run `python3 assets/art/make_art.py` after editing it).",
             "Refer to a picture by its name without `.svg` (SpriteRenderer.sprite, Image.sprite, ActorLook.sprite).",
             "", "Conventions:", "",
             "- 100 art pixels make one world unit; inside a canvas one unit is one art pixel. Backgrounds are",
             "  1890 x 3360 (18.9 x 33.6 world units), enough to fill the view of a level's camera.",
             "- Figures (hero, princess, enemies) stand on the bottom edge of their picture: an ActorLook draws them",
             "  with their feet on the object's position. Enemies look to the left (`data-facing=\"left\"`).",
             "- Skins: an ActorLook with sprite `Hero` and skin `Hero3` draws `Hero_Hero3` (likewise `Princess_<skin>`).",
             "- Weapon attachments `Attachment_<ItemType>` share the hero's 120 x 160 frame and are drawn over it.",
             "- Room items are named after their ItemType; gems `Gem<Colour>`; towers, rooms and flags have one picture",
             "  per look: plain (no suffix), `_Japan`, `_Sea`, `_Halloween`, `_Home`.",
             "- `Blood` is white so that it can be tinted with the enemy's blood colour.",
             "- Power numbers are text labels (DejaVu Sans Bold with an outline), not pictures.",
             "",
             "Composing a level so that it reads well at 540 x 960 (see `valdrune art level`):",
             "",
             "- The pictures' own sizes fit a camera of orthographic size 6 to 8 for two towers side by side:",
             "  a figure is 1.2 x 1.6 world units, a room 3 x 2, a tower 3.4 wide. With a wider view (size 13),",
             "  figures shrink to about 45 pixels and numbers to 15: scale the towers up instead of the camera out.",
             "- Power numbers: DejaVu Sans Bold (`Text.bold`) with an outline of 3 to 4 units, at least 36 units",
             "  high in a unit's canvas (0.01 world units per unit).",
             "- Drawing order: screen canvases above the world; in the world, by sorting order, sprites first",
             "  within an order, then tree order. The dragged hero needs a canvas order above the rooms it",
             "  passes over, or it is drawn behind the enemy tower.",
             "- An Image is drawn at its RectTransform about the object's own position (anchors are not applied):",
             "  a tower picture whose tower stands on its foot needs pivot (0.5, 0). A plain Image (no sprite)",
             "  needs a RectTransform, a full-screen fade a screen canvas.",
             "",
             "See every picture with its name, and a level composed with them:",
             "",
             "    SDL_VIDEODRIVER=offscreen build/valdrune art gallery --screenshot gallery.png",
             "    SDL_VIDEODRIVER=offscreen build/valdrune art level --screenshot level.png",
             "",
             "Each enemy dies as its picture says (`data-death`): `fall` on its back (people), `roll` onto its back",
             "with its legs up (beasts), `vanish` upwards (spirits) or `melt` into the floor (flames, sea creatures).",
             "See every kind standing, dying and at its last frame (docs/enemy-deaths.png is this picture):",
             "",
             "    SDL_VIDEODRIVER=offscreen build/valdrune art deaths --window 540x960 --screenshot docs/enemy-deaths.png",
             ""]
    known = ["hero", "attachment", "princess", "enemy", "item", "gem", "tower", "effect", "background", "interface"]
    for group in known + sorted(g for g in groups if g not in known):
        lines.append(f"## {group.capitalize()}")
        lines.append("")
        if group == "country flags":
            lines += ["Drawn by `make_flags.py` from its table of simplified designs (stripes, crosses, canton, disc, "
                      "star, crescent), 60 x 40.", ""]
        for name, desc in groups.get(group, []):
            lines.append(f"- `{name}`: {desc}")
        lines.append("")
    lines += ["## Also named", "", "Copies under the names the game's templates use:", ""]
    lines += [f"- `{a}` = `{t}`" for a, t in sorted(ALIASES.items())]
    lines.append("")
    with open(os.path.join(HERE, "README.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    # Pictures are written over in place: the flags (make_flags.py) and pictures drawn by hand
    # live in this folder too, so nothing is deleted here; a picture no script draws any more
    # is named at the end for the artist to remove.
    KEPT.update(kept_entries())
    enemies()
    heroes()
    princesses()
    item_art()
    attachments()
    towers()
    effects()
    backgrounds()
    interface()
    extra_art()
    # Each part of the game may draw its own pictures in a make_art_<part>.py
    # beside this file, with a draw(art) function that calls this module's helpers.
    import importlib.util
    import sys
    for script in sorted(os.listdir(HERE)):
        if script.startswith("make_art_") and script.endswith(".py"):
            spec = importlib.util.spec_from_file_location(script[:-3], os.path.join(HERE, script))
            part = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(part)
            part.draw(sys.modules[__name__])
    aliases()
    readme()
    print(f"{len(FILES)} pictures written to {HERE}")
    unknown = sorted(n[:-4] for n in os.listdir(HERE)
                     if n.endswith(".svg") and n[:-4] not in FILES and n[:-4] not in ALIASES and n[:-4] not in KEPT)
    if unknown:
        print("not drawn by this script nor listed in README.md (remove them if they are stale): " + ", ".join(unknown))
