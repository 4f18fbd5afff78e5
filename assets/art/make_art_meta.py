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


def draw(art):
    _hero_skins(art)
    _princess_skins(art)
    _head_ornaments(art)
