"""The kingdom's and the wardrobe's pictures: the hero and princess skins
that the shared drawing does not have yet, the head ornaments some skins wear,
the castle of every stage of every world, the world cards and the icons of the
meta screens. make_art.py imports this file and calls draw(art) with itself."""

SKIN = "#ffd3a5"


def _hero_skins(art):
    S, shade, INK = art.S, art.shade, art.INK
    # name: (tunic, legs, hair, hat, cape, beard, front, back)
    gold = "#ffc107"
    skins = {
        # Desert nomad: cream turban with a face scarf.
        "Hero23": ("#d7b56d", "#8d6e63", None,
                   f'<path d="M34 36 C30 8 90 6 88 36 C80 28 44 28 34 36 Z" fill="#fff8e1" {S()}/>'
                   f'<path d="M40 22 C60 14 80 18 88 30" fill="none" stroke="#e0c79a" stroke-width="4"/>'
                   f'<path d="M50 54 C60 66 80 66 86 52 L86 62 C76 76 58 74 50 62 Z" fill="#fff8e1" {S(2)}/>',
                   "#c9a25a", None, "", ""),
        # Forest archer: pointed green hood with a red feather, quiver on the back.
        "Hero24": ("#2e7d32", "#4e342e", "#6d4c41",
                   f'<path d="M32 52 C28 16 70 4 92 36 C78 26 50 26 32 52 Z" fill="#1b5e20" {S()}/>'
                   f'<path d="M40 22 L22 0 L34 26 Z" fill="#e53935" {S(2)}/>',
                   None, None, "",
                   f'<rect x="18" y="64" width="16" height="50" rx="5" fill="#8d6e63" {S()}/>'
                   f'<path d="M20 64 l-4 -14 M26 64 l0 -16 M32 64 l4 -14" stroke="{INK}" stroke-width="3"/>'),
        # Ice warden: white fur hat with an ice crystal, pale blue coat.
        "Hero25": ("#81d4fa", "#01579b", "#eceff1",
                   f'<path d="M32 38 C32 8 88 8 88 38 Z" fill="#fafafa" {S()}/>'
                   f'<path d="M60 2 L66 16 L60 30 L54 16 Z" fill="#b3e5fc" {S(2)}/>'
                   f'<rect x="30" y="32" width="60" height="10" rx="5" fill="#e0e0e0" {S(2)}/>',
                   "#e1f5fe", None, "", ""),
        # Lava knight: black horned helmet with a flame plume.
        "Hero26": ("#3e2723", "#212121", None,
                   f'<path d="M34 46 C34 12 86 12 86 46 L78 40 L42 40 Z" fill="#424242" {S()}/>'
                   f'<path d="M36 26 L22 4 L46 18 Z M84 26 L98 4 L74 18 Z" fill="#ff7043" {S()}/>'
                   f'<path d="M56 14 C50 -4 66 -6 62 8 C72 -2 74 10 64 16 Z" fill="#ffab00" {S(2)}/>',
                   "#d84315", None, "", ""),
        # Jade monk: shaven head and a bead necklace.
        "Hero27": ("#26a69a", "#00695c", None,
                   f'<path d="M42 80 Q60 100 80 80" fill="none" stroke="#5d4037" stroke-width="6" stroke-dasharray="2 5" stroke-linecap="round"/>'
                   f'<circle cx="60" cy="92" r="5" fill="{gold}" {S(2)}/>',
                   None, None, "", ""),
        # Sky titan: gold helmet (the wings are its head ornament).
        "Hero28": ("#fafafa", "#ffca28", "#fff59d",
                   f'<path d="M34 40 C34 10 86 10 86 40 Z" fill="{gold}" {S()}/>'
                   f'<rect x="54" y="4" width="12" height="14" rx="3" fill="#ffffff" {S(2)}/>',
                   "#90caf9", None, "", ""),
        # Pirate captain: black tricorn with a skull, an eye patch and a beard.
        "Hero29": ("#c62828", "#263238", "#3e2723",
                   f'<path d="M24 32 C40 6 82 4 100 30 C80 22 44 22 24 32 Z" fill="#212121" {S()}/>'
                   f'<circle cx="62" cy="20" r="5" fill="#fafafa"/>'
                   f'<ellipse cx="71" cy="44" rx="8" ry="8" fill="#212121"/>'
                   f'<path d="M40 36 L84 46" stroke="#212121" stroke-width="3"/>',
                   None, "#3e2723", "", ""),
        # Star mage: a deep blue hat and robe scattered with stars.
        "Hero30": ("#283593", "#1a237e", "#b0bec5",
                   f'<path d="M28 32 L94 32 L58 -22 Z" fill="#303f9f" {S()}/>'
                   f'<path d="M58 -4 l3 6 l6 1 l-5 4 l2 6 l-6 -3 l-6 3 l2 -6 l-5 -4 l6 -1 z" fill="#ffeb3b"/>'
                   f'<circle cx="48" cy="20" r="2.5" fill="#ffeb3b"/><circle cx="72" cy="14" r="2.5" fill="#ffeb3b"/>',
                   "#5c6bc0", "#cfd8dc", "", ""),
        # Royal guard: tall black bearskin hat, red coat with gold buttons.
        "Hero31": ("#d32f2f", "#212121", None,
                   f'<path d="M34 40 C26 -24 94 -24 86 40 Z" fill="#1c1c1c" {S()}/>'
                   f'<path d="M38 40 h44" stroke="{gold}" stroke-width="4"/>',
                   None, None, f'<circle cx="60" cy="86" r="3" fill="{gold}"/><circle cx="60" cy="100" r="3" fill="{gold}"/>', ""),
        # Golden knight: full gold helmet with a visor and a red plume.
        "Hero32": ("#ffb300", "#ff8f00", None,
                   f'<path d="M33 58 C30 14 90 14 87 58 Z" fill="#ffca28" {S()}/>'
                   f'<rect x="58" y="38" width="30" height="8" rx="3" fill="#5d4037"/>'
                   f'<path d="M56 18 C40 -8 80 -10 70 14 Z" fill="#e53935" {S(2)}/>',
                   "#b71c1c", None, "", ""),
        # Bandit: a black mask over the eyes and a grey bandana.
        "Hero33": ("#616161", "#37474f", "#212121",
                   f'<path d="M34 36 C34 16 86 16 86 36 Z" fill="#9e9e9e" {S()}/>'
                   f'<path d="M34 32 l-14 14 l6 -16 z" fill="#9e9e9e" {S(2)}/>'
                   f'<rect x="46" y="38" width="40" height="12" rx="5" fill="#212121"/>'
                   f'<circle cx="72" cy="44" r="3" fill="#fafafa"/>',
                   None, None, "", ""),
        # Musketeer: broad hat with a big white feather, blue tabard with a cross.
        "Hero34": ("#1e88e5", "#37474f", "#5d4037",
                   f'<ellipse cx="60" cy="28" rx="40" ry="8" fill="#3e2723" {S()}/>'
                   f'<path d="M40 28 C40 6 80 6 80 28 Z" fill="#4e342e" {S()}/>'
                   f'<path d="M44 18 C20 -6 10 20 30 12 C22 22 36 24 44 18 Z" fill="#fafafa" {S(2)}/>',
                   None, "#5d4037", f'<path d="M60 78 v36 M46 92 h28" stroke="#fafafa" stroke-width="5"/>', ""),
        # Scarecrow: a straw hat, a patched shirt and straw tufts.
        "Hero35": ("#a1887f", "#6d4c41", "#fdd835",
                   f'<ellipse cx="60" cy="26" rx="38" ry="7" fill="#fbc02d" {S()}/>'
                   f'<path d="M42 26 C42 6 78 6 78 26 Z" fill="#f9a825" {S()}/>'
                   f'<path d="M36 30 l-8 10 M40 32 l-6 12" stroke="#fdd835" stroke-width="3"/>',
                   None, None, f'<rect x="44" y="84" width="14" height="12" fill="#ffcc80" {S(2)}/>', ""),
        # Dragon slayer: green scale mail and a dragon-skull helmet.
        "Hero36": ("#33691e", "#1b5e20", None,
                   f'<path d="M32 44 C32 10 88 10 88 44 L100 40 L86 30 Z" fill="#e0d7c3" {S()}/>'
                   f'<path d="M40 20 L30 0 L50 14 Z M76 18 L88 0 L84 22 Z" fill="#bcaaa4" {S()}/>'
                   f'<circle cx="66" cy="26" r="3" fill="#d32f2f"/>',
                   "#4e342e", None,
                   f'<path d="M40 82 h40 M40 94 h40 M40 106 h40" stroke="#558b2f" stroke-width="3" stroke-dasharray="6 3"/>', ""),
        # Elf prince: long blond hair, a pointed ear and a silver circlet.
        "Hero37": ("#aed581", "#558b2f", "#fff176",
                   f'<path d="M36 30 h48" stroke="#e0e0e0" stroke-width="5"/>'
                   f'<circle cx="60" cy="30" r="4" fill="#4fc3f7" {S(1)}/>'
                   f'<path d="M46 44 L30 30 L44 54 Z" fill="{SKIN}" {S(2)}/>',
                   "#7cb342", None, "",
                   f'<path d="M36 40 C28 60 30 86 40 92 L50 88 L46 52 Z" fill="#fff176" {S()}/>'),
        # Phoenix knight: crimson armour and a helmet with a crest of flames.
        "Hero38": ("#e53935", "#b71c1c", None,
                   f'<path d="M34 44 C34 12 86 12 86 44 Z" fill="#ff7043" {S()}/>'
                   f'<path d="M44 14 C40 -10 56 -4 56 8 C58 -12 74 -8 68 10 C80 0 86 12 76 18 Z" fill="#ffca28" {S(2)}/>',
                   "#ff8f00", None, "", ""),
        # Mushroom knight: a red cap with white spots.
        "Hero39": ("#8d6e63", "#5d4037", None,
                   f'<path d="M22 40 C22 -6 98 -6 98 40 Z" fill="#e53935" {S()}/>'
                   f'<circle cx="44" cy="20" r="6" fill="#fafafa"/><circle cx="70" cy="12" r="7" fill="#fafafa"/>'
                   f'<circle cx="84" cy="30" r="5" fill="#fafafa"/>',
                   None, None, "", ""),
    }
    for name, (tunic, legs, hair, hat, cape, beard, front, back) in skins.items():
        body = art.humanoid(SKIN, tunic, legs, hair=hair, hat=hat, cape=cape, beard=beard, front=front, back=back)
        art.svg(f"Hero_{name}", 120, 160, body, "hero", f"hero skin {name}")


