#!/usr/bin/env python3
"""Writes the menu and selector templates and the scenes Preloader, Menu, Selector_1,
Selector_2 and ComingSoon. Run from the repository's root; the output is committed."""
import copy
import json

T = 'content/templates/'
S = 'content/scenes/'
ICON_COLUMNS = 5
ICON_DX, ICON_DY = 2.1, 1.45      # world units between icons
PAGES = {'Selector_1': (1, 100), 'Selector_2': (101, 215)}


def rect(size, anchor=(0.5, 0.5), amax=None):
    return {'type': 'UIRect', 'fields': {'anchorMin': list(anchor),
            'anchorMax': list(amax or anchor), 'size': list(size)}}


def label(name, pos, size, text, font=40, color='#ffffff', localize=True):
    comps = [rect(size), {'type': 'UILabel', 'fields': {'text': text, 'fontSize': font,
                                                          'color': color}}]
    if localize:
        comps.append({'type': 'ClassLocalizeText'})
    return {'name': name, 'position': list(pos), 'components': comps}


def shadowed(name, pos, size, text, font=40, localize=True):
    return {'name': name, 'position': list(pos), 'components': [rect(size)], 'children': [
        label('textBlack', (3, -3), size, text, font, '#2d2330cc', localize),
        label('text', (0, 0), size, text, font, '#ffffff', localize)]}


def button(name, pos, sprite, message, size=(110, 110), target='.'):
    return {'name': name, 'position': list(pos), 'components': [
        rect(size), {'type': 'UIImage', 'fields': {'sprite': sprite}},
        {'type': 'UIButton', 'fields': {'clickMessage': message, 'clickTarget': target}},
        {'type': 'ClassBaseButton'}]}


# An element with its own animation clip, played by the component `cls`.
def animated(obj, clip, cls):
    obj['components'] += [{'type': 'Animator', 'fields': {'controller': clip,
                                                          'unscaledTime': True}},
                          {'type': cls}]
    return obj


# The "!" on a wardrobe button until the wardrobe was first opened.
def exclamation(pos):
    return {'name': 'exclamation', 'position': list(pos), 'components': [
        rect((40, 40)), {'type': 'UIImage', 'fields': {'sprite': 'shop/exclamation',
                                                        'raycastTarget': False}},
        {'type': 'ClassExclamationBtnWardrobe'}]}


def write(path, obj):
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write('\n')


def sprite(name, path, pos=(0, 0), order=0):
    return {'name': name, 'position': list(pos), 'components': [
        {'type': 'SpriteRenderer', 'fields': {'sprite': path, 'sortingOrder': order}}]}


# Main menu: drifting clouds over the meadow, the name plate dropping in, the button panel
# rising from below, the smashed-egg counter.
write(T + 'menu/menuFon.json', {'name': 'menuFon', 'components': [
    {'type': 'SpriteRenderer', 'fields': {'sprite': 'menu/menuFon', 'sortingOrder': -10}}]})
write(T + 'menu/oblMenu.json', {'name': 'oblMenu', 'components': [
    {'type': 'SpriteRenderer', 'fields': {'sprite': 'menu/oblako', 'sortingOrder': -5}},
    {'type': 'ClassOblMenu'}]})
