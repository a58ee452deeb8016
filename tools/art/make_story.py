#!/usr/bin/env python3
"""Writes the story's comic panels and speech bubbles (content/sprites/story/). Run from the
repository's root; the output is committed."""
import random

OUT = 'content/sprites/story/'
W, H = 380, 285
INK = '#2d2330'


def svg(w, h, body, defs=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <defs>{defs}</defs>\n{body}</svg>\n')


def grad(id_, top, bottom):
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/>'
            '</linearGradient>')


def egg(x, y, s=1.0, mood='happy'):
    """A little green dinosaur-egg with eyes, standing with its bottom at (x, y)."""
    rx, ry = 17 * s, 22 * s
    cy = y - ry
    out = [f'  <ellipse cx="{x}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#8fd858" stroke="{INK}" '
           f'stroke-width="2.5"/>',
           f'  <ellipse cx="{x - 6 * s}" cy="{cy - 10 * s}" rx="{5 * s}" ry="{3 * s}" '
           'fill="#ffffff" opacity="0.5"/>',
           f'  <circle cx="{x - 6 * s}" cy="{cy - 3 * s}" r="{4 * s}" fill="#ffffff" '
           f'stroke="{INK}" stroke-width="1.5"/>',
           f'  <circle cx="{x + 6 * s}" cy="{cy - 3 * s}" r="{4 * s}" fill="#ffffff" '
           f'stroke="{INK}" stroke-width="1.5"/>',
           f'  <circle cx="{x - 5 * s}" cy="{cy - 3 * s}" r="{1.8 * s}" fill="{INK}"/>',
           f'  <circle cx="{x + 7 * s}" cy="{cy - 3 * s}" r="{1.8 * s}" fill="{INK}"/>']
    if mood == 'happy':
        out.append(f'  <path d="M{x - 6 * s} {cy + 7 * s} Q{x} {cy + 13 * s} {x + 6 * s} '
                   f'{cy + 7 * s}" fill="none" stroke="{INK}" stroke-width="2" '
                   'stroke-linecap="round"/>')
    else:  # evil grin
        out.append(f'  <path d="M{x - 8 * s} {cy + 6 * s} L{x + 8 * s} {cy + 6 * s} '
                   f'Q{x} {cy + 14 * s} {x - 8 * s} {cy + 6 * s} Z" fill="#ffffff" '
                   f'stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>')
        out.append(f'  <path d="M{x - 10 * s} {cy - 9 * s} L{x - 2 * s} {cy - 6 * s} M{x + 10 * s} '
                   f'{cy - 9 * s} L{x + 2 * s} {cy - 6 * s}" stroke="{INK}" stroke-width="2" '
                   'stroke-linecap="round"/>')
    return '\n'.join(out) + '\n'


def frame(inner, sky=('#9fdcff', '#e6f7ff'), ground='#8fd858', sun=True):
    defs = grad('sky', *sky) + grad('grass', ground, '#4f9e32')
    b = f'  <rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="14" fill="url(#sky)"/>\n'
    if sun:
        b += ('  <circle cx="318" cy="62" r="30" fill="#ffd23f" stroke="#e8a020" '
              'stroke-width="3"/>\n')
    b += (f'  <path d="M4 205 Q95 180 190 200 T376 195 L376 267 Q376 281 362 281 L18 281 '
          f'Q4 281 4 267 Z" fill="url(#grass)"/>\n')
    b += inner
    b += (f'  <rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="14" fill="none" '
          f'stroke="{INK}" stroke-width="6"/>\n')
    return svg(W, H, b, defs)


def tree(x, y):
    return (f'  <rect x="{x - 6}" y="{y - 50}" width="12" height="50" fill="#a9652f" '
            f'stroke="{INK}" stroke-width="2.5"/>\n'
            f'  <circle cx="{x}" cy="{y - 66}" r="28" fill="#6cc04a" stroke="{INK}" '
            'stroke-width="2.5"/>\n')


def crowd(n, seed, mood='evil', y0=215, y1=262, s=(0.8, 1.1)):
    r = random.Random(seed)
    pts = sorted(((r.uniform(30, 350), r.uniform(y0, y1)) for _ in range(n)), key=lambda p: p[1])
    return ''.join(egg(round(x, 1), round(y, 1), round(r.uniform(*s), 2), mood) for x, y in pts)


def cloud(x, y, s=1.0):
    return (f'  <path d="M{x - 60 * s} {y} Q{x - 70 * s} {y - 30 * s} {x - 35 * s} {y - 30 * s} '
            f'Q{x - 25 * s} {y - 55 * s} {x + 5 * s} {y - 45 * s} Q{x + 35 * s} {y - 60 * s} '
            f'{x + 45 * s} {y - 30 * s} Q{x + 75 * s} {y - 25 * s} {x + 60 * s} {y} Z" '
            f'fill="#ffffff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')


def meteor(x, y):
    return (f'  <path d="M{x} {y} L{x - 70} {y - 90} L{x - 40} {y - 100} Z" fill="#ffd23f" '
            'opacity="0.8"/>\n'
            f'  <path d="M{x} {y} L{x - 50} {y - 95} L{x - 25} {y - 98} Z" fill="#ff8a2a"/>\n'
            f'  <circle cx="{x}" cy="{y}" r="22" fill="#8a5a3a" stroke="{INK}" '
            'stroke-width="3"/>\n'
            f'  <circle cx="{x - 6}" cy="{y - 5}" r="5" fill="#6f4125"/>\n'
            f'  <circle cx="{x + 8}" cy="{y + 6}" r="4" fill="#6f4125"/>\n')