def _princess_skins(art):
    S = art.S
    tiara = '<path d="M44 24 L44 8 L52 16 L60 4 L68 16 L76 8 L76 24 Z" fill="{c}" {s}/>'

    def long_hair(c):
        return f'<path d="M36 40 C30 60 30 90 40 100 L52 96 L46 52 Z" fill="{c}" {S()}/>'

    # name: (dress, hair, crown, back extra, front extra)
    skins = {
        "Princess7": ("#b3e5fc", "#eceff1",
                      f'<path d="M44 24 L48 4 L54 18 L60 0 L66 18 L72 4 L76 24 Z" fill="#e1f5fe" {S()}/>',
                      "", f'<path d="M24 140 h72" stroke="#fafafa" stroke-width="8" stroke-linecap="round"/>'),
        "Princess8": ("#ffb74d", "#4e342e",
                      f'<path d="M32 40 C28 8 92 8 88 40 C80 24 40 24 32 40 Z" fill="#fff3e0" fill-opacity="0.9" {S()}/>'
                      f'<circle cx="60" cy="22" r="5" fill="#e91e63" {S(1)}/>',
                      "", ""),
        "Princess9": ("#ce93d8", "#ffe082", tiara.format(c="#f8bbd0", s=S()),
                      f'<path d="M40 80 C0 40 -4 110 34 104 Z" fill="#e1f5fe" fill-opacity="0.85" {S(2)}/>'
                      f'<path d="M40 92 C10 90 10 130 38 116 Z" fill="#e1f5fe" fill-opacity="0.85" {S(2)}/>', ""),
        "Princess10": ("#b71c1c", "#212121",
                       f'<path d="M44 26 C40 6 52 10 52 18 C54 0 66 0 68 18 C68 10 80 6 76 26 Z" fill="#ff9100" {S()}/>',
                       "", f'<path d="M28 150 L40 128 L52 150 L64 128 L76 150 L88 128" fill="none" stroke="#ff6d00" stroke-width="5"/>'),
        "Princess11": ("#a1887f", "#ff8f00",
                       f'<path d="M40 26 C44 10 52 10 52 22 C56 6 64 6 68 22 C68 10 78 10 80 26 Z" fill="#ffb300" {S()}/>'
                       f'<path d="M42 26 l-8 -8 M80 26 l8 -8" stroke="#8d6e63" stroke-width="4"/>',
                       "", f'<path d="M36 112 h48" stroke="#ffcc80" stroke-width="6"/>'),
        "Princess12": ("#283593", "#fafafa",
                       f'<path d="M60 0 l5 11 l12 1 l-9 8 l3 12 l-11 -6 l-11 6 l3 -12 l-9 -8 l12 -1 z" fill="#ffeb3b" {S(2)}/>',
                       "", f'<circle cx="44" cy="130" r="3" fill="#ffeb3b"/><circle cx="70" cy="138" r="3" fill="#ffeb3b"/>'
                           f'<circle cx="58" cy="118" r="3" fill="#ffeb3b"/>'),
        "Princess13": ("#26a69a", "#212121",
                       f'<circle cx="50" cy="16" r="14" fill="#212121" {S()}/>'
                       f'<path d="M36 4 L62 28 M64 4 L40 28" stroke="#ffd54f" stroke-width="4"/>',
                       "", f'<path d="M36 100 h48" stroke="#ffd54f" stroke-width="6"/>'),
        "Princess14": ("#fafafa", "#fff59d",
                       f'<ellipse cx="60" cy="10" rx="24" ry="7" fill="none" stroke="#ffd600" stroke-width="5"/>'
                       + tiara.format(c="#ffd600", s=S()),
                       f'<path d="M40 84 C10 60 6 104 36 104 Z" fill="#e3f2fd" {S(2)}/>',
                       f'<path d="M30 140 h60" stroke="#90caf9" stroke-width="6"/>'),
    }
    for name, (dress, hair, crown, back, front) in skins.items():
        body = art.humanoid("#ffe0c4", dress, "#ffffff", hair=hair, hat=crown, back=back + long_hair(hair),
                            dress=dress, front=front)
        art.svg(f"Princess_{name}", 120, 160, body, "princess", f"princess skin {name}")