write(T + 'menu/canvasMainMenu.json', {
    'name': 'CanvasMainMenu',
    'components': [{'type': 'Canvas', 'fields': {'sortingOrder': 5}},
                   {'type': 'ClassCanvasMainMenu', 'fields': {
                       'textSmashEggs': 'eggs/count', 'textDebug': 'textDebug'}}],
    'children': [
        {'name': 'NameMenu', 'position': [0, 170], 'components': [
            rect((560, 300)), {'type': 'UIImage', 'fields': {'sprite': 'ui/logo',
                                                              'raycastTarget': False}},
            {'type': 'ClassNameMenu', 'fields': {'soundMeteorStart': 'Sounds/UI/sliderStart',
                                                 'soundMeteorBoom': 'Sounds/UI/sliderOver'}}]},
        {'name': 'PanelButtons', 'position': [0, -210], 'components': [
            rect((900, 170)), {'type': 'UIImage', 'fields': {'sprite': 'ui/panelBoard',
                                                              'raycastTarget': False}},
            {'type': 'ClassMovePanelButtonMenu', 'fields': {'pauseStart': 0.3}}],
         'children': [
            button('butShop', (-330, 0), 'ui/butShop', 'onClickShop'),
            dict(button('butWardrobe', (-190, 0), 'ui/butWardrobe', 'onClickWardrobe'),
                 children=[exclamation((38, 38))]),
            # Play beats now and then, asking to be pressed.
            animated(button('butPlay', (0, 10), 'ui/butPlay', 'onClickPlay', (170, 170)),
                     'ui/butPlay', 'ClassButtonPlay'),
            button('butSettings', (190, 0), 'ui/butSettings', 'onClickSettings'),
            button('butRate', (330, 0), 'ui/butRate', 'onClickRate')]},
        {'name': 'eggs', 'position': [-520, 300], 'components': [rect((220, 70))],
         'children': [
            {'name': 'icon', 'position': [-70, 0], 'components': [
                rect((56, 72)), {'type': 'UIImage', 'fields': {'sprite': 'egg/egg',
                                                                'raycastTarget': False}}]},
            label('count', (30, 0), (140, 60), '0', 44, '#ffffff', False)]},
        button('butCredits', (560, 300), 'ui/butSite', 'onClickCredits', (90, 90)),
        label('textDebug', (0, 330), (900, 40), '', 22, '#ffe070', False),
    ]})

# Selector: one icon per level; the list, the buttons, the clear-progress dialog.
write(T + 'selector/iconLevel.json', {
    'name': 'iconLevel',
    'components': [{'type': 'CircleCollider2D', 'fields': {'radius': 0.55}},
                   {'type': 'ClassIconLevel', 'fields': {
                       'picClose': 'picClose', 'picOpen': 'picOpen', 'picPassed': 'picPassed',
                       'picCurrent': 'picCurrent', 'picSvet': 'picSvet',
                       'imageOpen': 'picOpen', 'imagePassed': 'picPassed',
                       'textLevelOpen': 'textOpen', 'textLevelPassed': 'textPassed',
                       'openLevelSalute': 'selector/salute'}}],
    'children': [
        sprite('picSvet', 'selector/iconSvet', order=0),
        sprite('picClose', 'selector/iconClose', order=1),
        sprite('picOpen', 'selector/iconOpen', order=1),
        sprite('picPassed', 'selector/iconPassed', order=1),
        sprite('picCurrent', 'selector/iconCurrent', (0, 0.55), order=3),
        # Dark on the orange badge, as large as "100" fits: the level to play next must read
        # at a glance.
        {'name': 'textOpen', 'position': [0, -0.02], 'components': [
            {'type': 'TextRenderer', 'fields': {'text': '0', 'fontSize': 42,
                                                'color': '#2d2330', 'sortingOrder': 4}}]},
        {'name': 'textPassed', 'position': [0.025, -0.045], 'components': [
            {'type': 'TextRenderer', 'fields': {'text': '0', 'fontSize': 38,
                                                'color': '#2d233099', 'sortingOrder': 2}}]},
    ]})
write(T + 'selector/salute.json', {'name': 'salute', 'components': [
    {'type': 'ParticleEmitter', 'fields': {'sprite': 'ui/star', 'rate': 0, 'lifetime': 0.9,
                                           'startSpeed': 3.5, 'startSize': 0.3,
                                           'endSize': 0.1, 'gravity': [0, -4],
                                           'emitting': False, 'sortingOrder': 6}},
    {'type': 'ClassSalute'}]})
write(T + 'selector/selectorScroll.json', {'name': 'SelectorScroll', 'components': [
    {'type': 'ClassSelectorScroll'}, {'type': 'ClassControllerIconLevelSelector'}]})
write(T + 'selector/selectorFon.json', {'name': 'selectorFon', 'components': [
    {'type': 'SpriteRenderer', 'fields': {'sprite': 'FonsSelector/fonSelector',
                                          'sortingOrder': -10}},
    {'type': 'ClassBaseFonWithImage'}]})


