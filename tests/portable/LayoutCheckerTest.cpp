// The layout checker on the skin: the shipped layouts are clean (but for the one image the upload
// panel names on purpose), and a broken copy of each layout gets the problem reported at the right
// file, line and column. Expected places are counted here from the broken text itself.
#include "ui/core/LayoutChecker.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using sky::LayoutChecker;
using sky::LayoutProblem;
using sky::SkinSource;
using sky::TextConv;

namespace {
// The five shipped layouts that both the clean-skin test and the broken-copy test walk, each
// checked on its own.
const char* const kLayouts[] = {"login_panel.xml", "upload_panel.xml", "dialog_new.xml", "dialog_uploading.xml",
                                "dialog_upload.xml"};

std::string SkinFolder() { return std::string(SKY_SOURCE_DIR) + "/skin"; }

// Reads in binary mode, so carriage returns are kept and every byte offset found in the returned
// text is an offset into the file as the checker reads it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Keeps each reported problem as UTF-8 text, in the order the checker reports them.
struct Collect : sky::ILayoutDiagnostics {
    void Report(const LayoutProblem& problem) override { lines.push_back(TextConv::ToUtf8(problem.Text())); }
    std::vector<std::string> lines;
};

// Points a fresh SkinSource at the folder and checks a single layout; the count CheckFile returns
// must match the number of reports, so a problem that is counted but not reported, or reported but
// not counted, fails here.
std::vector<std::string> Check(const std::string& folder, const char* layout) {
    SkinSource source;
    source.SetSkinFolder(TextConv::FromUtf8(folder).c_str());
    Collect collect;
    int count = LayoutChecker::CheckFile(source, TextConv::FromUtf8(layout).c_str(), collect);
    EXPECT_EQ(count, static_cast<int>(collect.lines.size()));
    return collect.lines;
}

// "line:column" of a byte offset of UTF-8 text, counting characters.
std::string Place(const std::string& text, size_t offset) {
    // Lines and columns both start at 1, and a newline resets the column.
    int line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

testing::AssertionResult Holds(const std::vector<std::string>& problems, const std::string& wanted) {
    for (const std::string& p : problems) {
        if (p == wanted) return testing::AssertionSuccess();
    }
    // On failure, every problem actually reported is listed beneath the wanted one, so a wrong
    // place or wording can be seen.
    testing::AssertionResult failure = testing::AssertionFailure() << "no \"" << wanted << "\" among:";
    for (const std::string& p : problems) failure << "\n  " << p;
    return failure;
}

// A copy of the skin folder with one layout replaced.
std::string BrokenSkin(const char* layout, const std::string& text) {
    // directory_iterator is not recursive, so only the files directly in the skin folder are
    // copied.
    std::filesystem::path folder = std::filesystem::path(skytest::TempFolder());
    for (const auto& entry : std::filesystem::directory_iterator(SkinFolder())) {
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    }
    // trunc overwrites the copied layout, or creates a new file such as case.xml that the skin did
    // not have.
    std::ofstream(folder / layout, std::ios::binary | std::ios::trunc) << text;
    return folder.string();
}
}  // namespace

// The shipped layouts report exactly the problems skin/known-problems.txt lists as on purpose.
TEST(LayoutChecker, ShippedLayoutsReportOnlyTheKnownProblems) {
    // Multisets, so a problem the checker reports twice must also be listed twice in the file.
    std::multiset<std::string> known, found;
    std::istringstream list(ReadFile(SkinFolder() + "/known-problems.txt"));
    // Blank lines and lines starting with '#' are not problems.
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#') known.insert(line);
    }
    for (const char* layout : kLayouts) {
        for (const std::string& problem : Check(SkinFolder(), layout)) {
            // Without its place: "file:line:column: message" becomes "file: message".
            size_t file = problem.find(':'), message = problem.find(": ");
            // For "a.xml:3:7: msg", file is 5 and message is 9, giving "a.xml: msg".
            found.insert(problem.substr(0, file) + problem.substr(message));
        }
    }
    EXPECT_EQ(found, known);
    // Pins the list's size, so an unreadable list (empty known) cannot pass just because nothing
    // was found.
    EXPECT_EQ(known.size(), 6u);
    // One of them with its place: the album list's item background, misspelt on purpose.
    std::string text = ReadFile(SkinFolder() + "/upload_panel.xml");
    // The expected place is taken from the raw file text, so it follows the attribute wherever it
    // moves in the layout.
    std::vector<std::string> problems = Check(SkinFolder(), "upload_panel.xml");
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "upload_panel.xml:" + Place(text, text.find("itembkimage=")) +
                            ": attribute \"itembkimage\": image \"comboitmebk.png\" is not in the skin"),
              problems.end());
}