def _head_ornaments(art):
    """Ornaments some hero skins wear over the head; drawn in the hero's 120 x 160 frame."""
    S = art.S
    halo = f'<ellipse cx="60" cy="6" rx="26" ry="6" fill="none" stroke="#ffd600" stroke-width="6"/>' \
           f'<ellipse cx="60" cy="6" rx="26" ry="6" fill="none" stroke="#fff9c4" stroke-width="2"/>'
    art.svg("FeatureHead_Halo", 120, 160, halo, "attachment", "head ornament: a golden halo")
    wing = '<path d="M{x} 30 C{a} 0 {b} -2 {c} 12 C{d} 14 {e} 24 {x} 40 Z" fill="#ffffff" {s}/>'
    wings = (wing.format(x=38, a=24, b=8, c=2, d=14, e=24, s=S(2))
             + wing.format(x=82, a=96, b=112, c=118, d=106, e=96, s=S(2)))
    art.svg("FeatureHead_Wings", 120, 160, wings, "attachment", "head ornament: white wings on the helmet")


# ------------------------------------------------------------- the kingdom ---

# Each world's own style: ground, wall stone, roof, accents, sky of its card.
WORLDS = {
    "Desert": dict(ground="#e6c27a", wall="#e8c48a", roof="#f2a93b", trim="#b5651d", flag="#1e88e5", sky=("#ffe0a3", "#ffb74d"), roof_kind="dome"),
    "Earth": dict(ground="#7cb342", wall="#cfd8dc", roof="#d84315", trim="#5d4037", flag="#fdd835", sky=("#b3e5fc", "#81d4fa"), roof_kind="cone"),
    "Iceland": dict(ground="#e3f2fd", wall="#b3e5fc", roof="#1e88e5", trim="#0d47a1", flag="#e53935", sky=("#e1f5fe", "#90caf9"), roof_kind="snowcone"),
    "Inferno": dict(ground="#4e342e", wall="#5d4037", roof="#212121", trim="#ff6d00", flag="#ffab00", sky=("#ff8a65", "#b71c1c"), roof_kind="spike"),
    "Jade": dict(ground="#81c784", wall="#f1e4c8", roof="#00897b", trim="#c62828", flag="#c62828", sky=("#c8e6c9", "#80cbc4"), roof_kind="pagoda"),
    "Olympus": dict(ground="#fafafa", wall="#f5f5f5", roof="#ffc107", trim="#90a4ae", flag="#7e57c2", sky=("#fff8e1", "#b39ddb"), roof_kind="temple"),
}
STAGES = {
    "Desert": [3, 3, 4, 3], "Earth": [3, 3, 3, 4], "Iceland": [3, 4, 3, 4], "Inferno": [4, 3, 4, 4],
    "Jade": [3, 3, 3, 4, 4], "Olympus": [4, 4, 4, 5, 5],
}


