#!/usr/bin/env python3
"""Writes the ground pieces' art (content/sprites/ground/) in the four looks of the level
backgrounds, in the style of content/sprites/README.md: a body with a soft gradient and a few
stones, a cap along every top edge with a wavy lower rim and one highlight, a dark plum
outline inset by half its width so the picture fills the canvas as the collider does.

    python3 tools/art/ground.py            # rewrites the pieces it owns, and every template

Every shape is drawn in every look under the name SHAPE + LOOK suffix (no suffix for the
jungle), and its template (content/templates/ground/) gets the collider of the same outline:
a level maker swaps a piece's look by its name alone. A part cut off a piece is made of the
piece's own template, so it keeps the piece's tag, body and picture.

The rock outlines' tile and border strip (content/sprites/rock/) get the three looks
besides the grey one, with their templates (objects/rockOutlineLOOK, objects/rockLineLOOK).

The jungle's groundFlat, groundBlock, groundSlope and groundValley and the grey rock were drawn
first, by hand; they are kept as they are and this script leaves them alone.
"""
import json
import math
import os
import random

CONTENT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
OUT = os.path.join(CONTENT, "sprites", "ground")
TEMPLATES = os.path.join(CONTENT, "templates", "ground")
INK = "#2d2330"
HALF = 1.5  # half the outline's width
CAP = 16  # depth of the cap below a top edge, before its waves

# Shapes in px, y down, the canvas's corners at (0, 0) and (w, h). `box` pieces have a box
# collider and round corners; the others are polygons, their collider the same points.
SHAPES = {
    "groundFlat": dict(w=400, h=100, box=True),
    "groundBlock": dict(w=200, h=200, box=True),
    "groundSlope": dict(w=200, h=100, pts=[(0, 100), (200, 100), (200, 0)]),
    "groundValley": dict(w=400, h=200, pts=[(0, 200), (400, 200), (400, 0), (300, 0),
                                            (300, 100), (100, 100), (100, 0), (0, 0)]),
    # A tread 1 high on the left, the step up to 2 on the right.
    "groundStep": dict(w=400, h=200, pts=[(0, 200), (400, 200), (400, 0), (200, 0),
                                          (200, 100), (0, 100)]),
    "groundPillar": dict(w=100, h=300, box=True),
    # Walls 0.5 wide and 2 high round a floor 0.5 thick: a dish 3 wide and 1.5 deep.
    "groundBasin": dict(w=400, h=200, pts=[(0, 200), (400, 200), (400, 0), (350, 0),
                                           (350, 150), (50, 150), (50, 0), (0, 0)]),
}
HAND_DRAWN = {"groundFlat", "groundBlock", "groundSlope", "groundValley"}

# The looks, by the background they stand before (content/sprites/README.md).
LOOKS = {
    # levelFon1: sunny jungle meadow. Grass on soil.
    "": dict(body=("#a86b3c", "#6f4125"), cap=("#8fd858", "#4f9e32"), shine="#c4f08c",
             stones=("#8a5630", "#7b4a2a", "#b98252"), shadow="#5a331c", rim="scallop"),
    # levelFon2: desert canyon at sunset. Pale sand on banded red sandstone.
    "Desert": dict(body=("#dc8a52", "#9c4f2a"), cap=("#fbe2a6", "#e8b064"), shine="#fff4d2",
                   stones=("#b9653a", "#c4723f", "#eaa56e"), shadow="#7a3b1e", rim="dune",
                   bands="#c0683a"),
    # levelFon3: snowy mountains. Snow on cold slate, icicles under the snow.
    "Snow": dict(body=("#9aa7c2", "#5c6684"), cap=("#ffffff", "#d6e6f6"), shine="#ffffff",
                 stones=("#7c88a6", "#6c7795", "#c3cde2"), shadow="#3f4863", rim="drift",
                 icicles="#e4f3ff", rimline="#a9c1de", depth=20),
    # levelFon4: dusk, purple hills and fireflies. Blue-green turf on plum earth, glow-worms.
    "Dusk": dict(body=("#9a5f78", "#552d48"), cap=("#6cc0a0", "#2f7a68"), shine="#b4f0d4",
                 stones=("#7a4460", "#6a3a56", "#b6849c"), shadow="#33182c", rim="scallop",
                 glow=("#fff27a", "#fff7d0")),
}


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def area(pts):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1])) / 2


