#!/usr/bin/env python3
"""Draws every PNG image of the dialog skin at its real pixel size, at 1x,
1.5x and 2x.

    python3 tools/skinart/draw_skin.py --out skin

Each function draws in the coordinates of the 1x image; at a larger scale the
same shapes are evaluated at the finer pixels, so name@2x.png is a redraw with
edges as sharp as name.png's, not an enlargement of it.

All colours live in the palette below; change one there and rerun. Images
that the layouts load with mask='#FFFF00FF' get opaque magenta where they are
transparent (the loader turns exactly that colour into holes); the others use
real alpha. Anti-aliased edge pixels of masked images keep partial alpha, so
they blend with whatever is behind instead of showing a pink fringe.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import (Canvas, arc, circle, encode_png, grow, hex_colour as C, intersect,  # noqa: E402
                    polygon, rect, rrect, shift, stroke, union, vgradient, with_alpha)

# ================================================================ palette

WHITE = C('#FFFFFF')
MAGENTA = C('#FF00FF')          # transparent key of masked images

# window: title strip, frame, body and footer
TITLE_TOP = C('#1C7FC4')
TITLE_BOTTOM = C('#0E6AAE')
TITLE_SHINE = C('#5AA9DE')      # first row under the frame: light falls from above
TITLE_EDGE = C('#0B5B97')       # last row of the strip
FRAME = C('#1F6DAC')            # one-pixel window outline
BODY = C('#F4F8FC')
FOOTER_BOTTOM = C('#E4EDF6')    # the fixed footer darkens gently towards the bottom

# logo band
BAND_TOP = C('#2B93D8')
BAND_BOTTOM = C('#1470B7')
BAND_EDGE = C('#0F5F9E')
MARK_TOP = C('#FFFFFF')
MARK_BOTTOM = C('#D6ECFB')
MARK_SHADOW = C('#0A4F86')

# accent shared by focus borders, glyphs and the progress fill
ACCENT = C('#0093D1')
ACCENT_DARK = C('#0A78B8')
GREEN = C('#2E9E3E')

# text buttons: (border, top, bottom) per state
BUTTON_NORMAL = (C('#86A9CC'), C('#FFFFFF'), C('#DDE9F5'))
BUTTON_HOT = (C('#3C9BDC'), C('#FFFFFF'), C('#E6F4FE'))
BUTTON_PUSHED = (C('#2E78B3'), C('#C5DAEE'), C('#DCE9F5'))

# edit and combo fields
FIELD = C('#FFFFFF')
FIELD_BORDER = C('#A6BAD1')
FIELD_SHADOW = C('#E3EAF2')     # inner shadow under the top and left border
FIELD_DIVIDER = C('#DCE4EE')
DROP_ARROW = C('#5E7898')
ITEM_TOP = C('#EEF7FD')
ITEM_BOTTOM = C('#DDEFFB')

# check boxes: (border, top, bottom) normal and highlighted
CHECK_NORMAL = (C('#8CA4C0'), C('#FFFFFF'), C('#E6EEF6'))
CHECK_HOT = (ACCENT, C('#FFFFFF'), C('#D8EEFB'))
TICK = ACCENT_DARK

# scroll bar
RAIL = C('#E6EDF5')
THUMB_NORMAL = C('#B9CBDE')
THUMB_HOT = C('#93B3D4')
THUMB_DOWN = C('#6C97C2')
SCROLL_ARROW = C('#6882A3')

# progress
TRACK_BORDER = C('#B5C8DC')
TRACK_TOP = C('#DCE6F0')
TRACK_BOTTOM = C('#F4F8FB')
FILL_BORDER = C('#0B72AE')
FILL_TOP = C('#45B8F0')
FILL_BOTTOM = C('#0A86CC')

# result icons: (rim, top, bottom)
OK_DISC = (C('#23823A'), C('#6CCB6B'), C('#2F9B3E'))
ERROR_DISC = (C('#B22D24'), C('#F47166'), C('#CF382D'))


# ================================================================ helpers

def framed_rrect(c, x0, y0, x1, y1, r, border, top, bottom):
    """Rounded rectangle with a one-pixel border and a vertical gradient (the
    border stays whole pixels at every scale)."""
    b = c.snap(1)
    c.fill(rrect(x0, y0, x1, y1, r), border)
    c.fill(rrect(x0 + b, y0 + b, x1 - b, y1 - b, max(0, r - b)),
           vgradient(y0 + b, y1 - b, top, bottom))


def glossy_disc(c, cx, cy, r, rim, top, bottom):
    """Disc with a darker rim, lit from above."""
    c.fill(circle(cx, cy, r), rim)
    inner = circle(cx, cy, r - c.snap(1))
    c.fill(inner, vgradient(cy - r, cy + r, top, bottom))
    c.fill(intersect(inner, circle(cx, cy - r * 1.25, r * 1.3)), with_alpha(WHITE, 0.22))


def cloud(x, y, w, h):
    """The product mark: a cloud of three bumps on a rounded base."""
    base = rrect(x, y + h * 0.46, x + w, y + h, h * 0.27)
    return union(base,
                 circle(x + w * 0.30, y + h * 0.55, h * 0.30),
                 circle(x + w * 0.56, y + h * 0.42, h * 0.42),
                 circle(x + w * 0.80, y + h * 0.64, h * 0.25))


def up_arrow(cx, top, bottom, width):
    """Arrow pointing up, drawn as round-capped strokes."""
    head = (bottom - top) * 0.45
    return union(stroke([(cx, top + width * 0.3), (cx, bottom)], width),
                 stroke([(cx - head, top + head), (cx, top), (cx + head, top + head)], width))


# ================================================================ window

def bkimage(s=1):
    """331 x 168. Rows 0-27 title strip, 28-99 body (stretched vertically in
    taller dialogs, so every row there is the same), 100-167 fixed footer."""
    w, h = 331, 168
    c = Canvas(w, h, s)
    c.fill_rows(0, 0, w, 28, vgradient(0, 28, TITLE_TOP, TITLE_BOTTOM))
    c.fill_rows(0, 1, w, 2, with_alpha(TITLE_SHINE, 0.55))
    c.fill_rows(0, 27, w, 28, TITLE_EDGE)
    c.fill_rows(0, 28, w, 100, BODY)
    c.fill_rows(0, 100, w, h, vgradient(100, h, BODY, FOOTER_BOTTOM))
    # The outline follows the window's rounded region; what lies outside the
    # curve is cut off by the region anyway, so it gets the frame colour too.
    b = c.snap(1)
    c.fill(rect(0, 0, w, h) - rrect(b, b, w - b, h - b, 2.5), FRAME)
    return c


def logoimage(s=1):
    """323 x 61 band under the title. Text sits on its left half (the login
    title centred in the first 100 pixels, the user name and the switch link
    from x 20), so the mark goes to the right."""
    w, h = 323, 61
    c = Canvas(w, h, s)
    band = rrect(0, 0, w, h, 3)
    c.fill(band, vgradient(0, h, BAND_TOP, BAND_BOTTOM))
    # soft sheen over the upper part and two faint rings of light on the right
    c.fill(intersect(band, circle(150, -640, 668)), with_alpha(WHITE, 0.07))
    c.fill(intersect(band, circle(292, 58, 62)), with_alpha(WHITE, 0.06))
    c.fill(intersect(band, circle(224, 92, 58)), with_alpha(WHITE, 0.04))
    b = c.snap(1)
    c.fill(intersect(band, rect(0, 0, w, b)), with_alpha(WHITE, 0.25))
    c.fill(intersect(band, rect(0, h - b, w, h)), with_alpha(BAND_EDGE, 0.8))

    mark = cloud(236, 12, 62, 38) - up_arrow(267, 27, 44, 4.2)
    c.fill(shift(mark, 0, 1.5), with_alpha(MARK_SHADOW, 0.35), feather=2.5)
    c.fill(mark, vgradient(12, 50, MARK_TOP, MARK_BOTTOM))
    return c


def btn_close(s=1):
    """14 x 14 light cross on the title strip."""
    c = Canvas(14, 14, s)
    c.fill(union(stroke([(3.5, 3.5), (10.5, 10.5)], 1.8),
                 stroke([(10.5, 3.5), (3.5, 10.5)], 1.8)), WHITE)
    return c


# ================================================================ controls

def button(style, s=1):
    """76 x 27 text button; stretched sideways up to 96 pixels, so the shape
    is uniform along x apart from the small corners."""
    border, top, bottom = style
    w, h = 76, 27
    c = Canvas(w, h, s)
    framed_rrect(c, 0, 0, w, h, 3, border, top, bottom)
    pushed = style is BUTTON_PUSHED
    # a bright first row on raised states, a shade on the pressed one
    b = c.snap(1)
    c.fill(intersect(rrect(b, b, w - b, h - b, 2), rect(0, b, w, 2 * b)),
           with_alpha(border, 0.25) if pushed else with_alpha(WHITE, 0.9))
    return c


def checkbox(style, ticked, s=1):
    """15 x 15 box with a 13-pixel square in the middle."""
    border, top, bottom = style
    c = Canvas(15, 15, s)
    framed_rrect(c, 1, 1, 14, 14, 2, border, top, bottom)
    if ticked:
        c.fill(stroke([(4.3, 7.7), (6.6, 10.0), (10.9, 4.9)], 1.9), TICK)
    return c


def field(s=1, w=192, h=24):
    """White entry field with a one-pixel border and an inner shadow. The
    corners are square because the focus border drawn over it is square."""
    c = Canvas(w, h, s)
    c.fill_rows(0, 0, w, h, FIELD_BORDER)
    c.fill_rows(1, 1, w - 1, h - 1, FIELD)
    c.fill_rows(1, 1, w - 1, 2, FIELD_SHADOW)
    c.fill_rows(1, 2, 2, h - 1, with_alpha(FIELD_SHADOW, 0.6))
    return c


def combo(s=1):
    """The field with a drop arrow in the right 20 pixels."""
    w, h = 192, 24
    c = field(s, w, h)
    c.fill_rows(w - 21, 4, w - 20, h - 4, FIELD_DIVIDER)
    cx = w - 10.5
    c.fill(polygon([(cx - 4, 10), (cx + 4, 10), (cx, 14.5)]), DROP_ARROW)
    return c


def comboitembk(s=1):
    c = Canvas(192, 24, s)
    c.fill_rows(0, 0, 192, 24, vgradient(0, 24, ITEM_TOP, ITEM_BOTTOM))
    return c


def scroll_arrow(up, s=1):
    """16 x 16 arrow button of the drop list's scroll bar."""
    c = Canvas(16, 16, s)
    tip, base = (5.5, 10.5) if up else (10.5, 5.5)
    c.fill(polygon([(3.5, base), (12.5, base), (8, tip)]), SCROLL_ARROW)
    return c