def selector_canvas(page):
    first, last = PAGES[page]
    other = 'Selector_2' if page == 'Selector_1' else 'Selector_1'
    nav_text = 'Next Levels' if page == 'Selector_1' else 'Previous Levels'
    return {
        'name': 'CanvasSelector',
        'components': [{'type': 'Canvas', 'fields': {'sortingOrder': 5}},
                       {'type': 'ClassSelectorCanvasMenu'}],
        'children': [
            button('butMenu', (-570, 290), 'ui/butMenu', 'onClickMenu', (100, 100)),
            button('butShop', (570, 290), 'ui/butShop', 'onClickCoins', (100, 100)),
            button('butRate', (570, -290), 'ui/butRate', 'onClickRate', (90, 90)),
            button('butClear', (-570, -290), 'ui/butReset', 'onClickClearProgress', (90, 90)),
            # Title and counter sit in the column right of the icons, above and below the
            # page ribbon: the list scrolls under the middle of the screen, never there.
            shadowed('title', (480, 100), (260, 60), f'{first} - {last}', 44, False),
            # Broken eggs so far, beside a small egg (hidden until the first one).
            {'name': 'brokenEggs', 'position': [480, -100], 'components': [
                rect((200, 70)), {'type': 'ClassBrokenEggsSelector', 'fields': {
                    'countBroken': 'brokenEggs/count/text',
                    'countBrokenFon': 'brokenEggs/count/textBlack'}}],
             'children': [
                {'name': 'icon', 'position': [-70, 0], 'components': [
                    rect((50, 64)), {'type': 'UIImage', 'fields': {'sprite': 'egg/egg',
                                                                    'raycastTarget': False}}]},
                shadowed('count', (30, 0), (140, 60), '0', 40, False)]},
            {'name': 'butPage', 'position': [480, 0],
             'components': [rect((220, 80)), {'type': 'UIImage', 'fields': {
                 'sprite': 'ui/ribbon'}}, {'type': 'UIButton', 'fields': {
                     'clickMessage': 'startGo', 'clickTarget': 'butPage'}},
                 {'type': 'ClassBtnNext100', 'fields': {
                     'numNextSelector': 2 if page == 'Selector_1' else 1,
                     'nameFucntion': 'startGo', 'objectReceiveEvent': 'butPage'}}],
             'children': [label('text', (0, 4), (200, 60), nav_text, 26)]},
        ]}


write(T + 'selector/canvasSelector_1.json', selector_canvas('Selector_1'))
write(T + 'selector/canvasSelector_2.json', selector_canvas('Selector_2'))

rate = json.load(open(T + 'sliderRate.json', encoding='utf-8'))
clear = copy.deepcopy(rate)
clear['name'] = 'sliderClearProgress'
panel = clear['children'][1]
for c in panel['components']:
    if c['type'] == 'ClassSliderRate':
        c['type'] = 'ClassSliderClearProgress'
panel['children'] = [
    shadowed('question', (0, 90), (540, 150), 'Clear all progress?', 46),
    button('butOk', (0, -120), 'ui/butOk', 'clickOk', (130, 130), 'PanelMove'),
    button('butClose', (285, 205), 'ui/butClose', 'clickClose', (80, 80), 'PanelMove')]
write(T + 'sliderClearProgress.json', clear)


# Scenes.
def tmj(objects, props=None):
    m = {'compressionlevel': -1, 'height': 12, 'width': 20, 'infinite': False,
         'layers': [{'draworder': 'topdown', 'id': 1, 'name': 'Objects', 'objects': [],
                     'opacity': 1, 'type': 'objectgroup', 'visible': True, 'x': 0, 'y': 0}],
         'nextlayerid': 2, 'orientation': 'orthogonal', 'renderorder': 'right-down',
         'tiledversion': '1.8.2', 'tileheight': 100, 'tilewidth': 100, 'type': 'map',
         'version': '1.8'}
    for i, (name, typ, x, y, p) in enumerate(objects, 1):
        if typ == 'MainCamera':
            p = [('tag', 'string', 'MainCamera')]  # found at once by Camera::main
        o = {'id': i, 'name': name, 'type': typ, 'x': round(1000 + x * 100, 2),
             'y': round(600 - y * 100, 2), 'width': 0, 'height': 0, 'point': True,
             'rotation': 0, 'visible': True}
        if p:
            o['properties'] = [{'name': k, 'type': t, 'value': v} for k, t, v in p]
        m['layers'][0]['objects'].append(o)
    m['nextobjectid'] = len(objects) + 1
    if props:
        m['properties'] = props
    return m