def inward(a, b, sign):
    """Unit normal of edge a->b pointing into the polygon (sign = winding)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy)
    return (-dy / n * sign, dx / n * sign)


def meet(p, d, q, e):
    """Where line p + s d meets line q + t e."""
    den = d[0] * e[1] - d[1] * e[0]
    if abs(den) < 1e-9:
        return q
    s = ((q[0] - p[0]) * e[1] - (q[1] - p[1]) * e[0]) / den
    return (p[0] + s * d[0], p[1] + s * d[1])


def offset(pts, d):
    """The polygon moved inwards by d: each corner where its two moved edges meet."""
    sign = 1 if area(pts) > 0 else -1
    out = []
    n = len(pts)
    for i in range(n):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
        n1, n2 = inward(a, b, sign), inward(b, c, sign)
        p1 = (a[0] + n1[0] * d, a[1] + n1[1] * d)
        p2 = (b[0] + n2[0] * d, b[1] + n2[1] * d)
        out.append(meet(p1, (b[0] - a[0], b[1] - a[1]), p2, (c[0] - b[0], c[1] - b[1])))
    return out


def inside(pts, x, y):
    hit = False
    for a, b in zip(pts, pts[1:] + pts[:1]):
        if (a[1] > y) != (b[1] > y):
            if x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]):
                hit = not hit
    return hit


def seg_dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def edge_dist(pts, p):
    return min(seg_dist(p, a, b) for a, b in zip(pts, pts[1:] + pts[:1]))


def convex_at(pts, i, sign):
    a, b, c = pts[i - 1], pts[i], pts[(i + 1) % len(pts)]
    cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
    return cross * sign > 0


def tops(pts):
    """Edges whose outside faces up (y down: the inward normal points down), as index pairs."""
    sign = 1 if area(pts) > 0 else -1
    out = []
    for i in range(len(pts)):
        a, b = pts[i], pts[(i + 1) % len(pts)]
        n = inward(a, b, sign)
        if n[1] > 0.3:
            out.append(i)
    return out


def cap_band(pts, i, depth, look, rnd):
    """The cap under top edge i: the edge, its ends down the neighbouring edges (or straight
    in where the corner is hollow), and a wavy lower rim. Returns the path and the rim."""
    sign = 1 if area(pts) > 0 else -1
    n = len(pts)
    a, b = pts[i], pts[(i + 1) % n]
    nrm = inward(a, b, sign)
    d = (b[0] - a[0], b[1] - a[1])
    lo_a = (a[0] + nrm[0] * depth, a[1] + nrm[1] * depth)
    # Ends: along the neighbouring edge where the corner is convex.
    prev = pts[i - 1]
    nxt = pts[(i + 2) % n]
    if convex_at(pts, i, sign):
        ea = meet(lo_a, d, a, (a[0] - prev[0], a[1] - prev[1]))
    else:
        ea = lo_a
    if convex_at(pts, (i + 1) % n, sign):
        eb = meet(lo_a, d, b, (nxt[0] - b[0], nxt[1] - b[1]))
    else:
        eb = (b[0] + nrm[0] * depth, b[1] + nrm[1] * depth)
    # The rim, from eb back to ea, in waves of about 20 px.
    length = math.hypot(eb[0] - ea[0], eb[1] - ea[1])
    waves = max(1, round(length / 20))
    path = [f"M{f(a[0])} {f(a[1])}", f"L{f(b[0])} {f(b[1])}", f"L{f(eb[0])} {f(eb[1])}"]
    rim = []  # the rim's waves: (start, control, end)
    kind = look["rim"]
    for k in range(waves):
        t0, t1 = k / waves, (k + 1) / waves
        p1 = (eb[0] + (ea[0] - eb[0]) * t1, eb[1] + (ea[1] - eb[1]) * t1)
        tm = (t0 + t1) / 2
        mid = (eb[0] + (ea[0] - eb[0]) * tm, eb[1] + (ea[1] - eb[1]) * tm)
        if kind == "scallop":  # grass: tufts hanging down, every other one shallow
            bulge = 8 if k % 2 == 0 else -2.4
        elif kind == "dune":  # sand: long low swells
            bulge = 5 * math.sin(k * 1.7 + 0.5) + 1
        else:  # snow: lumpy drifts, some deep
            bulge = rnd.choice((4, 7, 10, 5))
        ctrl = (mid[0] + nrm[0] * bulge, mid[1] + nrm[1] * bulge)
        p0 = (eb[0] + (ea[0] - eb[0]) * t0, eb[1] + (ea[1] - eb[1]) * t0)
        path.append(f"Q{f(ctrl[0])} {f(ctrl[1])} {f(p1[0])} {f(p1[1])}")
        rim.append((p0, ctrl, p1))
    path.append("Z")
    return " ".join(path), rim, nrm


def scatter(rnd, body, avoid, count, rmax, clear):
    """Spots inside the body, clear of its edges and of the caps' rims."""
    xs = [p[0] for p in body]
    ys = [p[1] for p in body]
    out = []
    tries = 0
    while len(out) < count and tries < 4000:
        tries += 1
        x = rnd.uniform(min(xs), max(xs))
        y = rnd.uniform(min(ys), max(ys))
        r = rnd.uniform(rmax * 0.55, rmax)
        if not inside(body, x, y) or edge_dist(body, (x, y)) < r + 7:
            continue
        if any(seg_dist((x, y), a, b) < clear + r for a, b in avoid):
            continue
        if any(math.hypot(x - ox, y - oy) < r + orr + 3 for ox, oy, orr in out):
            continue
        out.append((x, y, r))
    return out