def _roof(kind, x, y, w, c, S, shade):
    """A roof standing on (x, y), w wide."""
    cx = x + w / 2
    if kind == "dome":
        return (f'<path d="M{x} {y} A{w / 2} {w / 2 * 0.9} 0 0 1 {x + w} {y} Z" fill="{c}" {S()}/>'
                f'<path d="M{cx} {y - w * 0.45} v-14" stroke="{shade(c, 0.6)}" stroke-width="4"/><circle cx="{cx}" cy="{y - w * 0.45 - 16}" r="4" fill="#ffd54f"/>')
    if kind == "snowcone":
        return (f'<path d="M{x - 4} {y} L{cx} {y - w * 1.1} L{x + w + 4} {y} Z" fill="{c}" {S()}/>'
                f'<path d="M{cx - w * 0.22} {y - w * 0.86} L{cx} {y - w * 1.1} L{cx + w * 0.22} {y - w * 0.86} q-{w * 0.11} 8 -{w * 0.22} 0 q-{w * 0.11} 8 -{w * 0.22} 0 Z" fill="#ffffff"/>')
    if kind == "spike":
        return (f'<path d="M{x - 4} {y} L{x + w * 0.2} {y - w * 0.6} L{x + w * 0.35} {y - w * 0.3} L{cx} {y - w * 1.2} '
                f'L{x + w * 0.65} {y - w * 0.3} L{x + w * 0.8} {y - w * 0.6} L{x + w + 4} {y} Z" fill="{c}" {S()}/>')
    if kind == "pagoda":
        out = ""
        for i in range(3):
            ww = w * (1.3 - 0.3 * i)
            yy = y - i * w * 0.32
            out += (f'<path d="M{cx - ww / 2 - 8} {yy} Q{cx} {yy - w * 0.34} {cx + ww / 2 + 8} {yy} '
                    f'Q{cx} {yy - w * 0.12} {cx - ww / 2 - 8} {yy} Z" fill="{c}" {S()}/>')
        return out + f'<circle cx="{cx}" cy="{y - w * 0.95}" r="5" fill="#ffd54f" {S(2)}/>'
    if kind == "temple":
        return (f'<path d="M{x - 8} {y} L{cx} {y - w * 0.45} L{x + w + 8} {y} Z" fill="{c}" {S()}/>'
                f'<rect x="{x - 8}" y="{y - 2}" width="{w + 16}" height="8" fill="{shade(c, 0.8)}" {S(2)}/>')
    return f'<path d="M{x - 6} {y} L{cx} {y - w * 1.05} L{x + w + 6} {y} Z" fill="{c}" {S()}/>'


