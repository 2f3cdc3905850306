// Text in the system's ANSI code page, which only the Windows build can convert faithfully.
#include "ui/core/MarkupParser.h"
#include "ui/core/ZipArchive.h"

#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {
std::string ToAnsi(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, &bytes[0], n, nullptr, nullptr);
    return bytes;
}

std::u16string FromAnsi(const std::string& bytes) {
    std::wstring text(bytes.size() * 2 + 1, L'\0');
    int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                static_cast<int>(text.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), n);
}
}  // namespace

TEST(AnsiCodePage, LayoutsInTheAnsiCodePageParse) {
    std::string bytes = ToAnsi(L"<Label text=\"caf\u00E9\"/>");
    sky::MarkupParser parser;
    ASSERT_TRUE(parser.ParseBytes(bytes.data(), bytes.size(), sky::MarkupParser::kAnsi));
    // Whatever the code page made of the accent, the parser sees what the system converts back.
    std::u16string text = FromAnsi(bytes);
    std::u16string value = text.substr(13, text.size() - 16);  // between text=" and "/>
    EXPECT_EQ(std::u16string(parser.Root().AttributeValue(0)), value);
}

TEST(AnsiCodePage, MemberNamesAreLookedUpInTheAnsiCodePage) {
    std::string name = ToAnsi(L"\u00E9t\u00E9.png");
    std::string bytes = skytest::ZipBuilder().Add(name, "picture", false).Build();
    sky::ZipArchive zip;
    ASSERT_TRUE(zip.OpenMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(zip.FindMember(u"\u00E9t\u00E9.png"), 0);
    EXPECT_EQ(zip.FindMember(u"\u00E9T\u00E9.PNG"), 0);  // ASCII letters fold
    // Other letters do not (when the code page tells the two apart at all).
    if (ToAnsi(L"\u00C9") != ToAnsi(L"\u00E9")) {
        EXPECT_EQ(zip.FindMember(u"\u00C9t\u00E9.png"), -1);
    }
}