def thumb(colour, s=1):
    """16 x 24 thumb, stretched to any length: a slim pill whose middle rows
    are all the same."""
    c = Canvas(16, 24, s)
    c.fill(rrect(4, 1, 12, 23, 4), colour)
    return c


def scrollbarbk(s=1):
    """16 x 24 track, stretched vertically: a rail under the thumb."""
    c = Canvas(16, 24, s)
    c.fill_rows(4, 0, 12, 24, RAIL)
    return c


def bkprogress(s=1):
    """272 x 12 empty track, sunk into the body."""
    w, h = 272, 12
    c = Canvas(w, h, s)
    framed_rrect(c, 0, 0, w, h, 6, TRACK_BORDER, TRACK_TOP, TRACK_BOTTOM)
    return c


def foreprogress(s=1):
    """32 x 12 fill; drawn with 8-pixel fixed ends, so the rounding stays
    inside columns 0-7 and 24-31 and the middle is uniform."""
    w, h = 32, 12
    c = Canvas(w, h, s)
    framed_rrect(c, 0, 0, w, h, 6, FILL_BORDER, FILL_TOP, FILL_BOTTOM)
    b = c.snap(1)
    c.fill(intersect(rrect(b, b, w - b, h - b, 6 - b), rect(0, b, w, 5)), with_alpha(WHITE, 0.2))
    return c