write(S + 'Preloader.tmj', tmj([
    ('Main Camera', 'MainCamera', 0, 0, None),
    ('Preloader', 'menu/preloader', 0, 0, None)]))
write(T + 'menu/preloader.json', {'name': 'Preloader', 'components': [
    {'type': 'Canvas'}, {'type': 'ClassPreloader', 'fields': {'textDebug': 'textDebug'}}],
    'children': [
        {'name': 'fon', 'components': [rect((0, 0), (0, 0), (1, 1)), {
            'type': 'UIImage', 'fields': {'color': '#ffffffff'}}]},
        {'name': 'logo', 'components': [rect((480, 360)), {'type': 'UIImage', 'fields': {
            'sprite': 'ui/logo', 'raycastTarget': False}}]},
        label('loading', (0, -250), (500, 60), 'Loading...', 34, '#6b4a2b'),
        label('textDebug', (0, 330), (900, 40), '', 22, '#6b4a2b', False)]})

write(S + 'Menu.tmj', tmj([
    ('Main Camera', 'MainCamera', 0, 0, None),
    ('menuFon', 'menu/menuFon', 0, 0, None),
    ('oblMenu1', 'menu/oblMenu', -3.5, 2.6, None),
    ('oblMenu2', 'menu/oblMenu', 3.2, 1.9, None),
    ('oblMenu3', 'menu/oblMenu', 9.0, 2.9, None),
    ('CanvasMainMenu', 'menu/canvasMainMenu', 0, 0, None),
    ('butOrvilPlay', 'butOrvilPlay', 0, 0, None)]))

for page, (first, last) in PAGES.items():
    objs = [('Main Camera', 'MainCamera', 0, 0, None),
            ('selectorFon', 'selector/selectorFon', 0, 0, None),
            ('SelectorScroll', 'selector/selectorScroll', 0, 0, None)]
    count = last - first + 1
    rows = (count + ICON_COLUMNS - 1) // ICON_COLUMNS
    # Level 1 is at the bottom; the list moves down (to maxY) to bring later levels in.
    bottom = -2.3
    for i in range(count):
        r, c = divmod(i, ICON_COLUMNS)
        # Rows snake, so the path from one level to the next never jumps across the screen.
        if r % 2:
            c = ICON_COLUMNS - 1 - c
        x = (c - (ICON_COLUMNS - 1) / 2) * ICON_DX - 0.6
        objs.append((f'iconLevel{first + i}', 'selector/iconLevel', x, bottom + r * ICON_DY,
                     [('numLevel', 'int', first + i)]))
    # The list stops when the last row is as far below the screen's top as the first row is
    # above its bottom.
    max_y = -round((rows - 1) * ICON_DY + 2 * bottom, 2)
    objs[2] = ('SelectorScroll', 'selector/selectorScroll', 0, 0, [('maxY', 'float', max_y)])
    objs.append(('CanvasSelector', f'selector/canvas{page}', 0, 0, None))
    write(S + page + '.tmj', tmj(objs))

write(S + 'ComingSoon.tmj', tmj([
    ('Main Camera', 'MainCamera', 0, 0, None),
    ('selectorFon', 'selector/selectorFon', 0, 0, None),
    ('ComingSoon', 'menu/comingSoon', 0, 0, None)]))