def hand(x, y):
    """A big hand held up, palm out, coming down from a cloud."""
    return (f'  <path d="M{x - 26} {y + 40} L{x - 26} {y - 10} Q{x - 26} {y - 18} {x - 19} '
            f'{y - 18} Q{x - 13} {y - 18} {x - 13} {y - 10} L{x - 13} {y - 34} Q{x - 13} '
            f'{y - 42} {x - 6} {y - 42} Q{x + 1} {y - 42} {x + 1} {y - 34} L{x + 1} {y - 38} '
            f'Q{x + 1} {y - 46} {x + 8} {y - 46} Q{x + 15} {y - 46} {x + 15} {y - 38} L{x + 15} '
            f'{y - 30} Q{x + 15} {y - 38} {x + 22} {y - 38} Q{x + 29} {y - 38} {x + 29} {y - 30} '
            f'L{x + 29} {y + 10} Q{x + 40} {y - 4} {x + 46} {y + 4} Q{x + 50} {y + 10} {x + 40} '
            f'{y + 22} L{x + 20} {y + 48} Z" fill="#ffd9b0" stroke="{INK}" stroke-width="3" '
            'stroke-linejoin="round"/>\n')


panels = {
    # One happy little dinosaur in the sun.
    'story1': frame(tree(80, 215) + egg(200, 240, 1.5, 'happy')),
    # A few of them now.
    'story2': frame(tree(320, 212) + egg(130, 238, 1.2, 'evil') + egg(190, 250, 1.2, 'evil')
                    + egg(250, 236, 1.2, 'evil')),
    # The meadow full of them.
    'story3': frame(crowd(22, 3)),
    # From the clouds, the hand that says stop.
    'story4': frame(crowd(10, 4) + cloud(250, 90, 1.3) + hand(250, 120),
                    sky=('#8aa8d8', '#d8e6f6'), sun=False),
    # The sky opens: a burning meteor falls on them.
    'story5': frame(crowd(12, 5, 'evil', 225, 262) + meteor(200, 150),
                    sky=('#ff9a5a', '#ffe0a0'), sun=False),
    # Eggs everywhere under a dark sky: the disasters are ready.
    'story6': frame(crowd(14, 6, 'evil', 222, 262) + cloud(110, 90) + cloud(280, 75, 0.9)
                    + '  <path d="M270 85 L255 125 L270 122 L258 160" fill="none" '
                    'stroke="#ffd23f" stroke-width="6" stroke-linejoin="round" '
                    'stroke-linecap="round"/>\n',
                    sky=('#5a5a8a', '#a8a8c8'), ground='#6fae48', sun=False),
}
bubble = svg(250, 110, f'  <path d="M20 8 L230 8 Q244 8 244 22 L244 74 Q244 88 230 88 '
             f'L80 88 L52 106 L58 88 L20 88 Q6 88 6 74 L6 22 Q6 8 20 8 Z" fill="#fffdf4" '
             f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')
spikes = []
for i in range(16):
    import math
    a = i * math.pi / 8
    r = 112 if i % 2 == 0 else 92
    spikes.append(f'{115 + r * math.cos(a):.1f},{60 + r * 0.5 * math.sin(a):.1f}')
stop = svg(230, 120, f'  <polygon points="{" ".join(spikes)}" fill="#e84a3c" stroke="{INK}" '
           'stroke-width="4" stroke-linejoin="round"/>\n')
panels['bubble'] = bubble
panels['bubbleStop'] = stop
for name, text in panels.items():
    with open(OUT + name + '.svg', 'w', encoding='utf-8') as f:
        f.write(text)

# The tutorial: a pointing hand (tip at the bottom centre) and the hint's board.
TUT = 'content/sprites/tutorial/'
finger = svg(80, 110, (
    '  <path d="M33 104 Q28 104 28 98 L28 56 Q18 52 14 44 Q10 34 18 32 Q24 31 28 38 L28 12 '
    'Q28 4 36 4 Q44 4 44 12 L44 30 Q52 26 58 30 Q66 28 70 36 Q76 38 76 48 L76 62 Q76 80 58 '
    '90 L44 98 Q42 104 36 104 Z" transform="rotate(180 40 55)" fill="#ffd9b0" '
    f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
    '  <path d="M36 104 L44 104" transform="rotate(180 40 55)" stroke="#ffffff" '
    'stroke-width="3" stroke-linecap="round" opacity="0.7"/>\n'
    '  <ellipse cx="40" cy="96" rx="5" ry="4" fill="#ffffff" opacity="0.45"/>\n'))
board = svg(560, 100, (
    '  <rect x="5" y="7" width="550" height="88" rx="20" fill="#2d2330" opacity="0.25"/>\n'
    f'  <rect x="5" y="4" width="550" height="86" rx="20" fill="#fffdf4" stroke="{INK}" '
    'stroke-width="4"/>\n'
    '  <rect x="16" y="12" width="200" height="10" rx="5" fill="#ffffff" opacity="0.8"/>\n'))
for name, text in (('finger', finger), ('hintBoard', board)):
    with open(TUT + name + '.svg', 'w', encoding='utf-8') as f:
        f.write(text)
