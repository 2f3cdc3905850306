#!/usr/bin/env python3
"""Contact sheet and dialog mock-ups for checking the skin images by eye.

    python3 tools/skinart/preview.py --skin skin --out out/skinart
    python3 tools/skinart/preview.py --skin skin --out out/skinart --scale 2

Writes sheet.png (every image 4x on a checkerboard, then 1:1 on the body
colour), and login.png, panel.png, newfolder.png: the dialogs assembled from
the images the way the render engine places them (nine-grid corners, nearest
neighbour stretching, magenta key). When ImageMagick's `convert` and a CJK
font are present the dialogs' texts are drawn on the mocks too. With --scale
1.5 or 2 the mock-ups are built from the images drawn for that scale, with
every place, size and corner scaled by the plug-in's rounding, and named
login@2x.png and so on.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_skin import BODY, IMAGES, SCALES, variant_name  # noqa: E402
from raster import decode_png, encode_png, rrect, scaled_length  # noqa: E402

ZOOM = 4
GAP = 12


class Image:
    def __init__(self, w, h, rgba=None, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.rgba = rgba if rgba is not None else bytearray(bytes(fill) * (w * h))

    def put(self, x, y, p):
        """Source-over one straight-alpha pixel."""
        if not (0 <= x < self.w and 0 <= y < self.h) or p[3] == 0:
            return
        i = (y * self.w + x) * 4
        d = self.rgba
        a = p[3]
        if a == 255:
            d[i:i + 4] = bytes(p)
            return
        da = d[i + 3] * (255 - a) // 255
        oa = a + da
        for k in range(3):
            d[i + k] = (p[k] * a + d[i + k] * da + oa // 2) // oa
        d[i + 3] = oa

    def pixel(self, x, y):
        i = (y * self.w + x) * 4
        return self.rgba[i:i + 4]

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def blit(self, src, dx, dy, dw=None, dh=None, corner=(0, 0, 0, 0), scale=1):
        """Draw src into (dx, dy, dw, dh) with nine-grid corners l, t, r, b
        kept unscaled and the rest stretched nearest-neighbour; scale > 1
        enlarges the whole result (for the contact sheet)."""
        dw = src.w if dw is None else dw
        dh = src.h if dh is None else dh

        def axis(d, n, src_len, lo, hi):
            # destination offset -> source offset along one axis
            if d < lo:
                return d
            if d >= n - hi:
                return d - n + src_len
            # sample at the centre of each destination pixel, like a
            # colour-on-colour stretch
            mid_d, mid_s = n - lo - hi, src_len - lo - hi
            return lo + ((d - lo) * 2 + 1) * mid_s // max(1, 2 * mid_d)
        cols = [axis(x // scale, dw, src.w, corner[0], corner[2]) for x in range(dw * scale)]
        for y in range(dh * scale):
            sy = axis(y // scale, dh, src.h, corner[1], corner[3])
            for x, sx in enumerate(cols):
                self.put(dx + x, dy + y, src.pixel(sx, sy))

    def save(self, path):
        with open(path, 'wb') as f:
            f.write(encode_png(self.w, self.h, self.rgba))


def load(skin, name, scale=1):
    with open(os.path.join(skin, variant_name(name, scale)), 'rb') as f:
        w, h, rgba = decode_png(f.read())
    if IMAGES[name][1]:
        # what the loader does with mask='#FFFF00FF'
        for i in range(0, len(rgba), 4):
            if rgba[i:i + 4] == b'\xff\x00\xff\xff':
                rgba[i:i + 4] = b'\x00\x00\x00\x00'
    return Image(w, h, rgba)


def body_colour():
    return tuple(int(v * 255 + 0.5) for v in BODY[:3]) + (255,)


def sheet(images, width=1400):
    """Every image 4x on a checkerboard in a flowing grid, then all at 1:1
    on the body colour."""
    names = sorted(images, key=lambda n: (-images[n].w * images[n].h, n))
    places, x, y, row_h = [], GAP, GAP, 0
    for n in names:
        im = images[n]
        w, h = im.w * ZOOM, im.h * ZOOM
        if x + w + GAP > width:
            x, y, row_h = GAP, y + row_h + GAP, 0
        places.append((n, x, y))
        x += w + GAP
        row_h = max(row_h, h)
    zoom_bottom = y + row_h + GAP
    small, x, y, row_h = [], GAP, zoom_bottom + GAP, 0
    for n in names:
        im = images[n]
        if x + im.w + GAP > width:
            x, y, row_h = GAP, y + row_h + GAP, 0
        small.append((n, x, y))
        x += im.w + GAP
        row_h = max(row_h, im.h)
    out = Image(width, y + row_h + GAP, fill=(255, 255, 255, 255))
    out.fill(0, zoom_bottom, width, out.h, body_colour())
    for n, px, py in places:
        im = images[n]
        for yy in range(im.h * ZOOM):
            for xx in range(im.w * ZOOM):
                dark = ((xx // 8) + (yy // 8)) % 2
                out.put(px + xx, py + yy, (150, 150, 150, 255) if dark else (196, 196, 196, 255))
        out.blit(im, px, py, scale=ZOOM)
    for n, px, py in small:
        out.blit(images[n], px, py)
    return out, places + small


# Dialog mock-ups: (image, x, y, w, h, corner) in window coordinates, then the
# texts as (x, y, size, colour, bold, text) for the optional text pass.
LOGIN = (331, 294, [
    ('bkimage.png', 0, 0, 331, 294, (0, 28, 0, 68)),
    ('btn_close.png', 307, 8, 14, 14, None),
    ('logoimage.png', 4, 30, 323, 61, None),
    ('reg_add.png', 146, 103, 16, 16, None),
    ('editimage.png', 86, 130, 192, 24, None),
    ('editimage.png', 86, 167, 192, 24, None),
    ('find_password.png', 280, 167, 27, 23, None),
    ('checked.png', 86, 200, 15, 15, None),
    ('unchecked_h.png', 174, 200, 15, 15, None),
    ('button_normal.png', 124, 251, 87, 26, None),
    ('btn_login_nor.png', 145, 256, 16, 16, None),
], [
    (8, 8, 12, '#FFFFFF', True, 'Pixvane版Skyrell上传工具'),
    (26, 53, 14, '#FFFFFF', True, '用户登录'),
    (164, 104, 12, '#000000', False, '没有账号？立即注册'),
    (48, 136, 12, '#000000', False, '账号：'),
    (92, 136, 12, '#000000', False, 'demo'),
    (48, 173, 12, '#000000', False, '密码：'),
    (92, 173, 12, '#000000', False, '●●●●●●'),
    (104, 201, 12, '#000000', False, '记住密码'),
    (192, 201, 12, '#000000', False, '自动登录'),
    (86, 220, 12, '#FF0000', False, '登录失败：用户名或密码错误'),
    (165, 257, 12, '#000000', False, '登录'),
])

PANEL = (331, 260, [
    ('bkimage.png', 0, 0, 331, 260, (0, 28, 0, 68)),
    ('btn_close.png', 307, 8, 14, 14, None),
    ('logoimage.png', 4, 30, 323, 61, None),
    ('combo_nor.png', 18, 137, 192, 24, None),
    ('button_hot.png', 221, 136, 86, 25, None),
    ('btn_new_nor.png', 226, 140, 16, 16, None),
    ('button_normal.png', 163, 221, 76, 27, None),
    ('btn_ok_nor.png', 175, 226, 16, 16, None),
    ('button_pushed.png', 245, 221, 76, 27, None),
], [
    (8, 8, 12, '#FFFFFF', True, '图片上传'),
    (24, 44, 14, '#FFFFFF', True, 'demo_user'),
    (24, 66, 12, '#FFED98', False, '切换用户/退出'),
    (18, 112, 12, '#37426B', True, '上传到Pixvane相册：'),
    (22, 142, 12, '#000000', False, '(未选子相册)'),
    (244, 141, 12, '#000000', False, '新建子相册'),
    (195, 227, 12, '#000000', False, '上传'),
    (272, 227, 12, '#000000', False, '取消'),
])

UPLOADING = (331, 168, [
    ('bkimage.png', 0, 0, 331, 168, (0, 0, 0, 68)),
    ('btn_close.png', 307, 8, 14, 14, None),
    ('bkprogress.png', 30, 72, 272, 12, None),
    ('foreprogress.png', 30, 72, 101, 12, (8, 0, 8, 0)),
    ('button_normal.png', 226, 128, 76, 27, None),
    ('dialog_ok.png', 30, 100, 32, 32, None),
    ('dialog_error.png', 70, 100, 32, 32, None),
], [
    (8, 8, 12, '#FFFFFF', True, '图片上传'),
    (30, 48, 12, '#37426B', False, '上传进行中...'),
    (240, 134, 12, '#000000', False, '取消上传'),
])

# The combo's drop list: a white box with a 1-pixel accent border, inset 2,
# and the scroll bar parts at its right.
DROPLIST = (196, 100, [
    ('#0093D1', 0, 0, 196, 100, None),
    ('#FFFFFF', 1, 1, 194, 98, None),
    ('scrollbarbk.png', 178, 2, 16, 96, None),
    ('scrollbarup.png', 178, 2, 16, 16, None),
    ('thumbhot.png', 178, 18, 16, 34, None),
    ('scroolbardown.png', 178, 82, 16, 16, None),
], [
    (6, 6, 12, '#000000', False, '(未选子相册)'),
    (6, 30, 12, '#000000', False, '旅行'),
    (6, 54, 12, '#000000', False, '家人'),
    (6, 78, 12, '#000000', False, '2024 春'),
])

NEWFOLDER = (331, 168, [
    ('bkimage.png', 0, 0, 331, 168, (0, 0, 0, 68)),
    ('btn_close.png', 307, 8, 14, 14, None),
    ('editimage.png', 71, 45, 192, 24, None),
    ('button_normal.png', 145, 128, 76, 27, None),
    ('btn_ok_nor.png', 157, 133, 16, 16, None),
    ('button_normal.png', 227, 128, 96, 27, None),
], [
    (8, 8, 12, '#FFFFFF', True, '新建分类'),
    (19, 51, 12, '#000000', False, '分类名称'),
    (44, 80, 12, '#FF0000', False, '名称不能包含特殊字符'),
    (177, 134, 12, '#000000', False, '新建'),
    (243, 134, 12, '#000000', False, '新建并上传'),
])


def scale_dialog(dialog, radius, scale):
    """The dialog's places at a display scale: every edge and corner through
    the plug-in's rounding, as the layout and the image descriptions are."""
    def s(v):
        return scaled_length(v, scale)
    w, h, parts, texts = dialog
    parts = [(name, s(x), s(y), s(x + dw) - s(x), s(y + dh) - s(y),
              tuple(s(c) for c in corner) if corner else None)
             for name, x, y, dw, dh, corner in parts]
    texts = [(s(x), s(y), s(size), colour, bold, text) for x, y, size, colour, bold, text in texts]
    return (s(w), s(h), parts, texts), s(radius)


