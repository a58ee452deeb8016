#!/usr/bin/env python3
"""Writes the HUD, panel and dialog art (content/sprites/ui/) in the style of
content/sprites/README.md: round badges with a dark plum outline, a soft gradient from the
top-left and one highlight; boards of wood; plain shapes only (nanosvg).

    python3 tools/art/ui_sprites.py            # rewrites content/sprites/ui/*.svg
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "sprites", "ui")
INK = "#2d2330"

BADGES = {
    # name: (light, dark) of the badge
    "green": ("#b8ef7a", "#4f9e32"),
    "orange": ("#ffd27a", "#e07a1f"),
    "blue": ("#9fe0ff", "#2f7fc1"),
    "red": ("#ffab8f", "#c8392b"),
    "purple": ("#e0b8ff", "#7a48b8"),
    "gold": ("#fff0a0", "#e0a21c"),
}


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <defs>\n{defs}  </defs>\n{body}</svg>\n')


def radial(id_, light, dark):
    return (f'    <radialGradient id="{id_}" cx="38%" cy="32%" r="72%">\n'
            f'      <stop offset="0%" stop-color="{light}"/>\n'
            f'      <stop offset="100%" stop-color="{dark}"/>\n'
            f'    </radialGradient>\n')


def linear(id_, top, bottom):
    return (f'    <linearGradient id="{id_}" x1="0%" y1="0%" x2="100%" y2="100%">\n'
            f'      <stop offset="0%" stop-color="{top}"/>\n'
            f'      <stop offset="100%" stop-color="{bottom}"/>\n'
            f'    </linearGradient>\n')


def badge(glyph, colour):
    light, dark = BADGES[colour]
    body = (f'  <circle cx="50" cy="52" r="45" fill="{INK}" opacity="0.25"/>\n'
            f'  <circle cx="50" cy="50" r="45" fill="url(#b)" stroke="{INK}" stroke-width="4"/>\n'
            f'  <circle cx="50" cy="50" r="38" fill="none" stroke="#ffffff" stroke-width="2" '
            f'opacity="0.35"/>\n'
            f'  <ellipse cx="44" cy="24" rx="24" ry="9" fill="#ffffff" opacity="0.3"/>\n'
            + glyph)
    return svg(100, 100, body, radial("b", light, dark))


W = f'fill="#ffffff" stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

GLYPHS = {
    "butPause": ("orange", f'  <rect x="33" y="30" width="12" height="40" rx="3" {W}/>\n'
                           f'  <rect x="55" y="30" width="12" height="40" rx="3" {W}/>\n'),
    "butPlay": ("green", f'  <path d="M38 28 L72 50 L38 72 Z" {W}/>\n'),
    "butNext": ("green", f'  <path d="M28 30 L50 50 L28 70 Z" {W}/>\n'
                         f'  <path d="M50 30 L72 50 L50 70 Z" {W}/>\n'),
    "butReset": ("blue",
                 f'  <path d="M70 50 A20 20 0 1 1 62 34" fill="none" stroke="{INK}" '
                 f'stroke-width="13" stroke-linecap="round"/>\n'
                 f'  <path d="M70 50 A20 20 0 1 1 62 34" fill="none" stroke="#ffffff" '
                 f'stroke-width="7" stroke-linecap="round"/>\n'
                 f'  <path d="M54 24 L72 28 L64 44 Z" {W}/>\n'),
    "butMenu": ("purple", f'  <path d="M26 50 L50 28 L74 50 L66 50 L66 72 L34 72 L34 50 Z" {W}/>\n'
                          f'  <rect x="44" y="56" width="12" height="16" fill="{INK}" opacity="0.6"/>\n'),
    "butSelector": ("purple", "".join(
        f'  <rect x="{x}" y="{y}" width="18" height="18" rx="4" {W}/>\n'
        for x in (29, 53) for y in (29, 53))),
    "butShop": ("gold", f'  <circle cx="50" cy="50" r="22" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>\n'
                        f'  <circle cx="50" cy="50" r="15" fill="none" stroke="#e0a21c" stroke-width="3"/>\n'
                        f'  <path d="M50 40 L50 60 M44 45 L56 45 M44 55 L56 55" stroke="{INK}" '
                        f'stroke-width="3" stroke-linecap="round" fill="none"/>\n'),
    "butVideo": ("red", f'  <rect x="24" y="34" width="38" height="32" rx="6" {W}/>\n'
                        f'  <path d="M62 44 L76 36 L76 64 L62 56 Z" {W}/>\n'
                        f'  <path d="M38 42 L50 50 L38 58 Z" fill="#c8392b"/>\n'),
    "butWardrobe": ("blue", f'  <path d="M24 64 L76 64 L70 56 L62 56 L60 34 Q50 26 40 34 L38 56 L30 56 Z" {W}/>\n'
                            f'  <rect x="38" y="48" width="24" height="6" fill="#c8392b"/>\n'),
    "butClose": ("red", f'  <path d="M34 34 L66 66 M66 34 L34 66" stroke="{INK}" stroke-width="14" '
                        f'stroke-linecap="round"/>\n'
                        f'  <path d="M34 34 L66 66 M66 34 L34 66" stroke="#ffffff" stroke-width="8" '
                        f'stroke-linecap="round"/>\n'),
    "butOk": ("green", f'  <path d="M30 52 L44 66 L72 36" fill="none" stroke="{INK}" stroke-width="14" '
                       f'stroke-linecap="round" stroke-linejoin="round"/>\n'
                       f'  <path d="M30 52 L44 66 L72 36" fill="none" stroke="#ffffff" stroke-width="8" '
                       f'stroke-linecap="round" stroke-linejoin="round"/>\n'),
    "butRate": ("gold", f'  <path d="M50 24 L57 41 L75 42 L61 54 L66 72 L50 62 L34 72 L39 54 L25 42 '
                        f'L43 41 Z" {W}/>\n'),
    "butSite": ("blue", f'  <circle cx="50" cy="50" r="22" {W}/>\n'
                        f'  <path d="M28 50 L72 50 M50 28 Q36 50 50 72 M50 28 Q64 50 50 72" '
                        f'fill="none" stroke="{INK}" stroke-width="3"/>\n'),
    "butFacebook": ("blue", f'  <path d="M54 74 L54 54 L62 54 L63 45 L54 45 L54 39 Q54 35 58 35 '
                            f'L63 35 L63 27 L56 27 Q44 27 44 39 L44 45 L37 45 L37 54 L44 54 L44 74 Z" {W}/>\n'),
    "butTwitter": ("blue", f'  <path d="M26 64 Q40 66 48 58 Q36 56 34 48 Q38 48 40 47 Q30 42 30 34 '
                           f'Q34 36 37 36 Q30 28 34 22 Q44 34 56 34 Q56 24 66 24 Q71 24 74 28 '
                           f'L80 26 L76 33 L80 33 L75 38 Q74 62 48 70 Q36 72 26 64 Z" {W}/>\n'),
    "butSettings": ("purple", f'  <circle cx="50" cy="50" r="20" {W} stroke-dasharray="9 6" '
                              f'stroke-width="10"/>\n'
                              f'  <circle cx="50" cy="50" r="16" {W}/>\n'
                              f'  <circle cx="50" cy="50" r="6" fill="{INK}"/>\n'),
}


def pill(colour, body):
    """A wide 240x90 button in a badge's colours: shadow and outlined pill, then `body`."""
    light, dark = BADGES[colour]
    return svg(240, 90, (
        f'  <rect x="6" y="10" width="228" height="76" rx="38" fill="{INK}" opacity="0.25"/>\n'
        f'  <rect x="4" y="4" width="232" height="76" rx="38" fill="url(#b)" stroke="{INK}" stroke-width="4"/>\n'
        + body), radial("b", light, dark))


