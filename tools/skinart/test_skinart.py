"""Checks of the skin images: run with
    python3 -m unittest discover -s tools/skinart
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw_skin  # noqa: E402
from raster import decode_png, encode_png  # noqa: E402

SKIN = os.path.normpath(os.path.join(HERE, '..', '..', 'skin'))

# The places the layouts draw each image into; masked ones are loaded with
# mask='#FFFF00FF'.
EXPECTED = {
    'bkimage.png': (331, 168, False), 'logoimage.png': (323, 61, False),
    'btn_close.png': (14, 14, True),
    'button_normal.png': (76, 27, False), 'button_hot.png': (76, 27, True),
    'button_pushed.png': (76, 27, True),
    'btn_login_nor.png': (16, 16, False), 'btn_new_nor.png': (16, 16, False),
    'btn_ok_nor.png': (16, 16, False), 'reg_add.png': (16, 16, False),
    'editimage.png': (192, 24, False), 'find_password.png': (27, 23, False),
    'checked.png': (15, 15, False), 'checked_h.png': (15, 15, False),
    'unchecked.png': (15, 15, False), 'unchecked_h.png': (15, 15, False),
    'combo_nor.png': (192, 24, False), 'comboitembk.png': (192, 24, False),
    'scrollbarup.png': (16, 16, True), 'scroolbardown.png': (16, 16, True),
    'thumbnor.png': (16, 24, True), 'thumbhot.png': (16, 24, True),
    'thumbdown.png': (16, 24, True), 'scrollbarbk.png': (16, 24, True),
    'bkprogress.png': (272, 12, False), 'foreprogress.png': (32, 12, False),
    'forepassword.png': (16, 16, False),
    'dialog_ok.png': (32, 32, False), 'dialog_error.png': (32, 32, False),
}

MAGENTA = b'\xff\x00\xff\xff'
LARGER = (1.5, 2)


def scaled(length, scale):
    """The plug-in's rounding of a layout number: half away from zero."""
    return int(length * scale + 0.5)


def pixels(rgba):
    return [bytes(rgba[i:i + 4]) for i in range(0, len(rgba), 4)]


def premultiplied(rgba, masked):
    """Floats (r, g, b, a) 0..1 per pixel, premultiplied, with the key colour
    made transparent as the loader does for masked images."""
    out = []
    for i in range(0, len(rgba), 4):
        p = bytes(rgba[i:i + 4])
        a = 0.0 if masked and p == MAGENTA else p[3] / 255.0
        out.append((p[0] / 255.0 * a, p[1] / 255.0 * a, p[2] / 255.0 * a, a))
    return out


def area_average(px, w, h, tw, th):
    """Box-filters a w x h image down to tw x th by exact area coverage: what
    the eye sees of a larger drawing from further away."""
    fx, fy = w / tw, h / th

    def spans(i, f, n):
        lo, hi = i * f, (i + 1) * f
        j = int(lo)
        while j < n and j < hi:
            yield j, min(hi, j + 1) - max(lo, j)
            j += 1
    out = []
    for ty in range(th):
        ys = list(spans(ty, fy, h))
        for tx in range(tw):
            acc = [0.0] * 4
            for sx, wx in spans(tx, fx, w):
                for sy, wy in ys:
                    p = px[sy * w + sx]
                    for k in range(4):
                        acc[k] += p[k] * wx * wy
            out.append(tuple(v / (fx * fy) for v in acc))
    return out