def bands(pts, body, avoid, colour, rnd):
    """Sandstone layers: gentle wavy strokes across the body, stopped short of its edges."""
    ys = [p[1] for p in body]
    out = []
    y = min(ys) + CAP + 22
    while y < max(ys) - 12:
        xs = []
        for a, b in zip(body, body[1:] + body[:1]):
            if (a[1] > y) != (b[1] > y):
                xs.append(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
        xs.sort()
        for x0, x1 in zip(xs[::2], xs[1::2]):
            x0, x1 = x0 + 9, x1 - 9
            # Keep clear of the caps: walk in from both ends until off every cap.
            while x0 < x1 and any(seg_dist((x0, y), a, b) < CAP + 12 for a, b in avoid):
                x0 += 4
            while x1 > x0 and any(seg_dist((x1, y), a, b) < CAP + 12 for a, b in avoid):
                x1 -= 4
            if x1 - x0 < 24:
                continue
            steps = max(1, round((x1 - x0) / 60))
            d = [f"M{f(x0)} {f(y)}"]
            for k in range(steps):
                xa = x0 + (x1 - x0) * (k + 0.5) / steps
                xb = x0 + (x1 - x0) * (k + 1) / steps
                d.append(f"Q{f(xa)} {f(y + (3 if k % 2 else -3))} {f(xb)} {f(y)}")
            out.append(f'  <path d="{" ".join(d)}" fill="none" stroke="{colour}" '
                       f'stroke-width="{rnd.choice((4, 5, 6))}" stroke-linecap="round" '
                       f'opacity="0.55"/>')
        y += rnd.uniform(26, 34)
    return out


def gradient(id_, top, bottom):
    return (f'    <linearGradient id="{id_}" x1="0%" y1="0%" x2="0%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="{top}"/>\n'
            f'      <stop offset="100%" stop-color="{bottom}"/>\n'
            f'    </linearGradient>\n')


def draw(name, shape, suffix, look):
    w, h = shape["w"], shape["h"]
    rnd = random.Random(f"{name}{suffix}")
    if shape.get("box"):
        raw = [(0, h), (w, h), (w, 0), (0, 0)]
    else:
        raw = shape["pts"]
    body = offset(raw, HALF)
    pd = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in body) + " Z"
    lines = []
    if shape.get("box"):
        body_el = (f'<rect x="{f(HALF)}" y="{f(HALF)}" width="{f(w - 2 * HALF)}" '
                   f'height="{f(h - 2 * HALF)}" rx="6"')
        lines.append(f'  {body_el} fill="url(#soil)"/>')
    else:
        lines.append(f'  <path d="{pd}" fill="url(#soil)"/>')
    top_edges = [(body[i], body[(i + 1) % len(body)]) for i in tops(body)]

    if "bands" in look:
        lines += bands(raw, body, top_edges, look["bands"], rnd)
    area_px = abs(area(body))
    # Stones keep clear of the caps, their waves and icicles.
    clear = look.get("depth", CAP) + 14 + (10 if "icicles" in look else 0)
    for x, y, r in scatter(rnd, body, top_edges, max(4, int(area_px / 2600)), 6.5, clear):
        lines.append(f'  <ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r)}" ry="{f(r * 0.68)}" '
                     f'fill="{rnd.choice(look["stones"])}"/>')
    if "glow" in look:
        halo, core = look["glow"]
        for x, y, r in scatter(rnd, body, top_edges, max(2, int(area_px / 9000)), 7, clear):
            lines.append(f'  <circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{halo}" '
                         f'opacity="0.35"/>')
            lines.append(f'  <circle cx="{f(x)}" cy="{f(y)}" r="2.2" fill="{core}"/>')
    # A shadow line along the bottom.
    for a, b in zip(body, body[1:] + body[:1]):
        if abs(a[1] - b[1]) < 1e-6 and a[1] > h - 5:
            x0, x1 = sorted((a[0], b[0]))
            lines.append(f'  <path d="M{f(x0 + 6.5)} {f(a[1] - 6.5)} L{f(x1 - 6.5)} '
                         f'{f(a[1] - 6.5)}" stroke="{look["shadow"]}" stroke-width="3" '
                         f'stroke-linecap="round" opacity="0.5"/>')
    for i in tops(body):
        path, rim, nrm = cap_band(body, i, look.get("depth", CAP), look, rnd)
        lines.append(f'  <path d="{path}" fill="url(#cap)"/>')
        if "rimline" in look:  # the snow's blue shade under its rim
            d = f"M{f(rim[0][0][0])} {f(rim[0][0][1])} " + " ".join(
                f"Q{f(c[0])} {f(c[1])} {f(e[0])} {f(e[1])}" for _, c, e in rim)
            lines.append(f'  <path d="{d}" fill="none" stroke="{look["rimline"]}" '
                         f'stroke-width="2" stroke-linecap="round" opacity="0.8"/>')
        if "icicles" in look:
            for k, (p0, c, p1) in enumerate(rim):
                if k == 0 or k == len(rim) - 1 or rnd.random() < 0.45:
                    continue
                # From the lowest point of the wave.
                x = 0.25 * p0[0] + 0.5 * c[0] + 0.25 * p1[0]
                y = 0.25 * p0[1] + 0.5 * c[1] + 0.25 * p1[1]
                ln = rnd.uniform(6, 11)
                tip = (x + nrm[0] * ln, y + nrm[1] * ln)
                if not inside(body, tip[0], tip[1]) or edge_dist(body, tip) < 4:
                    continue
                px, py = -nrm[1] * 3, nrm[0] * 3
                lines.append(f'  <path d="M{f(x - px)} {f(y - py)} L{f(tip[0])} {f(tip[1])} '
                             f'L{f(x + px)} {f(y + py)} Z" fill="{look["icicles"]}" '
                             f'stroke="{look["rimline"]}" stroke-width="1" '
                             f'stroke-linejoin="round"/>')
        # The highlight, just under the top edge, short of its ends.
        a, b = body[i], body[(i + 1) % len(body)]
        ln = math.hypot(b[0] - a[0], b[1] - a[1])
        ux, uy = (b[0] - a[0]) / ln, (b[1] - a[1]) / ln
        cut = 6.5 if abs(uy) < 0.1 else 14
        if ln > 2 * cut + 6:
            p = (a[0] + ux * cut + nrm[0] * 4.5, a[1] + uy * cut + nrm[1] * 4.5)
            q = (b[0] - ux * cut + nrm[0] * 4.5, b[1] - uy * cut + nrm[1] * 4.5)
            lines.append(f'  <path d="M{f(p[0])} {f(p[1])} L{f(q[0])} {f(q[1])}" '
                         f'stroke="{look["shine"]}" stroke-width="3" stroke-linecap="round"/>')
    if shape.get("box"):
        lines.append(f'  {body_el} fill="none" stroke="{INK}" stroke-width="3"/>')
    else:
        lines.append(f'  <path d="{pd}" fill="none" stroke="{INK}" stroke-width="3" '
                     f'stroke-linejoin="round"/>')
    defs = gradient("soil", *look["body"]) + gradient("cap", *look["cap"])
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <defs>\n{defs}  </defs>\n' + "\n".join(lines)
            + "\n</svg>\n")


