#!/usr/bin/env python3
# Writes the committed seed corpora of the fuzz targets (fuzz/corpus/<target>/): layouts like the
# skin's, small images, a small skin package. Run again after changing it; the files are small.
import io
import os
import struct
import subprocess
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CORPUS = os.path.join(HERE, "corpus")

LOGIN = """<?xml version="1.0" encoding="utf-8" standalone="yes" ?>
<Window size="331,294" caption="0,0,0,30" roundcorner="6,6,0,0">
  <Font name="微软雅黑" size="12" bold="false" default="true" />
  <Font name="微软雅黑" size="12" bold="true" />
  <Font name="宋体" size="14" bold="true" />
  <Font name="宋体" size="12" bold="true" />
  <Default name="Button" value="focusbordercolor=&quot;#FF0093D1&quot; bordersize=&quot;1&quot;" />
  <Default name="Edit" value="focusbordercolor=&quot;#FF0093D1&quot; bordersize=&quot;1&quot;" />
  <!-- the whole window -->
  <VerticalLayout inset="4,0,4,0" bkimage="file='bkimage.png' corner='0,28,0,68'" sizebox="4,4,4,4">
    <HorizontalLayout height="30" inset="4,2,0,0">
      <Label text="Pixvane版Skyrell上传工具" width="280" textcolor="#FFFFFFFF" font="3" />
      <Control />
      <VerticalLayout inset="0,6,0,0">
        <Button name="closebtn" width="14" height="14" tooltip="点击这里直接退出" normalimage="file='btn_close.png' mask='#FFFF00FF'" bordersize="0" />
      </VerticalLayout>
    </HorizontalLayout>
    <HorizontalLayout height="61" bkimage="file='logoimage.png'">
      <Label text="用户登录" width="100" textcolor="#FFFFFFFF" align="center" font="2"/>
    </HorizontalLayout>
    <Container>
      <Label text="账号：" pos="44,2,78,26" float="true" />
      <Edit name="accountedit" pos="82,3,274,27" float="true" bkimage="file='editimage.png'" />
      <Edit name="pwdedit" pos="82,40,274,64" float="true" password="true" bkimage="file='editimage.png'" />
      <Button name="login" text="{i btn_login_nor.png 1 0} 登录 " pos="120,124,207,150" float="true" showhtml="true" normalimage="file='button_normal.png'" hotimage="file='button_hot.png' mask='#FFFF00FF'" />
    </Container>
  </VerticalLayout>
</Window>
"""

NEW_FOLDER = """<?xml version="1.0" encoding="utf-8"?>
<Window size="331,168" caption="0,0,0,30" roundcorner="6,6,0,0">
<Font name="宋体" size="12" underline="true" />
<Default name="Button" value="focusbordercolor=&quot;#FF0093D1&quot; bordersize=&quot;1&quot;" />
<VerticalLayout inset="4,0,4,0" bkimage="file='bkimage.png' corner='0,0,0,68'">
<Container pos="15,45,260,69" float="true"><HorizontalLayout height="24">
<Label name="classname" text="分类名称" /><Edit name="input_name" width="192" bkimage="file='editimage.png'" />
</HorizontalLayout></Container>
<Label name="classname_error" text="类名称不合法" width="208" textcolor="FF9EA5B8" font="4"/>
<Progress name="progress" foreimage="file='foreprogress.png'" bkimage="file='bkprogress.png'" min="0" max="1000" value="0" />
<Combo name="albums" itembkimage="file='comboitmebk.png'" text="a &amp; b &lt;c&gt; &apos;d&apos;" />
</VerticalLayout>
</Window>
"""

SMALL = [
    '<Window size="331,168"><Control /></Window>',
    '<a x="1"><b y=\'2\'/></a>',
    '<a x "1"/>',
    '<Window><Layout><Label text="x">hello',
    '<Window><Label text="x">hello',
    '<a><b></c></a>',
    '<a ' + " ".join('n%d="v%d"' % (i, i) for i in range(66)) + "/>",
    '<!-- c --><?pi ?><a>&amp;&lt;&gt;&quot;&apos;&copy;</a></x>',
    # Declarations end at their own ">", past an internal subset; pugixml gives the same tree.
    '<?xml version="1.0"?><!DOCTYPE x SYSTEM "x.dtd"><x a="1"><y/></x>',
    '<!DOCTYPE x [\n<!ELEMENT x (y)*>\n<!ATTLIST x a CDATA "]>">\n<!-- ]> -->\n]>\n<x a="2"><![CDATA[<z/>]]><y/></x>',
]


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def markup():
    docs = {"login": LOGIN, "new_folder": NEW_FOLDER}
    docs.update({"small%d" % i: text for i, text in enumerate(SMALL)})
    for name, text in docs.items():
        write("markup", name + ".utf8", b"\x00" + text.encode("utf-8"))
        write("markup", name + ".text", b"\x03" + text.encode("utf-16-le"))
    write("markup", "login.bom", b"\x00\xef\xbb\xbf" + LOGIN.encode("utf-8"))
    write("markup", "new_folder.utf16le", b"\x01\xff\xfe" + NEW_FOLDER.encode("utf-16-le"))
    write("markup", "new_folder.utf16be", b"\x01\xfe\xff" + NEW_FOLDER.encode("utf-16-be"))
    write("markup", "small0.ansi", b"\x02" + SMALL[0].encode("ascii"))


