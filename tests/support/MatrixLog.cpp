/*
 * Prints each matrix case as a CASE line before it runs and a ROW line with its outcome. stdout is
 * flushed after each line, so a crash still shows the last case. End also reports a mismatch to
 * GoogleTest. End names the case stored by the last Begin, so Begin must come first.
 */
#include "support/MatrixLog.h"

#include "base/TextConv.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace skytest {

namespace {
// A cell keeps the table's shape: no column separators or line breaks inside.
std::string Cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A pipe becomes a slash, and each CR or LF becomes the two characters backslash and n, so
        // CRLF yields two of them.
        if (c == '|') out += "/";
        else if (c == '\r' || c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}
}  // namespace

void MatrixLog::Begin(const std::string& name) {
    name_ = name;
    std::printf("[ CASE ] %s | %s\n", Cell(group_).c_str(), Cell(name).c_str());
    std::fflush(stdout);
}

bool MatrixLog::End(const std::string& expected, const std::string& observed) {
    bool ok = expected == observed;
    std::printf("[ ROW  ] %s | %s | %s | %s | %s\n", Cell(group_).c_str(), Cell(name_).c_str(), Cell(expected).c_str(),
                Cell(observed).c_str(), ok ? "ok" : "FAIL");
    std::fflush(stdout);
    // A non-fatal expectation, so the remaining cases of the matrix still run.
    EXPECT_EQ(expected, observed) << group_ << " | " << name_;
    return ok;
}

bool MatrixLog::End(const std::u16string& expected, const std::u16string& observed) {
    return End(Utf8(expected), Utf8(observed));
}

std::string Utf8(const std::u16string& text) { return sky::TextConv::ToUtf8(text); }
// Each wchar_t is taken as one UTF-16 unit, which matches the 16-bit wchar_t of Windows.
std::string Utf8(const std::wstring& text) { return Utf8(std::u16string(text.begin(), text.end())); }

}  // namespace skytest