# The rock outlines' tile and border strip, in the three looks the hand-drawn grey rock
# (rock/rockFill, rock/rockLine) lacks: base, cobbles, their lit rims, cracks; the border's
# lip and its dashes.
ROCKS = {
    "Desert": dict(base="#b86b40", cobbles=("#c47a4c", "#a85e36", "#d08a58"), rim="#f2c08e",
                   crack="#8a4a28", lip="#f2c48e", dash="#ffe6c2"),
    "Snow": dict(base="#7c86a0", cobbles=("#8892ac", "#6c7690", "#98a2ba"), rim="#e8f0fa",
                 crack="#545d78", lip="#f4f9ff", dash="#c9dbef", flakes="#ffffff"),
    "Dusk": dict(base="#8a5470", cobbles=("#9a6280", "#784660", "#a8708e"), rim="#e0b4cc",
                 crack="#55304a", lip="#8fd0b2", dash="#c6f0dc"),
}
ROCK_TILE = 256


def rock_fill(suffix, rock):
    """A seamless tile: what crosses an edge is drawn again on the far side."""
    rnd = random.Random("rock" + suffix)
    t = ROCK_TILE
    out = [f'  <rect x="0" y="0" width="{t}" height="{t}" fill="{rock["base"]}"/>']
    cobbles = []
    while len(cobbles) < 18:
        x, y = rnd.uniform(0, t), rnd.uniform(0, t)
        rx = rnd.uniform(11, 21)
        if all(math.hypot(min(abs(x - a), t - abs(x - a)), min(abs(y - b), t - abs(y - b)))
               > rx + r + 4 for a, b, r in cobbles):
            cobbles.append((x, y, rx))
    for x, y, rx in cobbles:
        ry = rx * rnd.uniform(0.62, 0.74)
        colour = rnd.choice(rock["cobbles"])
        for dx in (-t, 0, t):
            for dy in (-t, 0, t):
                cx, cy = x + dx, y + dy
                if cx + rx < 0 or cx - rx > t or cy + ry < 0 or cy - ry > t:
                    continue
                out.append(f'  <ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
                           f'fill="{colour}"/>')
                out.append(f'  <path d="M{f(cx - rx * 0.6)} {f(cy - ry * 0.35)} Q{f(cx)} '
                           f'{f(cy - ry * 0.95)} {f(cx + rx * 0.5)} {f(cy - ry * 0.5)}" '
                           f'fill="none" stroke="{rock["rim"]}" stroke-width="2" '
                           f'stroke-linecap="round" opacity="0.7"/>')
    for _ in range(5):
        x, y = rnd.uniform(30, t - 60), rnd.uniform(30, t - 60)
        pts = [(x, y)]
        for _ in range(3):
            x, y = x + rnd.uniform(6, 16), y + rnd.uniform(6, 16)
            pts.append((x, y))
        out.append(f'  <path d="M' + " L".join(f"{f(a)} {f(b)}" for a, b in pts) +
                   f'" fill="none" stroke="{rock["crack"]}" stroke-width="2.5" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>')
    if "flakes" in rock:  # a dusting of snow in the hollows
        for _ in range(14):
            x, y = rnd.uniform(6, t - 6), rnd.uniform(6, t - 6)
            out.append(f'  <circle cx="{f(x)}" cy="{f(y)}" r="{f(rnd.uniform(1.5, 3))}" '
                       f'fill="{rock["flakes"]}" opacity="0.8"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{t}" height="{t}" '
            f'viewBox="0 0 {t} {t}">\n' + "\n".join(out) + "\n</svg>\n")