def board(w, h, top, bottom, grain):
    r = 28
    body = (f'  <rect x="6" y="10" width="{w - 12}" height="{h - 12}" rx="{r}" fill="{INK}" '
            f'opacity="0.3"/>\n'
            f'  <rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="{r}" fill="url(#w)" '
            f'stroke="{INK}" stroke-width="4"/>\n'
            f'  <rect x="18" y="18" width="{w - 36}" height="{h - 40}" rx="{r - 10}" fill="none" '
            f'stroke="#ffffff" stroke-width="2" opacity="0.35"/>\n')
    for i, y in enumerate(range(70, h - 30, 70)):
        x0 = 30 + (i % 2) * 40
        body += (f'  <path d="M{x0} {y} Q{w / 2:.0f} {y + 6} {w - x0} {y}" fill="none" '
                 f'stroke="{grain}" stroke-width="3" stroke-linecap="round" opacity="0.6"/>\n')
    body += f'  <ellipse cx="{w * 0.35:.0f}" cy="24" rx="{w * 0.25:.0f}" ry="7" fill="#ffffff" opacity="0.25"/>\n'
    return svg(w, h, body, linear("w", top, bottom))


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (colour, glyph) in GLYPHS.items():
        write(name, badge(glyph, colour))
    write("panelBoard", board(620, 460, "#f3c47f", "#b8743a", "#a9652f"))
    write("panelDialog", board(640, 320, "#fff6dc", "#e6c991", "#d8b277"))
    # The wide skip button: a green pill with ">>|".
    write("butSkip", pill("green", (
        f'  <ellipse cx="90" cy="20" rx="60" ry="7" fill="#ffffff" opacity="0.3"/>\n'
        f'  <path d="M178 26 L198 42 L178 58 Z M198 26 L218 42 L198 58 Z" {W}/>\n')))
    # The skip button shown while a video is ready: an orange pill; its arrow is a child of its
    # own ("skipArrow"), so the button can hide and show it with its texts.
    write("butSkipAds", pill("orange", (
        f'  <rect x="12" y="12" width="216" height="60" rx="30" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.4"/>\n'
        f'  <ellipse cx="90" cy="20" rx="60" ry="7" fill="#ffffff" opacity="0.35"/>\n')))
    write("skipArrow", svg(60, 44, (
        f'  <path d="M6 6 L28 22 L6 38 Z M30 6 L52 22 L30 38 Z" {W}/>\n'
        f'  <rect x="52" y="6" width="5" height="32" rx="2" fill="#ffffff" stroke="{INK}" stroke-width="2"/>\n')))
    write("coin", svg(60, 60, (
        f'  <circle cx="30" cy="30" r="26" fill="url(#c)" stroke="{INK}" stroke-width="3"/>\n'
        f'  <circle cx="30" cy="30" r="18" fill="none" stroke="#e0a21c" stroke-width="3"/>\n'
        f'  <path d="M30 20 L30 40" stroke="#a86b1c" stroke-width="4" stroke-linecap="round"/>\n'
        f'  <ellipse cx="24" cy="16" rx="10" ry="4" fill="#ffffff" opacity="0.5"/>\n'),
        radial("c", "#fff3a8", "#e0a21c")))
    write("star", svg(80, 80, (
        f'  <path d="M40 6 L49 29 L74 30 L54 46 L61 71 L40 57 L19 71 L26 46 L6 30 L31 29 Z" '
        f'fill="url(#s)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
        f'  <path d="M33 22 L40 12 L44 22" fill="none" stroke="#ffffff" stroke-width="3" '
        f'stroke-linecap="round" opacity="0.6"/>\n'), radial("s", "#fff3a8", "#f0a21c")))
    write("crown", svg(80, 70, (
        f'  <path d="M8 22 L24 40 L40 10 L56 40 L72 22 L66 60 L14 60 Z" fill="url(#s)" '
        f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
        f'  <rect x="14" y="52" width="52" height="10" rx="3" fill="#e0a21c" stroke="{INK}" stroke-width="3"/>\n'
        f'  <circle cx="40" cy="44" r="5" fill="#c8392b" stroke="{INK}" stroke-width="2"/>\n'),
        radial("s", "#fff3a8", "#f0a21c")))
    write("ribbon", svg(520, 120, (
        f'  <path d="M6 40 L60 40 L60 110 L36 92 L6 110 Z M514 40 L460 40 L460 110 L484 92 L514 110 Z" '
        f'fill="#a8291f" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
        f'  <path d="M40 16 Q260 -4 480 16 L480 92 Q260 72 40 92 Z" fill="url(#r)" stroke="{INK}" '
        f'stroke-width="4" stroke-linejoin="round"/>\n'
        f'  <path d="M70 26 Q260 10 450 26" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.4"/>\n'),
        linear("r", "#ff8a6b", "#c8392b")))
    write("clock", svg(100, 100, (
        f'  <circle cx="50" cy="50" r="40" fill="url(#c)" stroke="{INK}" stroke-width="4"/>\n'
        f'  <path d="M50 50 L50 26 M50 50 L66 58" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>\n'
        f'  <circle cx="50" cy="50" r="5" fill="{INK}"/>\n'),
        radial("c", "#ffffff", "#c3c3cb")))
    # The maker's mark: a cracked evil egg on a heap of planks.
    write("logo", svg(400, 300, (
        f'  <path d="M60 260 L340 260 L320 230 L80 230 Z" fill="#d58f48" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
        f'  <rect x="90" y="200" width="220" height="30" rx="4" fill="#eab36c" stroke="{INK}" stroke-width="4" transform="rotate(-6 200 215)"/>\n'
        f'  <ellipse cx="200" cy="120" rx="70" ry="90" fill="url(#e)" stroke="{INK}" stroke-width="4"/>\n'
        f'  <path d="M150 90 L175 105 M250 90 L225 105" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>\n'
        f'  <circle cx="172" cy="118" r="9" fill="{INK}"/>\n  <circle cx="228" cy="118" r="9" fill="{INK}"/>\n'
        f'  <path d="M170 160 Q200 145 230 160" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>\n'
        f'  <path d="M200 30 L190 55 L210 70 L196 92" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'),
        radial("e", "#fffdf4", "#d8c397")))


if __name__ == "__main__":
    main()
