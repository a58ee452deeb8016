#!/usr/bin/env python3
"""Writes the egg costume art and the part strips.

content/sprites/egg/costume/: hat (90 x 70, its bottom edge 0.3 units below the egg's top),
and overlays on the egg's own 70 x 90 canvas for body, eyes, mouth and glasses, five colour
variants per costume. content/clips/egg/part*.json: one strip per part whose frame k is the
picture the egg shows for frame number k (1..40: five per costume, in the game's block order);
an empty path where a costume leaves the part bare.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
SPR = os.path.join(ROOT, 'sprites', 'egg', 'costume')
CLIPS = os.path.join(ROOT, 'clips', 'egg')
OUT = '#2d2330'
# Block order of the frame numbers: offset / 5.
BLOCKS = ['FASHION', 'KING', 'NINJAS', 'PIRATES', 'VIKINGS', 'DEFAULT', 'CHRISMAS', 'WINTER']
VARIANTS = {
    'FASHION': ['#e8577a', '#4fa3e0', '#f0a030', '#7bc96f', '#9b6ad8'],
    'KING': ['#c0303a', '#3a5bc0', '#2f9a55', '#7a3ab0', '#d06a20'],
    'NINJAS': ['#2d2f3a', '#5a2430', '#23404f', '#3b3b3b', '#3a2f5a'],
    'PIRATES': ['#b8302a', '#2a4a8a', '#3b3b3b', '#6a3a1c', '#2f6a3a'],
    'VIKINGS': ['#8a8f9a', '#a8743a', '#6f7c8a', '#9a6a3a', '#b0b0b8'],
    'DEFAULT': ['#ffffff'] * 5,
    'CHRISMAS': ['#d6262e', '#c01f5a', '#e04a1f', '#b81c1c', '#2f8a3f'],
    'WINTER': ['#3d7dd8', '#e0463a', '#f0b020', '#3aa870', '#9a4ad0'],
}


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def write(name, text):
    with open(os.path.join(SPR, name + '.svg'), 'w') as f:
        f.write(text)


def hat(costume, v, c):
    s = f'stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"'
    if costume == 'FASHION':  # a fedora, the band in the variant's colour
        brim = 20 + v * 2
        return (f'<ellipse cx="45" cy="58" rx="{brim + 8}" ry="6" fill="#4a4050" {s}/>\n'
                f'<path d="M27 58 L30 36 Q45 28 60 36 L63 58 Z" fill="#5a5060" {s}/>\n'
                f'<rect x="28.5" y="49" width="33" height="6" fill="{c}"/>\n')
    if costume == 'KING':  # a crown with a gem
        gem = ['#e0303a', '#3ab0e0', '#40c060', '#c050e0', '#ffffff'][v]
        return (f'<path d="M24 62 L22 34 L33 46 L45 28 L57 46 L68 34 L66 62 Z" fill="#ffd23f" {s}/>\n'
                f'<rect x="24" y="54" width="42" height="8" fill="{c}" {s}/>\n'
                f'<circle cx="45" cy="44" r="4" fill="{gem}" stroke="{OUT}" stroke-width="1.5"/>\n'
                f'<circle cx="22" cy="33" r="2.5" fill="#ffd23f" {s}/><circle cx="68" cy="33" r="2.5" fill="#ffd23f" {s}/>\n')
    if costume == 'NINJAS':  # the hood over the crown of the head, knot tails to one side
        side = 1 if v % 2 == 0 else -1
        tx = 45 + side * 26
        return (f'<path d="M24 70 C24 44 36 40 45 40 C54 40 66 44 66 70 Z" fill="{c}" {s}/>\n'
                f'<path d="M{tx} 58 L{tx + side * 16} {52 + v} L{tx + side * 14} {62 + v} Z" fill="{c}" {s}/>\n'
                f'<path d="M{tx} 60 L{tx + side * 12} {66 + v} L{tx + side * 6} {69} Z" fill="{c}" {s}/>\n')
    if costume == 'PIRATES':  # a tricorn with a skull
        return (f'<path d="M10 60 Q45 30 80 60 Q45 52 10 60 Z" fill="{c}" {s}/>\n'
                f'<path d="M24 56 Q26 34 45 32 Q64 34 66 56 Z" fill="{c}" {s}/>\n'
                f'<path d="M12 60 Q45 53 78 60" fill="none" stroke="#ffd23f" stroke-width="2.5"/>\n'
                f'<circle cx="45" cy="44" r="5" fill="#fffdf4" stroke="{OUT}" stroke-width="1.5"/>\n'
                f'<circle cx="43" cy="43.5" r="1.3" fill="{OUT}"/><circle cx="47" cy="43.5" r="1.3" fill="{OUT}"/>\n')
    if costume == 'VIKINGS':  # a helmet with horns
        horn = '#fffdf4' if v != 3 else '#e8d8b0'
        return (f'<path d="M26 50 C14 46 10 34 12 22 C18 34 24 38 32 40 Z" fill="{horn}" {s}/>\n'
                f'<path d="M64 50 C76 46 80 34 78 22 C72 34 66 38 58 40 Z" fill="{horn}" {s}/>\n'
                f'<path d="M23 64 C23 44 34 36 45 36 C56 36 67 44 67 64 Z" fill="{c}" {s}/>\n'
                f'<rect x="22" y="58" width="46" height="7" rx="2" fill="#a9652f" {s}/>\n'
                f'<rect x="42" y="36" width="6" height="24" fill="#5a6a7c" opacity="0.6"/>\n')
    if costume == 'CHRISMAS':  # a Santa hat drooping to the side
        return (f'<path d="M24 60 C26 40 40 30 56 30 C66 30 74 38 76 50 C66 42 60 44 64 60 Z" fill="{c}" {s}/>\n'
                f'<rect x="21" y="55" width="48" height="10" rx="5" fill="#fffdf4" {s}/>\n'
                f'<circle cx="76" cy="52" r="6" fill="#fffdf4" {s}/>\n')
    if costume == 'WINTER':  # a knitted bobble hat
        return (f'<path d="M23 62 C23 42 34 34 45 34 C56 34 67 42 67 62 Z" fill="{c}" {s}/>\n'
                f'<path d="M30 44 L34 52 M40 40 L42 50 M50 40 L48 50 M60 44 L56 52" stroke="#ffffff" stroke-width="2" opacity="0.7"/>\n'
                f'<rect x="22" y="55" width="46" height="9" rx="3" fill="#fffdf4" {s}/>\n'
                f'<circle cx="45" cy="30" r="7" fill="#fffdf4" {s}/>\n')
    return ''


def telo(costume, v, c):
    s = f'stroke="{OUT}" stroke-width="2" stroke-linejoin="round"'
    if costume == 'FASHION':  # bow tie
        return (f'<path d="M35 82 L23 76 L23 88 Z M35 82 L47 76 L47 88 Z" fill="{c}" {s}/>\n'
                f'<circle cx="35" cy="82" r="3" fill="{c}" {s}/>\n')
    if costume == 'KING':  # cape with an ermine collar
        return (f'<path d="M4 66 C10 80 22 88 35 88 C48 88 60 80 66 66 C56 76 46 80 35 80 C24 80 14 76 4 66 Z" fill="{c}" {s}/>\n'
                f'<path d="M10 72 C20 80 50 80 60 72" fill="none" stroke="#fffdf4" stroke-width="4"/>\n')
    if costume == 'NINJAS':  # dark suit from the chin down, the cloth pulled up to the nose
        return (f'<path d="M2 56 C2 75 17 88 35 88 C53 88 68 75 68 56 C56 60 46 58 35 58 C24 58 14 60 2 56 Z" fill="{c}" {s}/>\n'
                f'<path d="M10 66 Q35 72 60 66" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.3"/>\n')
    if costume == 'PIRATES':  # striped shirt
        return (f'<path d="M6 70 C12 82 24 88 35 88 C46 88 58 82 64 70 Z" fill="#fffdf4" {s}/>\n'
                f'<path d="M9 75 L61 75 M14 81 L56 81" stroke="{c}" stroke-width="3.5"/>\n')
    if costume == 'VIKINGS':  # fur collar and braids
        return (f'<path d="M5 74 Q12 70 18 76 Q24 70 30 76 Q36 70 42 76 Q48 70 54 76 Q60 70 65 74 '
                f'C58 84 48 88 35 88 C22 88 12 84 5 74 Z" fill="#a9652f" {s}/>\n'
                f'<path d="M10 44 L8 68 M60 44 L62 68" stroke="#e0b040" stroke-width="5" stroke-linecap="round"/>\n')
    if costume == 'CHRISMAS':  # sweater
        return (f'<path d="M5 70 C12 82 24 88 35 88 C46 88 58 82 65 70 Z" fill="{c}" {s}/>\n'
                f'<path d="M12 77 L17 73 L22 77 L27 73 L32 77 L37 73 L42 77 L47 73 L52 77 L57 73" fill="none" stroke="#fffdf4" stroke-width="2"/>\n')
    if costume == 'WINTER':  # scarf
        return (f'<path d="M6 72 Q35 82 64 72 L64 80 Q35 90 6 80 Z" fill="{c}" {s}/>\n'
                f'<path d="M48 78 L52 90 L60 88 L56 76 Z" fill="{c}" {s}/>\n')
    return ''


def glaza(costume, v, c):
    if costume == 'CHRISMAS':  # rosy cheeks
        return (f'<ellipse cx="14" cy="58" rx="6" ry="4" fill="#ff6a7a" opacity="0.55"/>\n'
                f'<ellipse cx="56" cy="58" rx="6" ry="4" fill="#ff6a7a" opacity="0.55"/>\n')
    if costume == 'WINTER':  # frost on the brows
        return (f'<path d="M12 30 L33 37 M58 30 L37 37" stroke="#eaf6ff" stroke-width="2.5" stroke-linecap="round"/>\n'
                f'<ellipse cx="14" cy="58" rx="5" ry="3.5" fill="#7ab0ff" opacity="0.4"/>\n'
                f'<ellipse cx="56" cy="58" rx="5" ry="3.5" fill="#7ab0ff" opacity="0.4"/>\n')
    return ''


def rot(costume, v, c):
    s = f'stroke="{OUT}" stroke-width="2" stroke-linejoin="round"'
    if costume == 'CHRISMAS':  # Santa's beard below the mouth and a moustache above it
        return (f'<path d="M8 66 C12 86 58 86 62 66 C56 80 14 80 8 66 Z" fill="#fffdf4" {s}/>\n'
                f'<path d="M35 60 C28 54 18 56 16 62 C24 60 30 62 35 62 C40 62 46 60 54 62 C52 56 42 54 35 60 Z" fill="#fffdf4" {s}/>\n')
    if costume == 'WINTER':  # a red cold nose
        return f'<ellipse cx="35" cy="56" rx="4" ry="3" fill="#ff5a4a" {s}/>\n'
    return ''


def ochki(costume, v, c):
    s = f'stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"'
    if costume == 'FASHION':  # thick-rimmed glasses, round or square by variant
        if v % 2 == 0:
            lens = ('<circle cx="24" cy="45" r="10" fill="#bfe8ff" fill-opacity="0.3" stroke="{c}" stroke-width="4"/>'
                    '<circle cx="46" cy="45" r="10" fill="#bfe8ff" fill-opacity="0.3" stroke="{c}" stroke-width="4"/>')
        else:
            lens = ('<rect x="13" y="36" width="21" height="18" rx="3" fill="#bfe8ff" fill-opacity="0.3" stroke="{c}" stroke-width="4"/>'
                    '<rect x="36" y="36" width="21" height="18" rx="3" fill="#bfe8ff" fill-opacity="0.3" stroke="{c}" stroke-width="4"/>')
        return lens.format(c=c) + f'\n<path d="M33 44 L37 44" stroke="{c}" stroke-width="3"/>\n'
    if costume == 'PIRATES':  # an eye patch on one eye or the other
        x = 24 if v % 2 == 0 else 46
        return (f'<path d="M6 30 L64 40" stroke="{OUT}" stroke-width="2"/>\n'
                f'<ellipse cx="{x}" cy="45" rx="10" ry="11" fill="{OUT}" {s}/>\n')
    return ''


def main():
    os.makedirs(SPR, exist_ok=True)
    names = {'telo': [], 'glaza': [], 'rot': [], 'ochki': [], 'shapka': []}
    for b, costume in enumerate(BLOCKS):
        for v in range(5):
            c = VARIANTS[costume][v]
            k = b * 5 + v + 1
            for part, fn, size in (('shapka', hat, (90, 70)), ('telo', telo, (70, 90)),
                                   ('glaza', glaza, (70, 90)), ('rot', rot, (70, 90)),
                                   ('ochki', ochki, (70, 90))):
                body = fn(costume, v, c)
                if not body:
                    names[part].append('')
                    continue
                name = f'{part}{k:02d}'
                write(name, svg(size[0], size[1], body))
                names[part].append('egg/costume/' + name)
    # A strip of 40 frames per part; the game maps its frame number into it (eyes and mouth
    # use 1-5 for the plain blocks, glasses 6-10 for the blank ones), so those frames stand
    # where the mapping looks for them.
    # Glasses: the frame mapping sends the pirates to 11-15 and every costume without glasses
    # to 6-10.
    o = names['ochki']
    names['ochki'] = o[0:5] + [''] * 5 + o[15:20]
    for part, arr in names.items():
        keys = [{'t': round(i / 60, 6), 'v': n} for i, n in enumerate(arr)]
        clip = {'frameRate': 60, 'states': {part: {'length': round(len(arr) / 60, 6), 'loop': False,
                'tracks': [{'property': 'sprite', 'keys': keys}]}}}
        with open(os.path.join(CLIPS, 'part' + part.capitalize() + '.json'), 'w') as f:
            json.dump(clip, f, indent=1)
            f.write('\n')


if __name__ == '__main__':
    main()