def rock_line(rock):
    """The border strip, as rock/rockLine: a scalloped dark band, the lip at y 7."""
    waves = " ".join(f"Q{x + 8} 1 {x + 16} 4" for x in range(0, 256, 16))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="16" '
            'viewBox="0 0 256 16">\n'
            f'  <path d="M0 4 {waves} L256 16 L0 16 Z" fill="{INK}"/>\n'
            f'  <path d="M0 7 L256 7" stroke="{rock["lip"]}" stroke-width="3"/>\n'
            f'  <path d="M0 7 L256 7" stroke="{rock["dash"]}" stroke-width="1" '
            'stroke-dasharray="10 6"/>\n</svg>\n')


def rock_templates(suffix):
    """objects/rockOutline and objects/rockLine with this look's tile and strip."""
    with open(os.path.join(CONTENT, "templates", "objects", "rockOutline.json")) as src:
        outline = json.load(src)
    with open(os.path.join(CONTENT, "templates", "objects", "rockLine.json")) as src:
        line = json.load(src)
    outline["name"] += suffix
    for c in outline["components"]:
        if c["type"] == "TestMesh":
            c["fields"]["mat"] = f"rock/rockFill{suffix}"
    line["name"] += suffix
    for c in line["components"]:
        if c["type"] == "LineRenderer":
            c["fields"]["texture"] = f"rock/rockLine{suffix}"
    return outline, line


