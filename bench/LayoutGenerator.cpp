/*
 * Builds a skin layout of exactly the requested byte count. Generate starts from the fixed head,
 * appends numbered copies of one panel block for as long as the next one still leaves room, and
 * then writes a comment of dots that takes up the gap before the fixed tail. Block numbers each
 * copy, so element names stay distinct across panels.
 */
#include "LayoutGenerator.h"

namespace skybench {

namespace {
const char* const kHead = "\xEF\xBB\xBF" R"(<?xml version="1.0" encoding="utf-8" standalone="yes" ?>
<Window size="331,294" caption="0,0,0,30" roundcorner="6,6,0,0">
  <Font name="微软雅黑" size="12" bold="false" default="true" />
  <Font name="宋体" size="14" bold="true" />
  <Font name="宋体" size="12" underline="true" />
  <Default name="Button" value="focusbordercolor=&quot;#FF0093D1&quot; bordersize=&quot;1&quot;" />
  <Default name="Edit" value="focusbordercolor=&quot;#FF0093D1&quot; bordersize=&quot;1&quot;" />
  <VerticalLayout inset="4,0,4,0" bkimage="file='bkimage.png' corner='0,28,0,68'" sizebox="4,4,4,4">
)";

// One panel; every "#" becomes the panel's number, so that names stay unique.
const char* const kBlock = R"(    <!-- panel # -->
    <HorizontalLayout height="30" inset="4,2,0,0">
      <Label name="title#" text="Pixvane版Skyrell上传工具" width="280" textcolor="#FFFFFFFF" font="3" />
      <Control />
      <VerticalLayout inset="0,6,0,0">
        <Button name="closebtn#" width="14" height="14" tooltip="点击这里直接退出"
                normalimage="file='btn_close.png' mask='#FFFF00FF'" bordersize="0" />
      </VerticalLayout>
    </HorizontalLayout>
    <Container>
      <Label text="账号：" pos="44,2,78,26" float="true" />
      <Edit name="accountedit#" pos="82,3,274,27" float="true" bkimage="file='editimage.png'" />
      <Edit name="pwdedit#" pos="82,30,274,54" float="true" password="true" textpadding="4,3,4,3" />
      <Text name="failed#" text="图片上传失败!" pos="42,11,288,56" float="true" visible="false" textcolor="#FF37426B"
            font="3" textpadding="0,0,0,0" endellipsis="true" />
      <Button name="help#" text="如何使用Skyrell便捷下载备份相册?" pos="42,38,270,54" float="true" align="left" font="2" />
      <Combo name="albums#" pos="82,40,274,64" float="true" text="a &amp; b &lt;c&gt;"
             itembkimage="file='comboitembk.png'" itemtextpadding="4,1,1,1" />
      <Button name="login#" text="{i btn_login_nor.png 1 0} 登录 " pos="120,124,207,150" float="true"
              showhtml="true" normalimage="file='button_normal.png'"
              hotimage="file='button_hot.png' mask='#FFFF00FF'" pushedimage="file='button_pushed.png' mask='#FFFF00FF'" />
      <Progress name="progress#" pos="20,100,300,112" float="true" foreimage="file='foreprogress.png'"
                bkimage="file='bkprogress.png'" min="0" max="1000" value="0" />
    </Container>
)";

// Closes the outer layout and the window that kHead opens; Generate reserves its 30 bytes in every
// size check.
const char* const kTail = "  </VerticalLayout>\n</Window>\n";

// Example: for n = 7, "title#" becomes "title7" and "panel #" becomes "panel 7", while
// "mask='#FFFF00FF'" stays as it is because the next character is 'F'.
std::string Block(int n) {
    std::string block;
    for (const char* c = kBlock; *c; ++c) {
        // c[1] is at worst the terminating NUL, so the look-ahead never leaves the string.
        if (*c == '#' && c[1] != 'F') {  // "#FF..." colours stay
            block += std::to_string(n);
        } else {
            block += *c;
        }
    }
    return block;
}
}  // namespace

std::string LayoutGenerator::Generate(size_t size) {
    std::string text = kHead;
    const std::string tail = kTail;
    const std::string padOpen = "    <!-- ", padClose = " -->\n";
    for (int n = 0;; ++n) {
        std::string block = Block(n);
        // The padding comment's fixed parts and the tail are counted too, so the loop stops before
        // the block that would leave no room for them.
        if (text.size() + block.size() + padOpen.size() + padClose.size() + tail.size() > size) break;
        text += block;
    }
    // A comment fills the rest, so the layout has exactly the size asked for.
    size_t pad = size - text.size() - tail.size() - padOpen.size() - padClose.size();
    text += padOpen + std::string(pad, '.') + padClose + tail;
    return text;
}

}  // namespace skybench