TEST(LayoutChecker, BrokenCopiesOfEveryLayoutArePlaced) {
    for (const char* layout : kLayouts) {
        const std::string original = ReadFile(SkinFolder() + "/" + layout);
        // Every layout must hold a Button, because all three breaks below are made around the
        // first one.
        const size_t button = original.find("<Button ");
        ASSERT_NE(button, std::string::npos) << layout;
        // The "+1" points at the quote itself, not at the '='; erasing it leaves the name, the '='
        // and then the bare value.
        const size_t value = original.find("=\"", button) + 1;  // the opening quote of its first value

        // A missing quote: the parser's message, placed behind the first unit of the value (as the
        // parser's location has always been).
        std::string text = original;
        text.erase(value, 1);
        std::vector<std::string> problems = Check(BrokenSkin(layout, text), layout);
        ASSERT_EQ(problems.size(), 1u) << layout;
        // After the erase, offset value holds the value's first character, so value + 1 is the
        // place just behind it.
        EXPECT_EQ(problems[0], std::string(layout) + ":" + Place(text, value + 1) + ": Expected attribute value");

        // An attribute nothing reads.
        text = original;
        // button + 7 is just past "<Button"; the inserted text starts with a space, so the new
        // name begins at button + 8.
        text.insert(button + 7, " colour=\"#FF000000\"");
        problems = Check(BrokenSkin(layout, text), layout);
        EXPECT_TRUE(Holds(problems, std::string(layout) + ":" + Place(text, button + 8) +
                                        ": attribute \"colour\": unknown attribute of \"Button\" (nothing reads it)"));

        // An image the skin lacks.
        text = original;
        size_t image = text.find("image=\"file='");
        ASSERT_NE(image, std::string::npos) << layout;
        // 13 is the length of image="file=' so name is the first character of the file name.
        size_t name = image + 13;
        // Only the file name is replaced, up to but not including its closing single quote.
        text.replace(name, text.find('\'', name) - name, "missing.png");
        // The attribute may be any name ending in "image" (such as "bkimage"), so its start is
        // found from the space before it; the substr below runs from there to the end of "image".
        size_t attribute = text.rfind(' ', image) + 1;
        problems = Check(BrokenSkin(layout, text), layout);
        EXPECT_TRUE(Holds(problems, std::string(layout) + ":" + Place(text, attribute) + ": attribute \"" +
                                        text.substr(attribute, image + 5 - attribute) +
                                        "\": image \"missing.png\" is not in the skin"));
    }
}

