"""Pictures of the in-level tutorial: the panel its texts stand on and the arrow
from the panel to what it speaks of. Called by make_art.py with its own module as `art`."""


def draw(art):
    # A cream panel with a dark rim and a soft drop below, stretched to each text's size.
    w, h = 400, 110
    body = (f'<rect x="6" y="12" width="{w - 12}" height="{h - 16}" rx="30" fill="#000000" fill-opacity="0.25"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="30" fill="#fff8e1" {art.S(6)}/>'
            f'<rect x="16" y="12" width="{w - 32}" height="16" rx="8" fill="#ffffff" fill-opacity="0.7"/>')
    art.svg("TutorialPanel", w, h, body, "interface", "the panel a tutorial text stands on")
    # The arrow from the panel: its base at the top, its tip at the bottom.
    w, h = 64, 64
    body = f'<path d="M6 4 L58 4 L32 60 Z" fill="#fff8e1" {art.S(6)}/>'
    art.svg("TutorialPointer", w, h, body, "interface", "the arrow from a tutorial panel to what it speaks of")
