/*
 * Converts each line to UTF-8, adds a newline and flushes at once, so piped output appears line by
 * line.
 */
#include "host/ConsoleText.h"

#include "base/TextConv.h"
#include "base/WinText.h"

#include <cstdio>

namespace pixhost {

void ConsoleText::Line(const std::wstring& text) {
    std::string utf8 = sky::TextConv::ToUtf8(sky::U16(text.c_str())) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

}  // namespace pixhost