# ================================================================ icons

def btn_login_nor(s=1):
    """16 x 16: an arrow going in through a door."""
    c = Canvas(16, 16, s)
    c.fill(stroke([(9, 2.5), (13.2, 2.5), (13.2, 13.5), (9, 13.5)], 1.6), ACCENT_DARK)
    c.fill(union(stroke([(2.5, 8), (9.5, 8)], 1.8),
                 stroke([(6.6, 4.9), (9.7, 8), (6.6, 11.1)], 1.8)), ACCENT_DARK)
    return c


def btn_new_nor(s=1):
    """16 x 16 plus."""
    c = Canvas(16, 16, s)
    c.fill(union(stroke([(8, 3), (8, 13)], 2.4), stroke([(3, 8), (13, 8)], 2.4)), ACCENT_DARK)
    return c


def btn_ok_nor(s=1):
    """16 x 16 tick."""
    c = Canvas(16, 16, s)
    c.fill(stroke([(3, 8.6), (6.4, 12), (13, 4.4)], 2.3), GREEN)
    return c


def reg_add(s=1):
    """16 x 16 person with a plus badge."""
    c = Canvas(16, 16, s)
    person = union(circle(6.5, 5, 2.9),
                   intersect(circle(6.5, 15.5, 5.6), rect(0, 0, 16, 14.5)))
    plus = union(stroke([(12.5, 8.5), (12.5, 14)], 1.7), stroke([(9.75, 11.25), (15.25, 11.25)], 1.7))
    c.fill(person - grow(plus, 1.3), ACCENT)
    c.fill(plus, GREEN)
    return c


