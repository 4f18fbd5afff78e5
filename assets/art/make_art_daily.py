"""The daily features' pictures: the lucky-spin wheel with its rim, hub and
pointer, the candy, the daily-reward day cards in their three states, the
done mark, the gift box and the quest and achievement rows. Called by
make_art.py with its own module as `art`."""
import math


def draw(art):
    INK = art.INK
    S = art.S
    shade = art.shade
    G = "daily"

    def ui(name, w, h, body, desc, defs=""):
        art.svg(name, w, h, body, G, desc, defs=defs)

    # The wheel: eight wedges, alternating warm colours, segment 0 to the right of the top.
    colours = ["#ef5350", "#ffca28", "#42a5f5", "#ffca28", "#ab47bc", "#ffca28", "#66bb6a", "#ffca28"]
    c, r = 215, 210
    wedges = []
    for i, col in enumerate(colours):
        a0 = math.radians(90 - 45 * i)
        a1 = math.radians(90 - 45 * (i + 1))
        x0, y0 = c + r * math.cos(a0), c - r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c - r * math.sin(a1)
        wedges.append(f'<path d="M{c} {c} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{col}" '
                      f'stroke="#fff8e1" stroke-width="4"/>')
        # a lighter inner band for depth
        wedges.append(f'<path d="M{c} {c} L{c + 0.45 * r * math.cos(a0):.1f} {c - 0.45 * r * math.sin(a0):.1f} '
                      f'A{0.45 * r} {0.45 * r} 0 0 1 {c + 0.45 * r * math.cos(a1):.1f} {c - 0.45 * r * math.sin(a1):.1f} Z" '
                      f'fill="{shade(col, 0.85)}"/>')
    ui("LuckyWheel", 430, 430, f'<circle cx="{c}" cy="{c}" r="{r + 3}" fill="{INK}"/>' + "".join(wedges),
       "lucky spin wheel: eight segments, the disc that turns")
    bulbs = "".join(
        f'<circle cx="{235 + 222 * math.cos(math.radians(a)):.1f}" cy="{235 + 222 * math.sin(math.radians(a)):.1f}" r="7" '
        f'fill="{"#fff59d" if k % 2 == 0 else "#ffffff"}" stroke="{INK}" stroke-width="2"/>'
        for k, a in enumerate(range(0, 360, 20)))
    ui("LuckyWheelRim", 470, 470,
       f'<circle cx="235" cy="240" r="232" fill="#4e342e"/><circle cx="235" cy="235" r="232" fill="#8d3b1f" {S(5)}/>'
       f'<circle cx="235" cy="235" r="216" fill="#5d1f0f"/>' + bulbs,
       "lucky spin wheel rim with its lights")
    ui("LuckyWheelHub", 120, 120,
       f'<circle cx="60" cy="62" r="52" fill="#8d6e63"/><circle cx="60" cy="58" r="52" fill="#ffca28" {S(5)}/>'
       f'<path d="M60 24 L68 48 L94 48 L73 63 L81 88 L60 72 L39 88 L47 63 L26 48 L52 48 Z" fill="#ff7043" {S(3)}/>',
       "lucky spin wheel hub")
    ui("LuckyWheelPointer", 70, 90,
       f'<path d="M35 86 L8 26 A28 28 0 1 1 62 26 Z" fill="#e53935" {S(4)}/><circle cx="35" cy="28" r="11" fill="#ffffff" {S(3)}/>',
       "lucky spin pointer, pointing down at the segment it stops")
    ui("IconCandy", 64, 64,
       f'<path d="M12 20 L2 10 L4 30 Z M52 44 L62 54 L60 34 Z" fill="#ff80ab" {S(2)}/>'
       f'<circle cx="32" cy="32" r="20" fill="#ff4081" {S(3)}/>'
       f'<path d="M18 24 Q32 14 46 24 M16 34 Q32 24 48 34 M18 44 Q32 34 46 44" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>',
       "candy (Rescue Party currency)")

    # Daily reward day cards: coin days and the seventh day, claimed / today / to come.
    def card(name, w, h, fill, edge, glow, desc):
        extra = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="20" fill="none" stroke="#ffeb3b" stroke-width="6"/>'
                 if glow else "")
        ui(name, w, h,
           f'<rect x="4" y="10" width="{w - 8}" height="{h - 12}" rx="18" fill="{shade(fill, 0.6)}"/>'
           f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="18" fill="{fill}" stroke="{edge}" stroke-width="4"/>'
           f'<rect x="14" y="10" width="{w - 28}" height="16" rx="8" fill="#ffffff" opacity="0.3"/>' + extra, desc)
    card("DailyDayClaimed", 130, 170, "#a1887f", INK, False, "daily reward day, claimed")
    card("DailyDayCurrent", 130, 170, "#ffb300", INK, True, "daily reward day, to claim today")
    card("DailyDayComing", 130, 170, "#5c6bc0", INK, False, "daily reward day, still to come")
    card("DailyDay7Claimed", 420, 170, "#a1887f", INK, False, "daily reward seventh day, claimed")
    card("DailyDay7Current", 420, 170, "#e040fb", INK, True, "daily reward seventh day, to claim today")
    card("DailyDay7Coming", 420, 170, "#7e57c2", INK, False, "daily reward seventh day, still to come")
    ui("IconDone", 64, 64,
       f'<circle cx="32" cy="32" r="28" fill="#43a047" {S(4)}/><path d="M18 33 L28 44 L47 21" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>',
       "done mark (claimed)")
    ui("IconLock", 64, 64,
       f'<path d="M20 30 V20 A12 12 0 0 1 44 20 V30" fill="none" stroke="#cfd8dc" stroke-width="7"/>'
       f'<rect x="12" y="28" width="40" height="30" rx="6" fill="#90a4ae" {S(3)}/><circle cx="32" cy="42" r="5" fill="{INK}"/>',
       "lock (a day still to come)")
    ui("IconGift", 80, 80,
       f'<rect x="10" y="34" width="60" height="40" rx="4" fill="#e53935" {S(3)}/>'
       f'<rect x="6" y="24" width="68" height="16" rx="4" fill="#ef5350" {S(3)}/>'
       f'<rect x="35" y="24" width="10" height="50" fill="#ffd54f" {S(2)}/>'
       f'<path d="M40 24 C28 4 12 14 24 24 Z M40 24 C52 4 68 14 56 24 Z" fill="#ffd54f" {S(3)}/>',
       "gift box (progress gift, gift code)")
    ui("RowBg", 440, 110, f'<rect x="2" y="6" width="436" height="102" rx="18" fill="#d7b899"/><rect x="2" y="2" width="436" height="100" rx="18" fill="#fff8e1" {S(3)}/>',
       "quest and achievement row")
    ui("RowBgDone", 440, 110, f'<rect x="2" y="6" width="436" height="102" rx="18" fill="#9ccc65"/><rect x="2" y="2" width="436" height="100" rx="18" fill="#f1f8e9" stroke="#558b2f" stroke-width="4"/>',
       "quest and achievement row, completed")
    ui("TabOn", 200, 70, f'<rect x="2" y="2" width="196" height="66" rx="20" fill="#ff7043" {S(4)}/>', "selected tab")
    ui("TabOff", 200, 70, f'<rect x="2" y="2" width="196" height="66" rx="20" fill="#bcaaa4" {S(3)}/>', "tab")
    ui("InputBox", 400, 80, f'<rect x="2" y="2" width="396" height="76" rx="14" fill="#ffffff" {S(4)}/>', "text input box")