class SkinImages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # (name, scale) -> (width, height, rgba)
        cls.drawn = {(name, scale): draw_skin.render(name, scale)
                     for name in draw_skin.IMAGES for scale in draw_skin.SCALES}

    def test_catalogue_sizes_and_masks(self):
        # Every variant is as large as the place the layout gives the image at
        # that scale, so a window at exactly 1.5x or 2x draws it unresampled.
        self.assertEqual(set(draw_skin.IMAGES), set(EXPECTED))
        self.assertEqual(draw_skin.SCALES, (1, 1.5, 2))
        for name, (w, h, masked) in EXPECTED.items():
            self.assertEqual(draw_skin.IMAGES[name][1], masked, name)
            for scale in draw_skin.SCALES:
                sw, sh = scaled(w, scale), scaled(h, scale)
                dw, dh, rgba = self.drawn[name, scale]
                self.assertEqual((dw, dh, len(rgba)), (sw, sh, sw * sh * 4), (name, scale))
        # the odd sizes round up: 27 x 1.5 = 40.5
        self.assertEqual(self.drawn['button_normal.png', 1.5][:2], (114, 41))
        self.assertEqual(self.drawn['checked.png', 1.5][:2], (23, 23))

    def test_variant_names(self):
        cases = [('bkimage.png', 1, 'bkimage.png'), ('bkimage.png', 1.5, 'bkimage@1.5x.png'),
                 ('bkimage.png', 2, 'bkimage@2x.png'), ('a.b.png', 2, 'a.b@2x.png'),
                 ('noext', 1.5, 'noext@1.5x')]
        for name, scale, expected in cases:
            self.assertEqual(draw_skin.variant_name(name, scale), expected)

    def test_larger_variants_look_like_the_1x_image(self):
        # Seen from further away (area-averaged to the 1x size), a larger
        # drawing must give the 1x picture: same colours in the same places. A
        # wrong colour, a shifted shape or a missing part shows far above the
        # anti-aliasing differences allowed here. 1.5x is allowed more: its
        # one-pixel borders become two whole pixels (crisp rather than a
        # pixel and a half), which darkens small boxes seen from afar.
        limits = {1.5: (0.15, 0.5, 0.06), 2: (0.02, 0.2, 0.02)}  # mean, worst pixel, overall colour
        for name, (w, h, masked) in EXPECTED.items():
            base = premultiplied(self.drawn[name, 1][2], masked)
            for scale in LARGER:
                sw, sh, rgba = self.drawn[name, scale]
                small = area_average(premultiplied(rgba, masked), sw, sh, w, h)
                diffs = [max(abs(a - b) for a, b in zip(p, q)) for p, q in zip(small, base)]
                overall = max(abs(sum(p[k] for p in small) - sum(q[k] for q in base)) / len(base)
                              for k in range(4))
                mean_limit, worst_limit, overall_limit = limits[scale]
                self.assertLess(sum(diffs) / len(diffs), mean_limit, (name, scale))
                self.assertLess(max(diffs), worst_limit, (name, scale))
                self.assertLess(overall, overall_limit, (name, scale))

    def test_larger_variants_are_redrawn_not_enlarged(self):
        # An anti-aliased edge is about one pixel wide at every scale, so a
        # redraw at 2x has about twice as many partly covered pixels as the 1x
        # image (the outline is twice as long); an enlargement of the 1x image
        # has four times as many (every edge pixel becomes a 2 x 2 block, or a
        # ramp two pixels wide). At 1.5x: about 1.5 against 2.25. (Icons with
        # real alpha: the key colour of masked ones hides their faint edges.)
        def partial(name, scale):
            return sum(1 for p in pixels(self.drawn[name, scale][2]) if 0 < p[3] < 255)
        for name in ('dialog_ok.png', 'dialog_error.png', 'reg_add.png', 'btn_new_nor.png',
                     'btn_ok_nor.png', 'btn_login_nor.png', 'find_password.png'):
            base = partial(name, 1)
            self.assertGreater(base, 0, name)
            for scale, limit in ((1.5, 2.0), (2, 2.8)):
                ratio = partial(name, scale) / base
                self.assertLess(ratio, limit, (name, scale, ratio))

    def test_transparency_rules(self):
        # Masked images: nothing fully transparent (the key colour stands in
        # for it), and no opaque pixel that is nearly but not exactly the key.
        # Other images: no key colour at all. At every scale.
        for name, (w, h, masked) in EXPECTED.items():
            for scale in draw_skin.SCALES:
                where = (name, scale)
                px = pixels(self.drawn[name, scale][2])
                if masked:
                    self.assertTrue(MAGENTA in px, where)
                    self.assertFalse([p for p in px if p[3] == 0], where)
                    near = [p for p in px if p != MAGENTA and p[3] == 255
                            and p[0] > 200 and p[1] < 60 and p[2] > 200]
                    self.assertFalse(near, where)
                else:
                    self.assertFalse(MAGENTA in px, where)

    def test_stretched_parts_are_uniform(self):
        # The zones the layouts stretch, at each scale where the window's
        # rounding puts them (corner 28 of bkimage is 42 pixels at 1.5x).
        for scale in draw_skin.SCALES:
            def rows(name):
                w, h, rgba = self.drawn[name, scale]
                return [bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h)]

            def cols(name):
                w, h, rgba = self.drawn[name, scale]
                return [b''.join(rgba[(y * w + x) * 4:(y * w + x + 1) * 4] for y in range(h))
                        for x in range(w)]

            def zone(a, b):
                return slice(scaled(a, scale), scaled(b, scale))
            # window body between the fixed title strip and footer
            self.assertEqual(len(set(rows('bkimage.png')[zone(28, 100)])), 1, scale)
            # progress fill between its 8-pixel ends
            self.assertEqual(len(set(cols('foreprogress.png')[zone(8, 24)])), 1, scale)
            # buttons, stretched sideways; thumbs and track, stretched in height
            for name in ('button_normal.png', 'button_hot.png', 'button_pushed.png'):
                self.assertEqual(len(set(cols(name)[zone(4, 72)])), 1, (name, scale))
            for name in ('thumbnor.png', 'thumbhot.png', 'thumbdown.png'):
                self.assertEqual(len(set(rows(name)[zone(6, 18)])), 1, (name, scale))
            self.assertEqual(len(set(rows('scrollbarbk.png'))), 1, scale)

    def test_committed_files_match_the_program(self):
        for name in EXPECTED:
            for scale in draw_skin.SCALES:
                file_name = draw_skin.variant_name(name, scale)
                path = os.path.join(SKIN, file_name)
                self.assertTrue(os.path.exists(path), file_name)
                with open(path, 'rb') as f:
                    w, h, rgba = decode_png(f.read())
                dw, dh, drawn = self.drawn[name, scale]
                self.assertEqual((w, h), (dw, dh), file_name)
                self.assertTrue(rgba == drawn,
                                file_name + ' differs from the drawing: rerun draw_skin.py --out skin')

    def test_no_stray_skin_images(self):
        # Every PNG in the skin is one the program draws: a leftover variant
        # would be packed into the plug-in and picked at its scale.
        drawn = {draw_skin.variant_name(n, s) for n in EXPECTED for s in draw_skin.SCALES}
        present = {f for f in os.listdir(SKIN) if f.endswith('.png')}
        self.assertEqual(present, drawn)

    def test_png_round_trip(self):
        w, h, rgba = self.drawn['reg_add.png', 1.5]
        self.assertEqual(decode_png(encode_png(w, h, rgba)), (w, h, rgba))


if __name__ == '__main__':
    unittest.main()
