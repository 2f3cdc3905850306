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


def pixels(rgba):
    return [bytes(rgba[i:i + 4]) for i in range(0, len(rgba), 4)]


class SkinImages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.drawn = {name: draw_skin.render(name) for name in draw_skin.IMAGES}

    def test_catalogue_sizes_and_masks(self):
        self.assertEqual(set(draw_skin.IMAGES), set(EXPECTED))
        for name, (w, h, masked) in EXPECTED.items():
            dw, dh, rgba = self.drawn[name]
            self.assertEqual((dw, dh, len(rgba)), (w, h, w * h * 4), name)
            self.assertEqual(draw_skin.IMAGES[name][1], masked, name)

    def test_transparency_rules(self):
        # Masked images: nothing fully transparent (the key colour stands in
        # for it), and no opaque pixel that is nearly but not exactly the key.
        # Other images: no key colour at all.
        for name, (w, h, masked) in EXPECTED.items():
            px = pixels(self.drawn[name][2])
            if masked:
                self.assertTrue(MAGENTA in px, name + ': no key colour')
                self.assertFalse([p for p in px if p[3] == 0], name)
                near = [p for p in px if p != MAGENTA and p[3] == 255
                        and p[0] > 200 and p[1] < 60 and p[2] > 200]
                self.assertFalse(near, name)
            else:
                self.assertFalse(MAGENTA in px, name + ': key colour in an unmasked image')

    def test_stretched_parts_are_uniform(self):
        def rows(name):
            w, h, rgba = self.drawn[name]
            return [bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h)]

        def cols(name):
            w, h, rgba = self.drawn[name]
            return [b''.join(rgba[(y * w + x) * 4:(y * w + x + 1) * 4] for y in range(h))
                    for x in range(w)]
        # window body between the fixed title strip and footer
        self.assertEqual(len(set(rows('bkimage.png')[28:100])), 1)
        # progress fill between its 8-pixel ends
        self.assertEqual(len(set(cols('foreprogress.png')[8:24])), 1)
        # buttons, stretched sideways; thumbs and track, stretched in height
        for name in ('button_normal.png', 'button_hot.png', 'button_pushed.png'):
            self.assertEqual(len(set(cols(name)[4:72])), 1, name)
        for name in ('thumbnor.png', 'thumbhot.png', 'thumbdown.png'):
            self.assertEqual(len(set(rows(name)[6:18])), 1, name)
        self.assertEqual(len(set(rows('scrollbarbk.png'))), 1)

    def test_committed_files_match_the_program(self):
        for name in EXPECTED:
            path = os.path.join(SKIN, name)
            self.assertTrue(os.path.exists(path), name)
            with open(path, 'rb') as f:
                w, h, rgba = decode_png(f.read())
            dw, dh, drawn = self.drawn[name]
            self.assertEqual((w, h), (dw, dh), name)
            self.assertTrue(rgba == drawn,
                            name + ' differs from the drawing: rerun draw_skin.py --out skin')

    def test_png_round_trip(self):
        w, h, rgba = self.drawn['reg_add.png']
        self.assertEqual(decode_png(encode_png(w, h, rgba)), (w, h, rgba))


if __name__ == '__main__':
    unittest.main()
