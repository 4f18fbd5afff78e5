#!/usr/bin/env python3
"""Draws the country flags of the leaderboards as small SVG files (Country_<code>.svg).

Each flag is written below as a short recipe of layers, drawn in order on a
60 x 40 field: stripes, crosses, a canton, a disc, a star, a crescent, a
triangle at the hoist, a diagonal band. Emblems and fine detail are left out or
reduced to one shape, so that every flag stays recognisable at the size of a
leaderboard row (about 50 x 34 pixels). Run it after editing the table:
python3 assets/art/make_flags.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 60, 40

C = {
    "R": "#d52b1e", "DR": "#a51931", "M": "#8d1b3d", "W": "#ffffff", "B": "#0a3a8c", "N": "#012169",
    "LB": "#5b9bd5", "SB": "#75aadb", "T": "#00a3dd", "G": "#009b3a", "DG": "#006233", "Y": "#fcd116",
    "GO": "#f4b400", "K": "#111111", "O": "#ff8200", "P": "#6a2c91", "BR": "#8b5a2b", "GR": "#c8c8c8",
}


def col(name):
    return C.get(name, name if name.startswith("#") else "#" + name)


def stripes(spec, vertical):
    parts = []
    for p in spec.split(","):
        c, _, w = p.partition("*")
        parts.append((col(c), float(w or 1)))
    total = sum(w for _, w in parts)
    out, at = [], 0.0
    for c, w in parts:
        size = w / total * (W if vertical else H)
        if vertical:
            out.append(f'<rect x="{at:.2f}" y="0" width="{size + 0.05:.2f}" height="{H}" fill="{c}"/>')
        else:
            out.append(f'<rect x="0" y="{at:.2f}" width="{W}" height="{size + 0.05:.2f}" fill="{c}"/>')
        at += size
    return "".join(out)


def star(c, cx, cy, r, points=5):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * 0.42
        a = -math.pi / 2 + i * math.pi / points
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="{col(c)}"/>'


def union(x, y, w, h):
    """The union flag drawn into the rectangle (x, y, w, h)."""
    sx, sy = w / 60.0, h / 30.0
    g = f'<g transform="translate({x},{y}) scale({sx:.4f},{sy:.4f})">'
    g += '<rect width="60" height="30" fill="#012169"/>'
    g += '<path d="M0,0 L60,30 M60,0 L0,30" stroke="#ffffff" stroke-width="6"/>'
    g += '<path d="M0,0 L60,30 M60,0 L0,30" stroke="#c8102e" stroke-width="2"/>'
    g += '<path d="M30,0 V30 M0,15 H60" stroke="#ffffff" stroke-width="10"/>'
    g += '<path d="M30,0 V30 M0,15 H60" stroke="#c8102e" stroke-width="6"/>'
    return g + "</g>"


def layer(kind, args):
    a = args.split(",") if args else []
    f = lambda i, d=0.0: float(a[i]) if len(a) > i and a[i] != "" else d
    if kind == "h":
        return stripes(args, False)
    if kind == "v":
        return stripes(args, True)
    if kind == "x":  # Nordic cross, optionally with an inner cross
        out = f'<rect x="16" y="0" width="8" height="{H}" fill="{col(a[0])}"/><rect x="0" y="16" width="{W}" height="8" fill="{col(a[0])}"/>'
        if len(a) > 1:
            out += f'<rect x="18" y="0" width="4" height="{H}" fill="{col(a[1])}"/><rect x="0" y="18" width="{W}" height="4" fill="{col(a[1])}"/>'
        return out
    if kind == "+":  # a centred cross the width of the field (St George)
        t = f(1, 8)
        return f'<rect x="{(W - t) / 2}" y="0" width="{t}" height="{H}" fill="{col(a[0])}"/><rect x="0" y="{(H - t) / 2}" width="{W}" height="{t}" fill="{col(a[0])}"/>'
    if kind == "p":  # a small plus in the middle (Switzerland, Red Cross)
        return f'<rect x="26" y="10" width="8" height="20" fill="{col(a[0])}"/><rect x="20" y="16" width="20" height="8" fill="{col(a[0])}"/>'
    if kind == "sx":  # saltire
        t = f(1, 6)
        return f'<path d="M0,0 L{W},{H} M{W},0 L0,{H}" stroke="{col(a[0])}" stroke-width="{t}"/>'
    if kind == "o":  # disc: colour, cx, cy, r
        return f'<circle cx="{f(1, 30)}" cy="{f(2, 20)}" r="{f(3, 10)}" fill="{col(a[0])}"/>'
    if kind == "ring":
        return f'<circle cx="{f(1, 30)}" cy="{f(2, 20)}" r="{f(3, 10)}" fill="none" stroke="{col(a[0])}" stroke-width="{f(4, 2)}"/>'
    if kind == "s":  # star: colour, cx, cy, r[, points]
        return star(a[0], f(1, 30), f(2, 20), f(3, 8), int(f(4, 5)))
    if kind == "cr":  # crescent: colour, background, cx, cy, r
        cx, cy, r = f(2, 28), f(3, 20), f(4, 9)
        return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{col(a[0])}"/>'
                f'<circle cx="{cx + r * 0.35:.2f}" cy="{cy}" r="{r * 0.8:.2f}" fill="{col(a[1])}"/>')
    if kind == "tri":  # triangle from the hoist: colour, depth (fraction of the width)
        d = f(1, 0.5) * W
        return f'<polygon points="0,0 {d:.2f},{H / 2} 0,{H}" fill="{col(a[0])}"/>'
    if kind == "k":  # canton: colour, width, height (fractions)
        return f'<rect x="0" y="0" width="{f(1, 0.5) * W:.2f}" height="{f(2, 0.5) * H:.2f}" fill="{col(a[0])}"/>'
    if kind == "band":  # diagonal band from the lower hoist to the upper fly: colour, width
        return f'<path d="M0,{H} L{W},0" stroke="{col(a[0])}" stroke-width="{f(1, 10)}"/>'
    if kind == "dg":  # the lower fly half below the other diagonal
        return f'<polygon points="{W},0 {W},{H} 0,{H}" fill="{col(a[0])}"/>'
    if kind == "hoist":  # a vertical band at the hoist: colour, width fraction
        return f'<rect x="0" y="0" width="{f(1, 0.25) * W:.2f}" height="{H}" fill="{col(a[0])}"/>'
    if kind == "ens":  # the union flag in the upper hoist quarter
        return union(0, 0, W / 2, H / 2)
    if kind == "uk":
        return union(0, 0, W, H)
    if kind == "bar":  # a horizontal bar: colour, y, height (fractions)
        return f'<rect x="0" y="{f(1) * H:.2f}" width="{W}" height="{f(2, 0.2) * H:.2f}" fill="{col(a[0])}"/>'
    if kind == "vbar":  # a vertical bar: colour, x, width (fractions)
        return f'<rect x="{f(1) * W:.2f}" y="0" width="{f(2, 0.2) * W:.2f}" height="{H}" fill="{col(a[0])}"/>'
    if kind == "box":  # a rectangle: colour, x, y, w, h (fractions)
        return f'<rect x="{f(1) * W:.2f}" y="{f(2) * H:.2f}" width="{f(3) * W:.2f}" height="{f(4) * H:.2f}" fill="{col(a[0])}"/>'
    raise ValueError("unknown layer " + kind)


# Layers are "kind:args" joined by " ". Colours are names of C or hex digits.
FLAGS = {
    "AF": "v:K,R,G o:W,30,20,5", "AL": "h:R s:K,30,20,10,2", "DZ": "v:G,W cr:R,W,30,20,8 s:R,33,20,3",
    "AS": "h:N dg:W dg:#9e2b33 o:W,44,26,3", "AD": "v:B,Y,R o:#c7a33b,30,20,4", "AO": "h:R,K s:Y,30,20,6",
    "AI": "h:N ens o:#ff9933,45,20,5", "AQ": "h:#3a7dce o:W,30,20,11", "AG": "h:K,SB,W dg:R tri:R,0.0 s:Y,30,10,5",
    "AR": "h:SB,W,SB o:GO,30,20,4", "AM": "h:R,B,O", "AW": "h:SB bar:Y,0.62,0.06 bar:Y,0.74,0.06 s:R,10,10,5,4",
    "AU": "h:N ens s:W,15,31,5,7 s:W,45,12,3,7 s:W,50,26,3,7", "AT": "h:R,W,R", "AZ": "h:T,R,G cr:W,R,28,20,6 s:W,33,20,2.5,8",
    "BS": "h:T,Y,T tri:K,0.45", "BH": "v:W*1,R*3", "BD": "h:DG o:R,26,20,10", "BB": "v:N,Y,N s:K,30,20,7,3",
    "BY": "h:R*2,G*1 hoist:W,0.1", "BE": "v:K,Y,R", "BZ": "h:R*1,B*8,R*1 o:W,30,20,10", "BJ": "h:Y,R hoist:G,0.4",
    "BM": "h:R ens o:W,45,20,6", "BT": "h:Y dg:O o:W,30,20,6", "BO": "h:R,Y,G", "BQ": "h:B dg:W tri:Y,0.5 s:R,14,14,4",
    "BA": "h:B dg:Y s:W,20,8,3 s:W,28,16,3 s:W,36,24,3", "BW": "h:T*4,W*1,K*2,W*1,T*4", "BV": "h:R x:W,N",
    "BR": "h:G s:Y,30,20,18,4 o:N,30,20,8", "IO": "h:W ens bar:B,0.6,0.08 bar:B,0.8,0.08", "BN": "h:Y band:W,12 band:K,6 o:R,30,20,6",
    "BG": "h:W,G,R", "BF": "h:R,G s:Y,30,20,7", "BI": "h:R sx:W,8 o:W,30,20,9 s:R,30,20,4", "CV": "h:B bar:W,0.55,0.1 bar:R,0.6,0.05 ring:Y,22,24,8,1.5",
    "KH": "h:B,R*2,B box:W,0.38,0.35,0.24,0.3", "CM": "v:G,R,Y s:Y,30,20,6", "CA": "v:R*1,W*2,R*1 s:R,30,20,9,11",
    "KY": "h:N ens o:W,45,20,6 s:R,45,20,3", "CF": "h:B,W,G,Y vbar:R,0.42,0.16 s:Y,8,5,4", "TD": "v:N,Y,R", "CL": "h:W,R k:B,0.34,0.5 s:W,10,10,5",
    "CN": "h:R s:Y,10,10,6 s:Y,19,4,2 s:Y,22,8,2 s:Y,22,13,2 s:Y,19,17,2", "CX": "h:G dg:B o:Y,30,20,6", "CC": "h:G cr:Y,G,40,20,8 s:Y,12,12,4",
    "CO": "h:Y*2,B*1,R*1", "KM": "h:Y,W,R,B tri:G,0.45 cr:W,G,8,20,7", "CG": "h:G dg:R band:Y,12",
    "CD": "h:SB band:Y,14 band:R,8 s:Y,10,9,5", "CK": "h:N ens ring:W,45,22,8,2", "CR": "h:B*1,W*1,R*2,W*1,B*1",
    "HR": "h:R,W,B box:R,0.42,0.3,0.16,0.3", "CU": "h:B,W,B,W,B tri:R,0.45 s:W,10,20,5", "CW": "h:B bar:Y,0.6,0.12 s:W,10,8,3 s:W,16,14,4",
    "CY": "h:W box:#d57800,0.3,0.3,0.4,0.3 bar:G,0.7,0.05", "CZ": "h:W,R tri:B,0.5", "CI": "v:O,W,G", "DK": "h:R x:W",
    "DJ": "h:SB,G tri:W,0.5 s:R,12,20,4", "DM": "h:G +:Y,6 o:R,30,20,7", "DO": "h:B,R k:B,0.5,0.5 +:W,6 o:G,30,20,3",
    "EC": "h:Y*2,B*1,R*1 o:BR,30,20,5", "EG": "h:R,W,K o:GO,30,20,4", "SV": "h:#0f47af,W,#0f47af o:GO,30,20,4", "GQ": "h:G,W,R tri:B,0.3",
    "ER": "h:G,T dg:T tri:R,1.0 o:Y,15,20,5", "EE": "h:T,K,W", "SZ": "h:B*1,Y*0.3,R*3,Y*0.3,B*1 o:W,30,20,7",
    "ET": "h:G,Y,R o:B,30,20,8 s:Y,30,20,6", "FK": "h:N ens o:W,45,20,7", "FO": "h:W x:B,R", "FJ": "h:SB ens box:W,0.65,0.3,0.2,0.4",
    "FI": "h:W x:N", "FR": "v:N,W,R", "GF": "h:G dg:Y s:R,30,20,7", "PF": "h:R,W*2,R o:#ff9c00,30,20,6",
    "TF": "h:N k:W,0.4,0.42 box:N,0.0,0.0,0.133,0.42 box:R,0.267,0.0,0.133,0.42 s:W,45,26,5", "GA": "h:G,Y,B", "GM": "h:R*6,W*1,B*4,W*1,G*6", "GE": "h:W +:R,6 s:R,12,8,3,4 s:R,48,8,3,4 s:R,12,32,3,4 s:R,48,32,3,4",
    "DE": "h:K,R,Y", "GH": "h:R,Y,G s:K,30,20,6", "GI": "h:W*2,R*1 box:R,0.4,0.2,0.2,0.4", "GR": "h:B,W,B,W,B,W,B,W,B k:B,0.37,0.55 box:W,0.15,0.0,0.07,0.55 box:W,0.0,0.22,0.37,0.11",
    "GL": "h:W,R o:R,22,20,9 box:W,0.2,0.5,0.33,0.0", "GD": "h:R box:Y,0.1,0.14,0.8,0.36 box:G,0.1,0.5,0.8,0.36 o:R,30,20,5 s:Y,30,20,4",
    "GP": "h:B,R*2 s:Y,30,20,6", "GU": "h:N box:R,0.03,0.05,0.94,0.9 box:N,0.06,0.1,0.88,0.8 o:SB,30,20,8", "GT": "v:SB,W,SB o:G,30,20,5",
    "GG": "h:W +:R,8 +:Y,3", "GN": "v:R,Y,G", "GW": "h:Y,G hoist:R,0.33 s:K,10,20,5", "GY": "h:G tri:W,1.0 tri:Y,0.9 tri:K,0.5 tri:R,0.42",
    "HT": "h:B,R box:W,0.38,0.35,0.24,0.3", "HM": "h:N ens s:W,45,24,5", "VA": "v:Y,W o:GO,40,20,5", "HN": "h:B,W,B s:B,30,20,3",
    "HK": "h:R o:W,30,20,8 s:R,30,20,5", "HU": "h:R,W,G", "IS": "h:B x:W,R", "IN": "h:O,W,G ring:N,30,20,4,1.5",
    "ID": "h:#ce1126,W", "IR": "h:G,W,R o:R,30,20,4", "IQ": "h:R,W,K s:G,30,20,4", "IE": "v:G,W,O", "IM": "h:R ring:W,30,20,6,3",
    "IL": "h:W bar:B,0.1,0.12 bar:B,0.78,0.12 s:B,30,20,7,6", "IT": "v:G,W,R", "JM": "h:G dg:K tri:K,0.5 sx:Y,5", "JP": "h:W o:#bc002d,30,20,11",
    "JE": "h:W sx:R,6 o:R,30,8,4", "JO": "h:K,W,G tri:R,0.5 s:W,12,20,3,7", "KZ": "h:T o:Y,30,18,7 hoist:#00afca,0.1",
    "KE": "h:K*6,W*1,R*6,W*1,G*6 o:R,30,20,7", "KI": "h:R*3,B*1,W*0.5,B*1 o:Y,30,20,6", "KW": "h:G,W,R tri:K,0.3",
    "KG": "h:R o:Y,30,20,8 o:R,30,20,5", "LA": "h:R*1,N*2,R*1 o:W,30,20,7", "LV": "h:M*2,W*1,M*2", "LB": "h:R,W*2,R s:G,30,20,8,3",
    "LS": "h:B,W,G s:K,30,20,5,3", "LR": "h:R,W,R,W,R,W,R,W,R,W,R k:N,0.4,0.45 s:W,12,9,5", "LY": "h:R,K*2,G cr:W,K,28,20,6 s:W,33,20,2.5",
    "LI": "h:B,R s:GO,12,10,4,4", "LT": "h:Y,G,R", "LU": "h:R,W,SB", "MO": "h:G o:W,30,20,8 s:Y,30,10,4",
    "MG": "h:R,G hoist:W,0.33", "MW": "h:K,R,G o:R,30,6,6", "MY": "h:R,W,R,W,R,W,R,W,R,W,R,W,R,W k:N,0.5,0.57 cr:Y,N,12,11,7 s:Y,20,11,4,14",
    "MV": "h:R box:G,0.2,0.2,0.6,0.6 cr:W,G,30,20,7", "ML": "v:G,Y,R", "MT": "v:W,R box:GR,0.06,0.08,0.12,0.18",
    "MH": "h:B band:O,6 band:W,3 s:W,12,11,6,12", "MQ": "h:R tri:G,0.4", "MR": "h:R*1,G*5,R*1 cr:Y,G,30,17,8 s:Y,30,14,3",
    "MU": "h:R,B,Y,G", "YT": "h:W o:R,30,20,6", "MX": "v:G,W,R o:BR,30,20,4", "FM": "h:SB s:W,30,10,4 s:W,30,30,4 s:W,20,20,4 s:W,40,20,4",
    "MD": "v:B,Y,R o:BR,30,20,4", "MC": "h:#e8112d,W", "MN": "v:R,B,R s:Y,10,20,5", "ME": "h:#c40308 box:GO,0.04,0.06,0.92,0.88 box:#c40308,0.06,0.1,0.88,0.8 o:GO,30,20,7",
    "MS": "h:N ens o:LB,45,20,6", "MA": "h:#c1272d s:#006233,30,20,8", "MZ": "h:G,W*0.3,K,W*0.3,Y tri:R,0.42 s:Y,10,20,5",
    "MM": "h:Y,G,R s:W,30,21,11", "NA": "h:B dg:G band:W,14 band:R,9 s:Y,12,9,5,12", "NR": "h:N bar:Y,0.47,0.06 s:W,18,28,5,12",
    "NP": "h:W box:#dc143c,0.0,0.0,0.5,1 box:W,0.5,0.0,0.5,1 tri:#dc143c,0.5 o:W,10,26,4", "NL": "h:#ae1c28,W,#21468b",
    "NC": "h:B,R,G o:Y,20,20,8", "NZ": "h:N ens s:R,45,10,3 s:R,40,20,3 s:R,50,19,3 s:R,45,32,3",
    "NI": "h:#0067c6,W,#0067c6 ring:#0067c6,30,20,4,1.2", "NE": "h:O,W,G o:O,30,20,5", "NG": "v:G,W,G", "NU": "h:Y ens", "NF": "v:G*7,W*9,G*7 s:G,30,20,7,3",
    "KP": "h:B*3,W*0.5,R*8,W*0.5,B*3 o:W,18,20,7 s:R,18,20,6", "MK": "h:R sx:Y,6 +:Y,6 o:Y,30,20,8 o:R,30,20,6 o:Y,30,20,4",
    "MP": "h:B o:W,30,20,9 s:W,30,20,7", "NO": "h:#ba0c2f x:W,N", "OM": "h:W,R,G hoist:R,0.3", "PK": "v:W*1,DG*3 cr:W,DG,40,20,9 s:W,45,15,3",
    "PW": "h:SB o:Y,26,20,10", "PS": "h:K,W,G tri:R,0.4", "PA": "h:W,R k:W,0.5,0.5 box:B,0.0,0.5,0.5,0.5 s:B,15,10,4 s:R,45,30,4",
    "PG": "h:R dg:K tri:K,0.0 s:W,15,28,3 o:Y,42,12,5", "PY": "h:R,W,B o:GO,30,20,4", "PE": "v:R,W,R", "PH": "h:B,R tri:W,0.45 o:Y,10,20,4",
    "PN": "h:N ens o:#6a8f2d,45,20,6 s:Y,45,20,3", "PL": "h:W,#dc143c", "PT": "v:DG*2,R*3 o:Y,24,20,7 o:R,24,20,4", "PR": "h:R,W,R,W,R tri:B,0.45 s:W,10,20,5",
    "QA": "v:W*1,M*3", "RO": "v:B,Y,R", "RU": "h:W,B,R", "RW": "h:T*2,Y*1,G*1 o:Y,50,8,4", "RE": "h:B o:Y,30,40,16",
    "BL": "h:W o:B,30,20,8", "SH": "h:N ens o:SB,45,20,6", "KN": "h:G dg:R band:Y,12 band:K,8 s:W,24,24,3 s:W,36,16,3",
    "LC": "h:SB tri:W,0.0 s:W,30,22,12,3 s:K,30,24,9,3 s:Y,30,28,6,3", "MF": "v:N,W,R", "PM": "h:B o:Y,30,24,8 hoist:R,0.2",
    "VC": "v:B*1,Y*2,G*1 s:G,24,20,4 s:G,36,20,4 s:G,30,28,4", "WS": "h:R k:N,0.5,0.5 s:W,15,10,5",
    "SM": "h:W,SB o:GO,30,20,4", "ST": "h:G,Y*1.5,G tri:R,0.3 s:K,28,20,4 s:K,42,20,4", "SA": "h:#006c35 bar:W,0.62,0.06",
    "SN": "v:G,Y,R s:G,30,20,6", "RS": "h:R,B,W o:W,20,16,6", "SC": "h:B dg:G band:Y,10 band:R,10", "SL": "h:G,W,B",
    "SG": "h:R,W cr:W,R,12,10,6", "SX": "h:R,B tri:W,0.5 o:Y,12,20,4", "SK": "h:W,B,R o:R,20,20,7 o:W,20,19,3", "SI": "h:W,B,R box:B,0.2,0.15,0.2,0.35",
    "SB": "h:B dg:G band:Y,5 s:W,10,8,3", "SO": "h:SB s:W,30,20,10", "ZA": "h:R,W*0.3,G*1.4,W*0.3,B tri:Y,0.42 tri:K,0.34",
    "GS": "h:N ens o:GR,45,20,6", "KR": "h:W o:R,30,16,8 o:B,30,24,8 box:W,0.0,0.3,0.0,0.0", "SS": "h:K,W*0.3,R,W*0.3,G tri:B,0.45 s:Y,10,20,5",
    "ES": "h:#aa151b*1,Y*2,#aa151b*1 box:#aa151b,0.25,0.4,0.06,0.2", "LK": "h:GO box:G,0.04,0.06,0.1,0.88 box:O,0.15,0.06,0.1,0.88 box:M,0.28,0.06,0.68,0.88",
    "SD": "h:R,W,K tri:G,0.35", "SR": "h:G*2,W*1,R*4,W*1,G*2 s:Y,30,20,6", "SJ": "h:#ba0c2f x:W,N", "SE": "h:#006aa7 x:#fecc00",
    "CH": "h:#da291c p:W", "SY": "h:R,W,K s:G,24,20,4 s:G,36,20,4", "TW": "h:R k:N,0.5,0.5 s:W,15,10,6,12 o:N,15,10,3 o:W,15,10,2.4",
    "TJ": "h:R,W*1.5,G s:GO,30,20,4,5", "TZ": "h:G dg:T band:Y,16 band:K,10", "TH": "h:R*1,W*1,N*2,W*1,R*1",
    "TL": "h:R tri:Y,0.5 tri:K,0.33 s:W,7,20,4", "TG": "h:G,Y,G,Y,G k:R,0.4,0.6 s:W,12,12,5", "TK": "h:N s:W,12,10,3 box:Y,0.4,0.55,0.5,0.2",
    "TO": "h:R k:W,0.42,0.5 p:R", "TT": "h:R band:W,16 band:K,11", "TN": "h:#e70013 o:W,30,20,10 cr:#e70013,W,30,20,7",
    "TM": "h:G hoist:M,0.3 cr:W,G,42,14,6", "TC": "h:N ens o:Y,45,20,6", "TV": "h:SB ens s:Y,40,28,3 s:Y,48,14,3 s:Y,52,30,3",
    "TR": "h:#e30a17 cr:W,#e30a17,24,20,10 s:W,36,20,4", "UG": "h:K,Y,R,K,Y,R o:W,30,20,7", "UA": "h:#0057b7,#ffd700",
    "AE": "h:G,W,K hoist:R,0.25", "GB": "uk", "US": "h:#b22234,W,#b22234,W,#b22234,W,#b22234,W,#b22234,W,#b22234,W,#b22234 k:#3c3b6e,0.4,0.54 s:W,8,7,3 s:W,16,7,3 s:W,12,14,3 s:W,20,14,3",
    "UM": "h:#b22234,W,#b22234,W,#b22234,W,#b22234,W,#b22234,W,#b22234,W,#b22234 k:#3c3b6e,0.4,0.54 s:W,8,7,3 s:W,16,7,3 s:W,12,14,3 s:W,20,14,3",
    "UY": "h:W,SB,W,SB,W,SB,W,SB,W k:W,0.38,0.56 o:GO,11,11,6", "UZ": "h:T*5,R*0.4,W*5,R*0.4,G*5 cr:W,T,10,7,4",
    "VU": "h:R,G tri:K,0.5 o:Y,12,20,4", "VE": "h:Y,B,R s:W,24,20,2 s:W,30,18,2 s:W,36,20,2", "VN": "h:#da251d s:Y,30,20,11",
    "VG": "h:N ens o:G,45,20,6 o:W,45,20,3", "VI": "h:W o:Y,30,20,8 s:B,30,20,4", "WF": "h:R k:W,0.4,0.42 box:N,0.0,0.0,0.133,0.42 box:R,0.267,0.0,0.133,0.42",
    "EH": "h:K,W,G tri:R,0.4 cr:R,W,30,20,5", "YE": "h:R,W,K", "ZM": "h:G box:R,0.7,0.45,0.1,0.55 box:K,0.8,0.45,0.1,0.55 box:O,0.9,0.45,0.1,0.55",
    "ZW": "h:G,Y,R,K,R,Y,G tri:W,0.45 s:R,9,20,4", "AX": "h:B x:Y,R",
}


def draw(recipe):
    body = "".join(layer(*(part.split(":", 1) + [""])[:2]) for part in recipe.split())
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">'
            f'{body}<rect x="0.5" y="0.5" width="{W - 1}" height="{H - 1}" fill="none" stroke="#2b1d16" stroke-opacity="0.45"/></svg>\n')


def main():
    for code, recipe in sorted(FLAGS.items()):
        with open(os.path.join(HERE, f"Country_{code}.svg"), "w") as f:
            f.write(draw(recipe))
    print(f"{len(FLAGS)} flags written to {HERE}")


if __name__ == "__main__":
    main()