def _castle(art, world, variant, stage, stages):
    """Castle `variant` of `world` at `stage` of `stages`: foundations first, a finished,
    decorated castle last."""
    S, shade, INK = art.S, art.shade, art.INK
    st = WORLDS[world]
    W, H = 320, 300
    f = stage / (stages - 1) if stages > 1 else 1.0
    ground_y = 262
    keep_w = 110 + 14 * (variant % 3)
    keep_x = (W - keep_w) / 2
    p = [f'<ellipse cx="{W / 2}" cy="{ground_y + 14}" rx="150" ry="26" fill="{st["ground"]}" {S()}/>']
    # Foundations: always there.
    p.append(f'<rect x="{keep_x - 50}" y="{ground_y - 16}" width="{keep_w + 100}" height="22" rx="4" fill="{shade(st["wall"], 0.75)}" {S()}/>')
    for i in range(7):
        p.append(f'<path d="M{keep_x - 50 + (keep_w + 100) * i / 7 + 6} {ground_y - 5} h{(keep_w + 100) / 7 - 12}" stroke="{shade(st["wall"], 0.55)}" stroke-width="2"/>')
    keep_h = 30 + 120 * f
    top = ground_y - 16 - keep_h
    towers = f >= 0.3
    tower_h = (keep_h + 30) * min(1.0, 0.6 + f * 0.5)
    tw = 44 + 4 * variant
    if towers:
        for tx in (keep_x - 50, keep_x + keep_w + 50 - tw):
            ty = ground_y - 16 - tower_h
            p.append(f'<rect x="{tx}" y="{ty}" width="{tw}" height="{tower_h}" fill="{shade(st["wall"], 0.9)}" {S()}/>')
            for k in range(3):
                p.append(f'<rect x="{tx + 2 + k * (tw - 4) / 3}" y="{ty - 10}" width="{(tw - 4) / 3 - 4}" height="12" fill="{shade(st["wall"], 0.9)}" {S(2)}/>')
            if f >= 0.6:
                p.append(_roof(st["roof_kind"], tx, ty - 10, tw, st["roof"], S, shade))
            p.append(f'<rect x="{tx + tw / 2 - 6}" y="{ty + 24}" width="12" height="18" rx="6" fill="{INK if f < 1 else "#ffe082"}" {S(2)}/>')
    # The keep.
    p.append(f'<rect x="{keep_x}" y="{top}" width="{keep_w}" height="{keep_h}" fill="{st["wall"]}" {S()}/>')
    rows = int(keep_h // 22)
    for r in range(rows):
        y = top + 10 + r * 22
        p.append(f'<path d="M{keep_x + 4} {y} h{keep_w - 8}" stroke="{shade(st["wall"], 0.8)}" stroke-width="2"/>')
    if f > 0:
        for k in range(5):
            p.append(f'<rect x="{keep_x + 3 + k * (keep_w - 6) / 5}" y="{top - 12}" width="{(keep_w - 6) / 5 - 5}" height="14" fill="{st["wall"]}" {S(2)}/>')
    # Gate.
    gate_h = min(keep_h - 8, 56)
    p.append(f'<path d="M{W / 2 - 22} {ground_y - 16} v-{gate_h - 22} a22 22 0 0 1 44 0 v{gate_h - 22} Z" fill="{shade(st["trim"], 0.8)}" {S()}/>')
    if f >= 0.5:
        for wx in (keep_x + 18, keep_x + keep_w - 34):
            p.append(f'<rect x="{wx}" y="{top + 20}" width="16" height="24" rx="8" fill="{INK if f < 1 else "#ffe082"}" {S(2)}/>')
    if variant % 4 == 1 and f >= 0.5:
        # A slender spire rises from the keep.
        sw = 34
        sx0 = W / 2 - sw / 2
        sh = 40 + 40 * f
        p.append(f'<rect x="{sx0}" y="{top - 12 - sh}" width="{sw}" height="{sh}" fill="{shade(st["wall"], 0.95)}" {S()}/>')
        p.append(f'<rect x="{W / 2 - 5}" y="{top - 12 - sh + 12}" width="10" height="16" rx="5" fill="{INK}"/>')
        top -= sh
    if f >= 0.8 or (stages <= 3 and f >= 0.5):
        rw = keep_w - 20 if variant % 4 != 1 else 34
        rx = keep_x + 10 if variant % 4 != 1 else W / 2 - 17
        p.append(_roof(st["roof_kind"], rx, top - 12, rw, st["roof"], S, shade))
    if variant % 4 == 3 and f >= 0.6:
        # An outer wall with its own gate in front of the castle.
        p.append(f'<rect x="{keep_x - 60}" y="{ground_y - 50}" width="{keep_w + 120}" height="36" fill="{shade(st["wall"], 0.85)}" {S()}/>')
        for k in range(9):
            p.append(f'<rect x="{keep_x - 58 + k * (keep_w + 116) / 9}" y="{ground_y - 60}" width="{(keep_w + 116) / 9 - 6}" height="12" fill="{shade(st["wall"], 0.85)}" {S(2)}/>')
        p.append(f'<path d="M{W / 2 - 18} {ground_y - 14} v-18 a18 18 0 0 1 36 0 v18 Z" fill="{shade(st["trim"], 0.7)}" {S(2)}/>')
    if f < 1:
        # Scaffolding and a crane of planks while the castle is being built.
        sx = keep_x + keep_w - 10
        p.append(f'<path d="M{sx} {ground_y - 16} V{top - 30} M{sx + 40} {ground_y - 16} V{top - 30} '
                 f'M{sx} {top - 10} H{sx + 40} M{sx} {(top + ground_y) / 2} H{sx + 40} M{sx} {ground_y - 16} L{sx + 40} {top - 10}" '
                 f'stroke="#a1887f" stroke-width="5" stroke-linecap="round"/>')
        p.append(f'<rect x="{keep_x - 40}" y="{ground_y - 34}" width="34" height="18" fill="#bcaaa4" {S(2)}/>'
                 f'<rect x="{keep_x - 30}" y="{ground_y - 50}" width="24" height="16" fill="#bcaaa4" {S(2)}/>')
    else:
        # Finished: flags, banner and the world's own decoration.
        for fx in ([W / 2] + ([keep_x - 50 + tw / 2, keep_x + keep_w + 50 - tw / 2] if towers else [])):
            fy = (top - 12 - keep_w * 0.9) if fx == W / 2 else (ground_y - 16 - tower_h - 10 - tw * 0.9)
            fy = max(fy, 8)
            p.append(f'<path d="M{fx} {fy + 34} V{fy}" stroke="{INK}" stroke-width="3"/>'
                     f'<path d="M{fx} {fy} l26 8 l-26 8 Z" fill="{st["flag"]}" {S(2)}/>')
        p.append(f'<path d="M{W / 2 - 16} {top + 4} h32 v34 l-16 -9 l-16 9 Z" fill="{st["flag"]}" {S(2)}/>')
        deco = {
            "Desert": f'<path d="M36 {ground_y} q4 -50 0 -80" stroke="#8d6e63" stroke-width="7" fill="none"/><path d="M36 {ground_y - 80} q-30 0 -30 16 M36 {ground_y - 80} q30 0 30 16 M36 {ground_y - 80} q-18 -24 -34 -18 M36 {ground_y - 80} q18 -24 34 -18" stroke="#43a047" stroke-width="8" fill="none" stroke-linecap="round"/>',
            "Earth": f'<rect x="28" y="{ground_y - 40}" width="12" height="40" fill="#6d4c41" {S(2)}/><circle cx="34" cy="{ground_y - 58}" r="28" fill="#43a047" {S()}/><circle cx="288" cy="{ground_y - 10}" r="10" fill="#e91e63"/><circle cx="272" cy="{ground_y - 4}" r="8" fill="#ffeb3b"/>',
            "Iceland": f'<path d="M20 {ground_y} l18 -40 l18 40 Z M268 {ground_y} l16 -34 l16 34 Z" fill="#e1f5fe" {S(2)}/><circle cx="60" cy="40" r="3" fill="#fff"/><circle cx="250" cy="60" r="3" fill="#fff"/><circle cx="150" cy="20" r="3" fill="#fff"/>',
            "Inferno": f'<path d="M14 {ground_y + 10} q20 -50 40 0 Z M264 {ground_y + 10} q20 -60 40 0 Z" fill="#ff6d00" {S(2)}/><path d="M24 {ground_y + 10} q10 -24 20 0 Z M274 {ground_y + 10} q10 -30 20 0 Z" fill="#ffd600"/>',
            "Jade": f'<path d="M30 {ground_y - 70} v70 M290 {ground_y - 70} v70" stroke="{INK}" stroke-width="3"/><ellipse cx="30" cy="{ground_y - 60}" rx="12" ry="16" fill="#e53935" {S(2)}/><ellipse cx="290" cy="{ground_y - 60}" rx="12" ry="16" fill="#e53935" {S(2)}/>',
            "Olympus": f'<rect x="22" y="{ground_y - 80}" width="18" height="80" fill="#fafafa" {S(2)}/><rect x="280" y="{ground_y - 80}" width="18" height="80" fill="#fafafa" {S(2)}/><ellipse cx="60" cy="40" rx="36" ry="14" fill="#ffffff" {S(2)}/>',
        }[world]
        p.append(deco)
    body = "\n".join(p)
    return f'<g transform="translate(0,40)">{body}</g>'


def _kingdom(art):
    for world, counts in STAGES.items():
        for c, n in enumerate(counts):
            for s in range(n):
                art.svg(f"Castle_{world}{c + 1}_{s}", 320, 340, _castle(art, world, c, s, n), "kingdom",
                        f"{world} castle {c + 1}, stage {s + 1} of {n}")
        st = WORLDS[world]
        gid = f"card{world}"
        defs = (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{st["sky"][0]}"/>'
                f'<stop offset="1" stop-color="{st["sky"][1]}"/></linearGradient>')
        last = _castle(art, world, 1, 1, 2)
        body = (f'<rect x="4" y="4" width="472" height="212" rx="26" fill="url(#{gid})" {art.S(6)}/>'
                f'<path d="M8 170 Q240 130 472 170 V190 Q472 212 450 212 H30 Q8 212 8 190 Z" fill="{st["ground"]}"/>'
                f'<g transform="translate(250,10) scale(0.66)">{last}</g>')
        art.svg(f"WorldCard_{world}", 480, 220, body, "kingdom", f"{world} on the world-choice screen", defs=defs)
        g1, g2 = st["ground"], art.shade(st["ground"], 0.9)
        hills = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.35}" fill="{art.shade(st["ground"], 0.82)}"/>'
                        for x, y, r in ((90, 250, 160), (430, 240, 190), (260, 262, 120)))
        road = (f'<path d="M250 960 C230 820 330 700 270 560 C220 450 300 380 270 300" fill="none" '
                f'stroke="{art.shade(st["ground"], 0.75)}" stroke-width="46" stroke-linecap="round"/>'
                f'<path d="M250 960 C230 820 330 700 270 560 C220 450 300 380 270 300" fill="none" '
                f'stroke="{art.shade(st["ground"], 1.15)}" stroke-width="30" stroke-linecap="round" stroke-dasharray="18 22"/>')
        clouds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.4}" fill="#ffffff" fill-opacity="0.75"/>'
                         for x, y, r in ((90, 190, 46), (130, 175, 36), (420, 150, 52), (470, 168, 34)))
        stage_bg = (f'<rect width="540" height="960" fill="url(#{gid})"/>{clouds}{hills}'
                    f'<path d="M0 270 Q140 236 270 262 Q400 288 540 256 V960 H0 Z" fill="{g1}"/>'
                    f'<path d="M0 620 Q270 580 540 620 V960 H0 Z" fill="{g2}"/>{road}')
        art.svg(f"WorldStage_{world}", 540, 960, stage_bg, "kingdom", f"the land of {world} behind its castles", defs=defs)