write(T + 'menu/comingSoon.json', {'name': 'ComingSoon', 'components': [
    {'type': 'Canvas'}, {'type': 'ClassComingSoon'}], 'children': [
        {'name': 'board', 'components': [rect((680, 380)), {'type': 'UIImage', 'fields': {
            'sprite': 'ui/panelBoard', 'raycastTarget': False}}]},
        shadowed('soon', (0, 40), (600, 120), 'COMING SOON!', 64),
        shadowed('news', (0, -80), (600, 80), 'NEW LEVELS AND DISASTERS', 32)]})

# The story: six comic panels and their speech bubbles fly in one after the other, the
# "STOP!!!" grows in, then the "next" button falls from above.
STORY_W, STORY_H = 380, 285


def story_part(name, pos, cls, sprite, pause, size=(STORY_W, STORY_H), fields=None,
               children=None):
    f = {'pauseStart': pause}
    f.update(fields or {})
    o = {'name': name, 'position': list(pos), 'components': [
        rect(size), {'type': 'UIImage', 'fields': {'sprite': sprite, 'raycastTarget': False}},
        {'type': cls, 'fields': f}]}
    if children:
        o['children'] = children
    return o


def bubble(name, pos, cls, text, pause, size=(250, 110), font=24):
    return story_part(name, pos, cls, 'story/bubble', pause, size, children=[
        label('text', (0, 6), (size[0] - 40, size[1] - 40), text, font, '#2d2330')])


COL = (-440, -45, 350)
ROW = (165, -165)
write(T + 'story/canvasStory.json', {
    'name': 'CanvasStory',
    'components': [{'type': 'Canvas', 'fields': {'sortingOrder': 5}}],
    'children': [
        story_part('part1', (COL[0], ROW[0]), 'ClassPartStory1', 'story/story1', 0.3),
        bubble('bubble1', (COL[0] + 60, ROW[0] + 80), 'ClassPartStory2', 'Life is good', 1.3),
        story_part('part2', (COL[1], ROW[0]), 'ClassPartStory2', 'story/story2', 2.3),
        bubble('bubble2', (COL[1] + 40, ROW[0] + 80), 'ClassPartStory3',
               'Hmm, the dinosaurs are multiplying', 3.3, (300, 110), 20),
        story_part('part3', (COL[2], ROW[0]), 'ClassPartStory3', 'story/story3', 4.3),
        bubble('bubble3', (COL[2] - 30, ROW[0] + 85), 'ClassPartStory2', 'Wow, lot of them!',
               5.3),
        story_part('part4', (COL[0], ROW[1]), 'ClassPartStory1', 'story/story4', 6.3),
        {'name': 'stop', 'position': [COL[0] - 65, ROW[1] + 55], 'components': [
            rect((230, 120)), {'type': 'UIImage', 'fields': {'sprite': 'story/bubbleStop',
                                                              'raycastTarget': False}},
            {'type': 'ClassPartStory4', 'fields': {'pauseStart': 7.3, 'timeGo': 0.6,
                                                   'cr': 'stop'}}],
         'children': [label('text', (0, 2), (190, 80), 'STOP!!!', 40, '#ffffff')]},
        story_part('part5', (COL[1], ROW[1]), 'ClassPartStory2', 'story/story5', 8.3),
        story_part('part6', (COL[2], ROW[1]), 'ClassPartStory3', 'story/story6', 9.3),
        {'name': 'butNext', 'position': [575, -295], 'components': [
            rect((110, 110)), {'type': 'UIImage', 'fields': {'sprite': 'ui/butNext'}},
            {'type': 'UIButton', 'fields': {'clickMessage': 'startLevel_1',
                                            'clickTarget': 'butNext'}},
            {'type': 'ClassPartStoryButton', 'fields': {'pauseStart': 10.5}},
            {'type': 'ClassButStoryNext'}]},
    ]})
write(T + 'story/story.json', {'name': 'Story', 'components': [
    {'type': 'ClassStory', 'fields': {'soundMus': 'Sounds/Story/musStory'}}]})
write(S + 'Story.tmj', tmj([
    ('Main Camera', 'MainCamera', 0, 0, None),
    ('selectorFon', 'selector/selectorFon', 0, 0, None),
    ('Story', 'story/story', 0, 0, None),
    ('CanvasStory', 'story/canvasStory', 0, 0, None)]))
