"""Promotion feeds of the local content server: version files, lists and PNG icons of the three
promotion lists (home side panel, bundle, pre-home grid) at the server's root, and hostile sets
under "hostile/<case>/" that the app must refuse. Python standard library only.

    versionInfo/<feed>.txt      the list's version number
    xmlForThumbs/<feed>.xml     the list (download/list, functions/Img, section/set/subset)
    promo-icons/<name>.png      an icon, drawn here (a round badge in the app's palette)
    promo-page.html             the page of the home list's "html" entry: a store link, a
                                "back" link and an "asin=" link
    hostile/<case>/...          the same paths, broken on purpose (see HOSTILE)

Icon addresses in the lists point at the server's own port; every click link is an https
address on an example host.
"""
import functools
import struct
import zlib

HOME_FEEDS = ("nightglade-NewMoreapps_Android", "nightglade-bottombar_Android",
              "nightglade-bottombar-native-iOS", "amazon-home")
BUNDLE_FEED = "nightglade-TDapps_iOS"
PREHOME_FEEDS = ("Nightglade-pipwagonstyle_Android", "Nightglade-pipwagonstyle_iOS")
VERSION = b"3\n"

PALETTE = [(0xF4, 0xA2, 0x61), (0xE7, 0x6F, 0x51), (0x8A, 0xB1, 0x7D), (0x2A, 0x9D, 0x8F),
           (0x7F, 0xB3, 0xD5), (0xC3, 0x9B, 0xD3), (0x45, 0x7B, 0x9D)]

# (Image, type, scale, click link, store id, Name): the home list, six entries, one "html".
HOME = [
    ("abcletters.png", "appstore", "0.14", "https://play.example.com/store/apps/details?id=com.example.kids.abcletters", "", "ABC Letters"),
    ("moreapps.png", "html", "0.14", "PAGE", "", "Plus Bundle"),
    ("coloringbook.png", "appstore", "0.14", "https://play.example.com/store/apps/details?id=com.example.kids.coloringbook", "", "Coloring Book"),
    ("puzzletime.png", "appstore", "0.14", "https://play.example.com/store/apps/details?id=com.example.kids.puzzletime", "", "Puzzle Time"),
    ("numberfun.png", "appstore", "0.14", "https://play.example.com/store/apps/details?id=com.example.kids.numberfun", "", "Number Fun"),
    ("rhymetime.png", "appstore", "0.14", "https://play.example.com/store/apps/details?id=com.example.kids.rhymetime", "", "Rhyme Time"),
]
# The bundle list: two store entries with ids, one without.
BUNDLE = [
    ("abcletters.png", "appstore", "0.16", "https://apps.example.com/app/id1500000102", "1500000102", "ABC Letters"),
    ("coloringbook.png", "appstore", "0.16", "https://apps.example.com/app/id1500000103", "1500000103", "Coloring Book"),
    ("farmfriends.png", "appstore", "0.16", "https://apps.example.com/app/id1500000108", "", "FarmFriends"),
]
# The pre-home grid: four entries.
PREHOME = [
    ("abcletters.png", "appstore", "0.14", "https://play.example.com/store/apps/details?id=com.example.kids.abcletters", "", "ABC Letters"),
    ("coloringbook.png", "appstore", "0.14", "https://play.example.com/store/apps/details?id=com.example.kids.coloringbook", "", "Coloring Book"),
    ("puzzletime.png", "appstore", "0.14", "https://play.example.com/store/apps/details?id=com.example.kids.puzzletime", "", "Puzzle Time"),
    ("numberfun.png", "appstore", "0.14", "https://play.example.com/store/apps/details?id=com.example.kids.numberfun", "", "Number Fun"),
]

HOSTILE = {
    "traversal": "an Image name that climbs out of the feed's folder",
    "absolute": "an Image name that is an absolute path",
    "listname": "an Image named like the list file itself",
    "fileicon": "an icon address with the file: scheme",
    "dataicon": "an icon address with the data: scheme",
    "dtd": "a list with a DOCTYPE and an entity",
    "oversized": "a list far beyond the size cap",
    "mismatch": "three list entries and two Img entries",
    "notxml": "a list that is not XML",
    "icon404": "an icon that answers 404 half-way through the list",
    "status500": "a version file that answers 500",
}


def png(width, height, pixel):
    """A PNG file of RGBA pixels given by pixel(x, y)."""
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


KNOWN_ICONS = ["abcletters.png", "coloringbook.png", "puzzletime.png", "numberfun.png",
               "rhymetime.png", "moreapps.png", "farmfriends.png"]


@functools.lru_cache(maxsize=64)
def icon(name, size=192):
    """A round glossy badge in the app's palette with a smiling face, a white rim and smooth
    (supersampled) edges; its colour is picked from the name. Kept once drawn: drawing one takes
    long enough in Python to hold up a feed on a busy machine."""
    index = KNOWN_ICONS.index(name) if name in KNOWN_ICONS else sum(name.encode())
    base = PALETTE[index % len(PALETTE)]
    c = size / 2
    rim = size * 0.05
    ink = (59, 47, 69)

    def colour_at(x, y):
        """The colour at a point, or None outside the badge."""
        d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
        if d > c:
            return None
        if d > c - rim:
            return (255, 255, 255)
        ex, ey, er = size * 0.14, c - size * 0.08, size * 0.06
        for sx in (-1, 1):
            if ((x - c - sx * ex) ** 2 + (y - ey) ** 2) ** 0.5 < er:
                return ink
        sd = ((x - c) ** 2 + (y - (c - size * 0.02)) ** 2) ** 0.5
        if y > c + size * 0.06 and abs(sd - size * 0.2) < size * 0.028:
            return ink
        # light from the upper left, darker towards the bottom
        hl = max(0.0, 1 - (((x - c * 0.7) ** 2 + (y - c * 0.6) ** 2) ** 0.5) / (c * 0.9))
        shade = 1 - 0.22 * (y / size)
        return tuple(min(255, int(v * shade + (255 - v * shade) * 0.35 * hl)) for v in base)

    samples = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))

    def pixel(x, y):
        # Only pixels on the badge's edge are supersampled; the rest are drawn at their centre.
        d = ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2) ** 0.5
        if d < c - 1.5:
            return (*colour_at(x + 0.5, y + 0.5), 255)
        got = [colour_at(x + dx, y + dy) for dx, dy in samples]
        inside = [g for g in got if g is not None]
        if not inside:
            return (0, 0, 0, 0)
        rgb = [round(sum(g[k] for g in inside) / len(inside)) for k in range(3)]
        return (*rgb, round(255 * len(inside) / len(samples)))

    return png(size, size, pixel)