def question_mark(cx, cy, size, width):
    """A question mark built from an arc, a stem and a dot."""
    r = size * 0.26
    top = cy - size * 0.5 + r
    bend = arc(cx, top, r, 190, 90, width)
    stem = stroke([(cx, top + r), (cx, cy + size * 0.16)], width)
    dot = circle(cx, cy + size * 0.42, width * 0.62)
    return union(bend, stem, dot)


def find_password(s=1):
    """27 x 23 button beside the password field: a question-mark disc."""
    c = Canvas(27, 23, s)
    glossy_disc(c, 13.5, 11.5, 8, ACCENT_DARK, ACCENT, ACCENT_DARK)
    c.fill(question_mark(13.5, 11.5, 11, 1.9), WHITE)
    return c


def forepassword(s=1):
    """16 x 16 padlock."""
    c = Canvas(16, 16, s)
    c.fill(arc(8, 6.5, 3.3, 180, 0, 1.7) | stroke([(4.7, 6.5), (4.7, 8)], 1.7)
           | stroke([(11.3, 6.5), (11.3, 8)], 1.7), ACCENT_DARK)
    c.fill(rrect(3, 7.5, 13, 14.5, 1.5) - union(circle(8, 10.5, 1.2), rect(7.4, 10.5, 8.6, 12.6)),
           ACCENT_DARK)
    return c


def dialog_ok(s=1):
    c = Canvas(32, 32, s)
    glossy_disc(c, 16, 16, 15, *OK_DISC)
    c.fill(stroke([(9, 16.5), (14, 21.5), (23, 11)], 3.4), WHITE)
    return c


def dialog_error(s=1):
    c = Canvas(32, 32, s)
    glossy_disc(c, 16, 16, 15, *ERROR_DISC)
    c.fill(union(stroke([(16, 8.5), (16, 18)], 3.4), circle(16, 23.2, 2.1)), WHITE)
    return c


# ================================================================ catalogue