def num(v):
    return int(v) if float(v).is_integer() else round(v, 4)


def template(name, shape):
    """The piece's template: static body, collider on the picture's outline (world units,
    y up, the canvas's centre at the origin), and itself as the template of its cut parts."""
    w, h = shape["w"], shape["h"]
    if shape.get("box"):
        collider = {"type": "BoxCollider2D",
                    "fields": {"size": [num(w / 100), num(h / 100)], "friction": 0.6}}
    else:
        pts = [[num(x / 100 - w / 200), num(h / 200 - y / 100)] for x, y in shape["pts"]]
        collider = {"type": "PolygonCollider2D", "fields": {"points": pts, "friction": 0.6}}
    return {
        "name": name,
        "tag": "ground",
        "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": f"ground/{name}", "sortingOrder": 0}},
            {"type": "Rigidbody2D", "fields": {"bodyType": 2}},
            collider,
            {"type": "ClassGround", "fields": {"ground": f"ground/{name}"}},
        ],
    }


def main():
    for name, shape in SHAPES.items():
        for suffix, look in LOOKS.items():
            if not (not suffix and name in HAND_DRAWN):
                with open(os.path.join(OUT, f"{name}{suffix}.svg"), "w") as out:
                    out.write(draw(name, shape, suffix, look))
            with open(os.path.join(TEMPLATES, f"{name}{suffix}.json"), "w") as out:
                out.write(json.dumps(template(name + suffix, shape), indent=2,
                                     ensure_ascii=False) + "\n")
    for suffix, rock in ROCKS.items():
        with open(os.path.join(CONTENT, "sprites", "rock", f"rockFill{suffix}.svg"), "w") as out:
            out.write(rock_fill(suffix, rock))
        with open(os.path.join(CONTENT, "sprites", "rock", f"rockLine{suffix}.svg"), "w") as out:
            out.write(rock_line(rock))
        for t in rock_templates(suffix):
            with open(os.path.join(CONTENT, "templates", "objects", t["name"] + ".json"),
                      "w") as out:
                out.write(json.dumps(t, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