TEST(LayoutChecker, ValuesThatDoNotReadAsTheirAttributeExpects) {
    struct Case {
        const char* element;
        const char* message;
    } cases[] = {
        {"<Label pos=\"1,2,3\"/>", "attribute \"pos\": \"1,2,3\" has 3 numbers where 4 are read"},
        {"<Label pos=\"1,2,3,x\"/>", "attribute \"pos\": \"1,2,3,x\" is not a list of numbers"},
        {"<Label width=\"12px\"/>", "attribute \"width\": \"12px\" is not a decimal number"},
        {"<Label float=\"yes\"/>", "attribute \"float\": \"yes\" is neither true nor false (it reads as false)"},
        {"<Label textcolor=\"#FF00GG00\"/>",
         "attribute \"textcolor\": \"#FF00GG00\" is not a colour (hexadecimal AARRGGBB, an optional #)"},
        {"<Label font=\"2\"/>", "attribute \"font\": \"2\" names no font: the layout registers 2 (0 to 1)"},
        {"<Label align=\"middle\"/>", "attribute \"align\": \"middle\" holds none of left, center, right, top, bottom"},
        {"<Label bkimage=\"file='bkimage.png' corners='1,2,3,4'\"/>",
         "attribute \"bkimage\": image description \"file='bkimage.png' corners='1,2,3,4'\": unknown key \"corners\""},
        {"<Label bkimage=\"file=&quot;bkimage.png&quot;\"/>",
         "attribute \"bkimage\": image description \"file=\"bkimage.png\"\": the value of \"file\" is not in single quotes"},
        {"<Label bkimage=\"nothere.png\"/>", "attribute \"bkimage\": image \"nothere.png\" is not in the skin"},
        {"<Container vscrollbarstyle=\"thumbnormalimage=&quot;x.png&quot;\"/>",
         "attribute \"vscrollbarstyle\": in the list, \"thumbnormalimage\": image \"x.png\" is not in the skin"},
        {"<Include source=\"gone.xml\"/>", "attribute \"source\": layout \"gone.xml\" is not in the skin"},
        {"<Button showhtml=\"true\" text=\"{b}{i gone.png 1 0} {i}x{/i} {i file='bkimage.png'}\"/>",
         "attribute \"text\": in the text, image \"gone.png\" is not in the skin"},
        {"<Buton/>", "unknown element \"Buton\": it and what it holds are left out"},
        {"<Container><Font name=\"x\"/></Container>", "\"Font\" is read only as a child of the root"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("<Window>\n<Font name=\"a\"/><Font name=\"b\"/>\n") + c.element + "\n</Window>";
        std::vector<std::string> problems = Check(BrokenSkin("case.xml", text), "case.xml");
        ASSERT_EQ(problems.size(), 1u) << c.element;
        // Only the message is matched here; its place is checked on the next line.
        EXPECT_NE(problems[0].find(std::string(": ") + c.message), std::string::npos) << problems[0];
        // rfind with a start of 0 is a prefix test: the problem must begin with "case.xml:3:".
        EXPECT_EQ(problems[0].rfind("case.xml:3:", 0), 0u) << problems[0];
    }
    // A name an XML reader would not take, which ours does.
    std::vector<std::string> digit = Check(BrokenSkin("case.xml", "<Window>\n<2nd/>\n</Window>"), "case.xml");
    // Two problems are reported, but only the first is pinned.
    ASSERT_EQ(digit.size(), 2u);
    EXPECT_EQ(digit[0], "case.xml:2:2: element name \"2nd\" starts with a digit");
    // Class defaults: their list is checked against the class they are for.
    std::string text = "<Window>\n<Default name=\"Button\" value=\"bordersize=&quot;x&quot; hue=&quot;1&quot;\"/>\n</Window>";
    std::vector<std::string> problems = Check(BrokenSkin("case.xml", text), "case.xml");
    ASSERT_EQ(problems.size(), 2u);
    // Column 24 is where "value" starts (after "<Default", a space, name="Button" and a space);
    // both problems found inside the list are placed at the attribute that holds it.
    EXPECT_EQ(problems[0], "case.xml:2:24: attribute \"value\": in the list, \"bordersize\": \"x\" is not a decimal number");
    EXPECT_EQ(problems[1], "case.xml:2:24: attribute \"value\": unknown attribute \"hue\" of \"Button\" in the list (nothing reads it)");
}
