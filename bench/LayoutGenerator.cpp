#include "LayoutGenerator.h"

namespace skybench {

namespace {
const char* const kHead =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>\r\n"
    "<Window size=\"331,294\" caption=\"0,0,0,30\" roundcorner=\"6,6,0,0\">\r\n"
    "  <Font name=\"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91\" size=\"12\" bold=\"false\" default=\"true\" />\r\n"
    "  <Font name=\"\xE5\xAE\x8B\xE4\xBD\x93\" size=\"14\" bold=\"true\" />\r\n"
    "  <Default name=\"Button\" value=\"focusbordercolor=&quot;#FF0093D1&quot; bordersize=&quot;1&quot;\" />\r\n"
    "  <Default name=\"Edit\" value=\"focusbordercolor=&quot;#FF0093D1&quot; bordersize=&quot;1&quot;\" />\r\n"
    "  <VerticalLayout inset=\"4,0,4,0\" bkimage=\"file='bkimage.png' corner='0,28,0,68'\" sizebox=\"4,4,4,4\">\r\n";

const char* const kTail = "  </VerticalLayout>\r\n</Window>\r\n";

// One block of a panel; n makes names unique.
std::string Block(int n) {
    std::string id = std::to_string(n);
    return "    <!-- panel " + id + " -->\r\n"
           "    <HorizontalLayout height=\"30\" inset=\"4,2,0,0\">\r\n"
           "      <Label name=\"title" + id + "\" text=\"Pixvane\xE7\x89\x88Skyrell\xE4\xB8\x8A\xE4\xBC\xA0\xE5\xB7\xA5\xE5\x85\xB7\" width=\"280\" textcolor=\"#FFFFFFFF\" font=\"3\" />\r\n"
           "      <Control />\r\n"
           "      <VerticalLayout inset=\"0,6,0,0\">\r\n"
           "        <Button name=\"closebtn" + id + "\" width=\"14\" height=\"14\" tooltip=\"\xE7\x82\xB9\xE5\x87\xBB\xE8\xBF\x99\xE9\x87\x8C\xE7\x9B\xB4\xE6\x8E\xA5\xE9\x80\x80\xE5\x87\xBA\" normalimage=\"file='btn_close.png' mask='#FFFF00FF'\" bordersize=\"0\" />\r\n"
           "      </VerticalLayout>\r\n"
           "    </HorizontalLayout>\r\n"
           "    <Container>\r\n"
           "      <Label text=\"\xE8\xB4\xA6\xE5\x8F\xB7\xEF\xBC\x9A\" pos=\"44,2,78,26\" float=\"true\" />\r\n"
           "      <Edit name=\"accountedit" + id + "\" pos=\"82,3,274,27\" float=\"true\" bkimage=\"file='editimage.png'\" />\r\n"
           "      <Combo name=\"albums" + id + "\" pos=\"82,40,274,64\" float=\"true\" text=\"a &amp; b &lt;c&gt;\" itembkimage=\"file='comboitembk.png'\" />\r\n"
           "      <Button name=\"login" + id + "\" text=\"{i btn_login_nor.png 1 0} \xE7\x99\xBB\xE5\xBD\x95 \" pos=\"120,124,207,150\" float=\"true\" showhtml=\"true\" normalimage=\"file='button_normal.png'\" hotimage=\"file='button_hot.png' mask='#FFFF00FF'\" pushedimage=\"file='button_pushed.png' mask='#FFFF00FF'\" />\r\n"
           "      <Progress name=\"progress" + id + "\" pos=\"20,100,300,112\" float=\"true\" foreimage=\"file='foreprogress.png'\" bkimage=\"file='bkprogress.png'\" min=\"0\" max=\"1000\" value=\"0\" />\r\n"
           "    </Container>\r\n";
}
}  // namespace

std::string LayoutGenerator::Generate(size_t size) {
    std::string text = kHead;
    const std::string tail = kTail;
    const std::string padOpen = "    <!-- ", padClose = " -->\r\n";
    for (int n = 0;; ++n) {
        std::string block = Block(n);
        if (text.size() + block.size() + padOpen.size() + padClose.size() + tail.size() > size) break;
        text += block;
    }
    // A comment fills the rest, so the layout has exactly the size asked for.
    size_t pad = size - text.size() - tail.size() - padOpen.size() - padClose.size();
    text += padOpen + std::string(pad, '.') + padClose + tail;
    return text;
}

}  // namespace skybench