def mock(images, dialog, radius):
    """Assemble a dialog; parts named '#RRGGBB' are plain fills. The window
    region's rounded corners (radius in pixels) are cut to white."""
    w, h, parts, _ = dialog
    out = Image(w, h, fill=(255, 255, 255, 255))
    for name, x, y, dw, dh, corner in parts:
        if name.startswith('#'):
            out.fill(x, y, x + dw, y + dh, tuple(bytes.fromhex(name[1:])) + (255,))
        else:
            out.blit(images[name], x, y, dw, dh, corner or (0, 0, 0, 0))
    if radius:
        outside = rrect(0, 0, w, h, radius).sdf
        for y in range(h):
            for x in range(w):
                if outside(x + 0.5, y + 0.5) > 0:
                    out.rgba[(y * w + x) * 4:(y * w + x + 1) * 4] = b'\xff\xff\xff\xff'
    return out


def find_cjk_font():
    for path in ('/usr/share/fonts/truetype/wqy/wqy-microhei.ttc',
                 '/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc',
                 '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc'):
        if os.path.exists(path):
            return path
    return None


def add_texts(path, texts, scale):
    """Draw the texts with ImageMagick when it is available; then enlarge."""
    convert, font = shutil.which('convert'), find_cjk_font()
    args = [path]
    if convert and font:
        args += ['-font', font]
        for x, y, size, colour, bold, text in texts:
            args += ['-fill', colour, '-pointsize', str(size * 0.75 * 96 / 72),
                     '-stroke', colour if bold else 'none', '-strokewidth', '0.3',
                     '-annotate', '+%d+%d' % (x, y + size - 1), text]
    args += ['-filter', 'point', '-resize', '%d%%' % (scale * 100), path]
    if convert:
        subprocess.run([convert] + args, check=True)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--skin', default='skin')
    parser.add_argument('--out', default='out/skinart')
    parser.add_argument('--mock-scale', type=int, default=None,
                        help='enlarge the mock-ups this many times (default: 2 at 1x, else 1)')
    parser.add_argument('--scale', type=float, default=1, help='display scale: 1, 1.5 or 2')
    args = parser.parse_args(argv)
    if args.scale not in SCALES:
        parser.error('the skin has images for the scales %s only' % ', '.join('%g' % s for s in SCALES))
    mock_scale = args.mock_scale or (2 if args.scale == 1 else 1)
    os.makedirs(args.out, exist_ok=True)
    images = {n: load(args.skin, n, args.scale) for n in IMAGES}
    out, places = sheet(images)
    out.save(os.path.join(args.out, variant_name('sheet.png', args.scale)))
    for n, x, y in places:
        print('%-20s at %4d,%4d' % (n, x, y))
    for name, dialog, radius in (('login', LOGIN, 3), ('panel', PANEL, 5),
                               ('newfolder', NEWFOLDER, 3), ('uploading', UPLOADING, 3),
                               ('droplist', DROPLIST, 0)):
        dialog, radius = scale_dialog(dialog, radius, args.scale)
        path = os.path.join(args.out, variant_name(name + '.png', args.scale))
        mock(images, dialog, radius).save(path)
        add_texts(path, dialog[3], mock_scale)
    print('written to', args.out)


if __name__ == '__main__':
    main()