def prepare():
    """Draws every listed icon before the server answers, so no feed waits for a drawing."""
    for entries in (HOME, BUNDLE, PREHOME):
        for e in entries:
            icon(e[0])


def list_xml(base, entries, page_url):
    lists = "".join(f"    <list>{base}promo-icons/{e[0]}</list>\n" for e in entries)
    imgs = "".join(
        f'    <Img Image="{e[0]}" type="{e[1]}" scale="{e[2]}" autoplay="false" '
        f'ImageClicklink="{page_url if e[3] == "PAGE" else e[3]}" id="{e[4]}" Name="{e[5]}"/>\n'
        for e in entries)
    return (f'<?xml version="1.0" encoding="utf-8"?>\n<data>\n  <download>\n{lists}  </download>\n'
            f"  <functions>\n{imgs}  </functions>\n"
            '  <section>\n    <set><subset>apps,games</subset></set>\n  </section>\n</data>\n').encode()


def entries_for(feed):
    if feed in HOME_FEEDS:
        return HOME
    if feed == BUNDLE_FEED:
        return BUNDLE
    if feed in PREHOME_FEEDS:
        return PREHOME
    return None


PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>More apps</title></head>
<body style="font-family: sans-serif; text-align: center">
<h1>More apps for little readers</h1>
<p><a href="https://127.example.com/play.example.com/store/apps/details?id=com.example.kids.abcletters">ABC Letters</a></p>
<p><a href="https://127.example.com/amazon.example.com/gp/mas/dl/android?asin=B0EXAMP002">on the Amazon store</a></p>
<p><a href="back">back</a></p>
</body></html>
"""


def hostile_answer(case, rel, base):
    entries = [list(e) for e in HOME[:3]]
    if rel.startswith("versionInfo/"):
        if case == "status500":
            return 500, b"server error", "text/plain"
        return 200, VERSION, "text/plain"
    if rel.startswith("promo-icons/"):
        if case == "icon404" and rel.endswith(entries[1][0]):
            return 404, b"not found", "text/plain"
        return 200, icon(rel.rsplit("/", 1)[-1]), "image/png"
    if not rel.startswith("xmlForThumbs/"):
        return 404, b"not found", "text/plain"
    hbase = f"{base}hostile/{case}/"
    if case == "traversal":
        entries[0][0] = "../../escaped.png"
    elif case == "absolute":
        entries[0][0] = "/tmp/escaped.png"
    elif case == "listname":
        entries[0][0] = "DynamicMoreApps.xml"
    elif case == "notxml":
        return 200, b"this is not a list {", "text/xml"
    elif case == "oversized":
        return 200, b"<data>" + b"<!-- padding -->" * 40000 + b"</data>", "text/xml"
    elif case == "dtd":
        body = list_xml(hbase, entries, "").replace(
            b"<data>", b'<!DOCTYPE data [<!ENTITY big "aaaaaaaaaa">]>\n<data>', 1)
        return 200, body, "text/xml"
    body = list_xml(hbase, entries, "")
    if case == "fileicon":
        body = body.replace(f"{hbase}promo-icons/{entries[0][0]}".encode(), b"file:///etc/passwd", 1)
    elif case == "dataicon":
        body = body.replace(f"{hbase}promo-icons/{entries[0][0]}".encode(), b"data:image/png;base64,AAAA", 1)
    elif case == "mismatch":
        first = body.index(b"<Img ")
        end = body.index(b"/>", first) + 3
        body = body[:first] + body[end:]
    return 200, body, "text/xml"


def feed_answer(rel, port):
    """(status, body, content type) for a promotion path, else None."""
    base = f"http://127.0.0.1:{port}/"
    if rel.startswith("hostile/"):
        parts = rel.split("/", 2)
        if len(parts) == 3 and parts[1] in HOSTILE:
            return hostile_answer(parts[1], parts[2], base)
        return 404, b"not found", "text/plain"
    if rel == "promo-page.html":
        return 200, PAGE.encode(), "text/html"
    if rel.startswith("promo-icons/") and rel.endswith(".png"):
        name = rel.rsplit("/", 1)[-1]
        return 200, icon(name), "image/png"
    if rel.startswith("versionInfo/") and rel.endswith(".txt"):
        feed = rel[len("versionInfo/"):-4]
        if feed in HOME_FEEDS + (BUNDLE_FEED,) + PREHOME_FEEDS:
            return 200, VERSION, "text/plain"
        return None
    if rel.startswith("xmlForThumbs/") and rel.endswith(".xml"):
        feed = rel[len("xmlForThumbs/"):-4]
        entries = entries_for(feed)
        if entries is None:
            return None
        return 200, list_xml(base, entries, base + "promo-page.html"), "text/xml"
    return None