def skin_png(name):
    with open(os.path.join(ROOT, "skin", name), "rb") as f:
        return f.read()


def bmp(width, height):
    rows = b""
    for y in range(height):
        row = b"".join(bytes((x * 40 % 256, y * 60 % 256, 200, 128 + x)) for x in range(width))
        rows += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height, 1, 32, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


def converted(fmt):
    convert = "/usr/bin/convert"
    if not os.path.exists(convert):
        return None
    png = os.path.join(ROOT, "skin", "btn_close.png")
    return subprocess.run([convert, png, fmt + ":-"], check=True, stdout=subprocess.PIPE).stdout


def image():
    for name in ("btn_close.png", "checked.png", "scrollbarbk.png", "unchecked_h.png"):
        write("image", name, skin_png(name))
    write("image", "small.bmp", bmp(3, 2))
    for fmt in ("gif", "jpg", "psd", "tga"):
        data = converted(fmt)
        if data:
            write("image", "btn_close." + fmt, data)


def package(members, comment=b""):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data, method in members:
            z.writestr(zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0)), data, compress_type=method)
        z.comment = comment
    return out.getvalue()


def zips():
    deflated, stored = zipfile.ZIP_DEFLATED, zipfile.ZIP_STORED
    write("zip", "skin.zip", package([
        ("dialog_new.xml", NEW_FOLDER.encode("utf-8"), deflated),
        ("btn_close.png", skin_png("btn_close.png"), stored),
        ("skin/checked.png", skin_png("checked.png"), deflated),
    ]))
    write("zip", "comment.zip", package([("a.xml", SMALL[0].encode(), deflated)], b"skin package" * 4))
    write("zip", "empty_member.zip", package([("empty.xml", b"", stored), ("A.XML", b"<a/>", stored)]))


def strings():
    write("strings", "ops1", bytes(range(0, 256, 3)))
    write("strings", "ops2", bytes([7, 1, 2, 3, 8, 2, 2, 3, 10, 1, 2, 3, 9, 1, 2, 3] * 8))
    write("strings", "ops3", bytes([0, 9, 70] + [1] * 70 + [1, 5, 100] + [3] * 100 + [2, 3, 40, 4, 0]))


def attributes():
    # First byte: bit 0 picks one byte per unit (even) or UTF-16LE pairs (odd); the rest picks how
    # many numbers a list is read as.
    texts = {
        "list": 'focusbordercolor="#FF0093D1" bordersize="1"',
        "list_bad": 'a="1"  b="2" c=3 d="',
        "numbers": "4,0,4,0",
        "negative": " -12,+7,2147483648,-2147483649",
        "color": "#FF0093D1",
        "hex": "0xFFffFFff1 0x -0x10",
        "bool": "true",
    }
    for name, text in texts.items():
        write("attributes", name, bytes([8]) + text.encode("ascii"))
    write("attributes", "utf16", bytes([9]) + 'text="张三" width="192"'.encode("utf-16-le"))


def imagespec():
    # 16 bytes of item rectangle, one byte that splits the text into description and modifier.
    def item(left, top, right, bottom):
        return struct.pack("<4i", left, top, right, bottom)
    cases = {
        "bkimage": (item(0, 0, 331, 294), "file='bkimage.png' corner='0,28,0,68'", ""),
        "mask": (item(10, 10, 24, 24), "file='btn_close.png' mask='#FFFF00FF'", "dest='0,0,14,14'"),
        "bare": (item(0, 0, 100, 30), "logoimage.png", "fade='128' hole='true'"),
        "two": (item(5, 5, 50, 50), "file='a.png' source='0,0,10,10' file='b.png' xtiled='true'", "ytiled='true'"),
        "res": (item(-20, -20, 20, 20), "res='101' restype='PNG' dest='1,2,300,400'", "file = 'c.png'"),
        "huge": (item(2147483000, 0, 2147483647, 10), "file='a.png' dest='1000,0,2147483647,10'", ""),
    }
    for name, (rect, description, modifier) in cases.items():
        text = (description + modifier).encode("ascii")
        write("imagespec", name, rect + bytes([len(description) if modifier else 0]) + text)


def settings():
    digest = b"0123456789abcdef0123456789abcdef"
    write("settings", "chinese", "张三".encode("utf-8") + b"\r\n" + digest + "\r\n旅行\r\n1\r\n1".encode("utf-8"))
    write("settings", "empty_values", b"\r\n\r\n\r\n0\r\n0")
    write("settings", "lf_only", b"a\nd\nal\n1\n1")
    write("settings", "extra_break", b"a\r\nd\r\nal\r\n1\r\n1\r\n")
    write("settings", "zero_byte", b"a\0b\r\nd\r\nal\r\n0\r\n1")
    write("settings", "byte_order_mark", b"\xef\xbb\xbf" + "张三".encode("utf-8") + b"\r\n" + digest + b"\r\n\r\n1\r\n1")
    write("settings", "bad_utf8", b"\xff\xfe\xc0\x8a\r\r\n\xed\xa0\x80\r\n\xf4\x90\x80\x80\r\n1 \r\n1")


if __name__ == "__main__":
    # Files are overwritten, never removed: the corpora also keep inputs that fuzzing once found
    # troublesome (jpeg_huffman_overflow.jpg, psd_matte.psd).
    markup()
    image()
    zips()
    strings()
    attributes()
    imagespec()
    settings()