def _meta_icons(art):
    S, INK = art.S, art.INK
    hammer = (f'<g transform="rotate(-35 60 60)"><rect x="52" y="30" width="16" height="84" rx="6" fill="#8d6e63" {S()}/>'
              f'<rect x="22" y="10" width="76" height="32" rx="6" fill="#90a4ae" {S()}/>'
              f'<rect x="22" y="10" width="20" height="32" rx="4" fill="#b0bec5" {S(2)}/></g>')
    art.svg("Hammer", 120, 120, hammer, "kingdom", "the builder's hammer of the build animation")
    star_path = "M30 4 L37 22 L56 22 L41 34 L47 53 L30 42 L13 53 L19 34 L4 22 L23 22 Z"
    art.svg("StarOn", 60, 60, f'<path d="{star_path}" fill="#ffca28" {S()}/>', "interface", "a built stage's star")
    art.svg("StarOff", 60, 60, f'<path d="{star_path}" fill="#5d4037" fill-opacity="0.45" {S()}/>', "interface", "a stage still to build")
    art.svg("IconCastle", 100, 100,
            f'<path d="M14 90 V40 h14 v10 h12 v-10 h20 v10 h12 v-10 h14 V90 Z" fill="#cfd8dc" {S()}/>'
            f'<path d="M40 90 v-22 a10 10 0 0 1 20 0 v22 Z" fill="#5d4037" {S(2)}/><path d="M50 40 V10 l20 6 l-20 6" fill="#e53935" {S(2)}/>',
            "interface", "castle button")
    art.svg("IconSkin", 100, 100,
            f'<path d="M30 14 L12 30 L22 46 L30 40 V90 H70 V40 L78 46 L88 30 L70 14 Q50 30 30 14 Z" fill="#42a5f5" {S()}/>',
            "interface", "skins button")
    art.svg("IconBook", 100, 100,
            f'<path d="M12 20 Q32 10 50 22 Q68 10 88 20 V86 Q68 76 50 88 Q32 76 12 86 Z" fill="#8d6e63" {S()}/>'
            f'<path d="M50 22 V88" stroke="{INK}" stroke-width="3"/><path d="M20 32 Q34 26 44 32 M56 32 Q66 26 80 32" stroke="#ffe0b2" stroke-width="4" fill="none"/>',
            "interface", "monster library button")
    art.svg("IconCheck", 100, 100, f'<circle cx="50" cy="50" r="44" fill="#43a047" {S()}/>'
            f'<path d="M28 52 L44 68 L74 34" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>',
            "interface", "done")
    art.svg("IconVideoCamera", 100, 100, f'<rect x="8" y="24" width="64" height="52" rx="10" fill="#e53935" {S()}/>'
            f'<path d="M72 40 L94 28 V72 L72 60 Z" fill="#e53935" {S()}/><path d="M32 38 L52 50 L32 62 Z" fill="#ffffff"/>',
            "interface", "watch a video")
    coins = "".join(f'<ellipse cx="{x}" cy="{y}" rx="11" ry="7" fill="#ffca28" {S(2)}/>'
                    for x, y in ((30, 40), (46, 34), (62, 38), (74, 32), (52, 26), (38, 28), (66, 24)))
    art.svg("IconChest", 100, 100,
            f'<path d="M12 36 Q50 6 88 36 Z" fill="#8d6e63" {S()}/>{coins}'
            f'<rect x="10" y="40" width="80" height="50" rx="6" fill="#a1887f" {S()}/>'
            f'<rect x="10" y="40" width="80" height="10" fill="#ffb300" {S(2)}/>'
            f'<rect x="10" y="78" width="80" height="8" fill="#ffb300" {S(2)}/>'
            f'<rect x="42" y="46" width="16" height="22" rx="3" fill="#ffca28" {S(2)}/>'
            f'<path d="M80 20 l3 6 l6 1 l-5 4 l1 6 l-5 -3 l-5 3 l1 -6 l-5 -4 l6 -1 z" fill="#fffde7"/>',
            "interface", "a chest full of coins")
    plot = (f'<ellipse cx="85" cy="24" rx="80" ry="16" fill="#8d6e63" fill-opacity="0.55" {S(2)}/>'
            + "".join(f'<path d="M{x} 30 v-22" stroke="#6d4c41" stroke-width="5" stroke-linecap="round"/>' for x in (20, 150))
            + '<path d="M20 12 Q85 22 150 12" fill="none" stroke="#fff3e0" stroke-width="3"/>')
    art.svg("CastlePlot", 170, 40, plot, "kingdom", "an empty plot waiting for its castle")
    art.svg("BuildSmoke", 200, 140, "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#eceff1" fill-opacity="0.9" {S(2)}/>'
        for x, y, r in ((50, 90, 36), (100, 70, 46), (150, 92, 34), (80, 110, 28), (126, 112, 30))),
        "kingdom", "a puff of building dust")


def draw(art):
    _hero_skins(art)
    _princess_skins(art)
    _head_ornaments(art)
    _kingdom(art)
    _meta_icons(art)