# name -> (drawing function of the scale, masked). Masked images are loaded
# with mask='#FFFF00FF' by the layouts.
IMAGES = {
    'bkimage.png': (bkimage, False),
    'logoimage.png': (logoimage, False),
    'btn_close.png': (btn_close, True),
    'button_normal.png': (lambda s: button(BUTTON_NORMAL, s), False),
    'button_hot.png': (lambda s: button(BUTTON_HOT, s), True),
    'button_pushed.png': (lambda s: button(BUTTON_PUSHED, s), True),
    'btn_login_nor.png': (btn_login_nor, False),
    'btn_new_nor.png': (btn_new_nor, False),
    'btn_ok_nor.png': (btn_ok_nor, False),
    'reg_add.png': (reg_add, False),
    'editimage.png': (field, False),
    'find_password.png': (find_password, False),
    'checked.png': (lambda s: checkbox(CHECK_NORMAL, True, s), False),
    'checked_h.png': (lambda s: checkbox(CHECK_HOT, True, s), False),
    'unchecked.png': (lambda s: checkbox(CHECK_NORMAL, False, s), False),
    'unchecked_h.png': (lambda s: checkbox(CHECK_HOT, False, s), False),
    'combo_nor.png': (combo, False),
    'comboitembk.png': (comboitembk, False),
    'scrollbarup.png': (lambda s: scroll_arrow(True, s), True),
    'scroolbardown.png': (lambda s: scroll_arrow(False, s), True),
    'thumbnor.png': (lambda s: thumb(THUMB_NORMAL, s), True),
    'thumbhot.png': (lambda s: thumb(THUMB_HOT, s), True),
    'thumbdown.png': (lambda s: thumb(THUMB_DOWN, s), True),
    'scrollbarbk.png': (scrollbarbk, True),
    'bkprogress.png': (bkprogress, False),
    'foreprogress.png': (foreprogress, False),
    'forepassword.png': (forepassword, False),
    'dialog_ok.png': (dialog_ok, False),
    'dialog_error.png': (dialog_error, False),
}


# The scales every image is drawn at, and the file name of each: name.png is
# the 1x image, name@1.5x.png and name@2x.png are the same drawing redone at
# 1.5 and 2 times its size (rounded half up, as the plug-in rounds its
# layout). The plug-in picks the smallest one that is at least the display's
# scale.
SCALES = (1, 1.5, 2)


def variant_name(name, scale):
    """'bkimage.png' at 2 -> 'bkimage@2x.png'; the 1x image keeps its name."""
    if scale == 1:
        return name
    stem, dot, ext = name.rpartition('.')
    if not dot:
        stem, ext = name, ''
    return '%s@%gx%s%s' % (stem, scale, dot, ext)


def render(name, scale=1):
    """Draw one image at a scale -> (width, height, 8-bit RGBA bytes)."""
    draw, masked = IMAGES[name]
    canvas = draw(scale)
    rgba = canvas.to_rgba8()
    if masked:
        # A sliver of coverage under 1/16 is invisible but would leave a
        # corner pixel unkeyed; it becomes the key colour too.
        key = bytes(int(v * 255) for v in MAGENTA[:3]) + b'\xff'
        for i in range(0, len(rgba), 4):
            if rgba[i + 3] < 16:
                rgba[i:i + 4] = key
    return canvas.width, canvas.height, rgba


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', default='skin', help='folder to write the PNG files into')
    parser.add_argument('--scale', type=float, action='append',
                        help='only this scale (1, 1.5 or 2; may be repeated; default: all)')
    parser.add_argument('names', nargs='*', help='only these images (default: all)')
    args = parser.parse_args(argv)
    scales = args.scale or SCALES
    for scale in scales:
        if scale not in SCALES:
            parser.error('no images are drawn at scale %g' % scale)
    os.makedirs(args.out, exist_ok=True)
    for name in args.names or sorted(IMAGES):
        for scale in scales:
            w, h, rgba = render(name, scale)
            file_name = variant_name(name, scale)
            with open(os.path.join(args.out, file_name), 'wb') as f:
                f.write(encode_png(w, h, rgba))
            print('%-24s %3d x %3d' % (file_name, w, h))


if __name__ == '__main__':
    main()
