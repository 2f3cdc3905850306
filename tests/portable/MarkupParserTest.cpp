/*
 * Checks MarkupParser, which reads a layout from a UTF-16 text or from bytes in a given encoding
 * into a flat array of elements. Slot 0 of that array is a placeholder, so the root sits at index
 * 1 and a parent, child or sibling index of 0 means there is none. Trees are compared through
 * skytest::Dump, which writes each element as name{attributes}[children]. A failed parse leaves no
 * elements and reports a message, the rest of the text from where it stopped, and a line and
 * column. An optional line index maps text offsets back to lines and columns.
 */
#include "ui/core/MarkupParser.h"
#include "base/TextConv.h"

#include "MarkupTestDump.h"

#include <gtest/gtest.h>

#include <string>

using sky::MarkupCursor;
using sky::MarkupParser;
using sky::TextConv;
using skytest::Dump;

namespace {
// gtest prints std::string, so UTF-16 texts and messages are turned into UTF-8 for comparisons and
// failure output.
std::string U8(const std::u16string& s) { return TextConv::ToUtf8(s); }

// The tree of a text that must parse.
std::string Tree(const char16_t* text) {
    // A parse failure fails the current test through EXPECT but still returns the dump of whatever
    // Root() gives, so the caller's comparison reports it too.
    MarkupParser parser;
    EXPECT_TRUE(parser.ParseText(text)) << U8(text) << ": " << U8(parser.LastErrorMessage());
    return U8(Dump(parser.Root()));
}
}  // namespace

TEST(MarkupParser, WindowWithOneAttributeAndAnEmptyControl) {
    MarkupParser parser;
    ASSERT_TRUE(parser.ParseText(u"<Window size=\"331,168\"><Control /></Window>"));
    // Three because of the placeholder at index 0, then Window at 1 and Control at 2.
    ASSERT_EQ(parser.ElementCount(), 3u);
    const MarkupParser::Element* window = parser.ElementAt(1);
    const MarkupParser::Element* control = parser.ElementAt(2);
    EXPECT_EQ(window->namePos, 1u);
    EXPECT_EQ(window->firstChild, 2u);
    EXPECT_EQ(window->nextSibling, 0u);
    EXPECT_EQ(window->parent, 0u);
    // The start tag <Window size="331,168"> takes units 0 through 22, so content begins at 23; the
    // Control tag starts there, which puts its "/" at 32.
    EXPECT_EQ(window->contentPos, 23u);  // behind the ">"
    EXPECT_EQ(control->parent, 1u);
    EXPECT_EQ(control->contentPos, 32u);  // the "/" of "/>"
    EXPECT_EQ(Dump(parser.Root()), u"Window{size=331,168}[Control]");
    MarkupCursor child = parser.Root().FirstChild();
    EXPECT_FALSE(child.HasAttributes());
    EXPECT_FALSE(child.HasChildren());
    EXPECT_FALSE(child.NextSibling().IsValid());
}

TEST(MarkupParser, ShapesOfElements) {
    struct Case {
        const char16_t* text;
        const char* tree;
    } cases[] = {
        {u"<a/>", "a"},
        {u"<a />", "a"},
        {u"<a\t\r\n/>", "a"},
        {u"<a x=\"1\"/>", "a{x=1}"},
        {u"<a x=\"1\" />", "a{x=1}"},
        {u"<a x = \"1\"y=\"2\">text</a>", "a{x=1 y=2}"},
        {u"<a x=\"\"></a >", "a{x=}"},
        {u"< a ></a>", "a"},
        {u"<a><b/><c></c><d x=\"1\"/></a>", "a[b,c,d{x=1}]"},
        {u"<a><b><c/></b></a>", "a[b[c]]"},
        {u"<a/><b/>", "a,b"},                                // further top-level elements follow the root
        {u"<a/></x><b/>", "a"},                              // a stray end tag ends the document
        {u"<a x=\"1>2\" y=\"/\"/>", "a{x=1>2 y=/}"},
        {u"<a>  text with &lt;b&gt; &amp; more  </a>", "a"},
        {u"<窗口 名称=\"值\" x_1:y=\"2\"/>", "窗口{名称=值 x_1:y=2}"},
    };
    // The cases also show that a blank may follow "<", that no blank is needed between a value and
    // the next name, and that a quoted ">" or "/" does not end the tag.
    for (const Case& c : cases) EXPECT_EQ(Tree(c.text), c.tree) << U8(c.text);
}

TEST(MarkupParser, DefaultValueWithQuotEntitiesDecodesToQuotes) {
    MarkupParser parser;
    ASSERT_TRUE(parser.ParseText(
        u"<Window><Default name=\"Button\" "
        u"value=\"focusbordercolor=&quot;#FF0093D1&quot; bordersize=&quot;1&quot;\" extra=\"x\" /></Window>"));
    MarkupCursor def = parser.Root().FirstChild();
    ASSERT_EQ(def.AttributeCount(), 3);
    // The &quot; entities are decoded, which gives the list form that LengthAttributes::ScaleList
    // reads.
    EXPECT_EQ(std::u16string(def.AttributeValue(1)), u"focusbordercolor=\"#FF0093D1\" bordersize=\"1\"");
    // The shortened value leaves blanks behind; the next attribute is still found.
    EXPECT_EQ(std::u16string(def.AttributeName(2)), u"extra");
    EXPECT_EQ(std::u16string(def.AttributeValue(2)), u"x");
}

TEST(MarkupParser, EntitiesInValues) {
    struct Case {
        const char16_t* value;
        const char16_t* decoded;
    } cases[] = {
        {u"&amp;&lt;&gt;&quot;&apos;", u"&<>\"'"},
        {u"a&&amp;b", u"a&&b"},
        {u"&copy; &#65; &amp", u"&copy; &#65; &amp"},  // only the five names are decoded
        {u"&amp;amp;", u"&amp;"},                     // decoded once
        {u"x&", u"x&"},
        {u" \t spaces kept \t ", u" \t spaces kept \t "},
    };
    for (const Case& c : cases) {
        // Each value is followed by a second attribute w, so a decoded value that became shorter
        // must not disturb the one behind it.
        std::u16string text = u"<a v=\"" + std::u16string(c.value) + u"\" w=\"next\"/>";
        MarkupParser parser;
        ASSERT_TRUE(parser.ParseText(text.c_str())) << U8(text);
        EXPECT_EQ(std::u16string(parser.Root().AttributeValue(0)), c.decoded) << U8(text);
        EXPECT_EQ(std::u16string(parser.Root().AttributeValue(1)), u"next") << U8(text);
    }
}

// The location is the remaining text from the unit where parsing stopped. For <a x='1'/> that is
// the unit behind the single quote, which was not the expected double quote, so it reads 1'/>.
TEST(MarkupParser, FailuresGiveMessageAndLocation) {
    struct Case {
        const char16_t* text;
        const char* message;
        const char16_t* location;
    } cases[] = {
        {u"<a x='1'/>", "Expected attribute value", u"1'/>"},
        {u"<a x", "Error while parsing attributes", u""},
        {u"<a x=", "Expected attribute value", u""},
        {u"<a x \"1\"/>", "Error while parsing attributes", u"\"1\"/>"},
        {u"<a x=\"1\" ?>", "Error while parsing attributes", u"?>"},
        {u"<a><b></c></a>", "Unmatched closing tag", u"c></a>"},
        {u"<ab></a>", "Unmatched closing tag", u"a>"},
        {u"<a></ab>", "Unmatched closing tag", u">"},    // the unit behind the one that is not ">"
        {u"<a></a x>", "Unmatched closing tag", u">"},
        {u"<a></a", "Unmatched closing tag", u""},        // nothing behind the end of the text
        {u"<a><b><c>text", "Expected end-tag start", u""},
        {u"<a><b><c/>", "Expected start tag", u""},
        {u"<a><b/>text</a>", "Expected start tag", u"text</a>"},
        {u"hello", "Expected start tag", u"hello"},
        {u"<a", "Error parsing element name", u""},
        {u"<my-window/>", "Error parsing element name", u"-window/>"},
        {u"<a\"x\"/>", "Error parsing element name", u"\"x\"/>"},
        {u"<a x=\"1\"", "Expected start-tag closing", u""},
        {u"<a x=\"1\"/ >", "Expected start-tag closing", u"/ >"},
        {u"<a x=\"1", "Error while parsing attribute string", u""},
    };
    for (const Case& c : cases) {
        MarkupParser parser;
        EXPECT_FALSE(parser.ParseText(c.text)) << U8(c.text);
        EXPECT_EQ(U8(parser.LastErrorMessage()), c.message) << U8(c.text);
        EXPECT_EQ(std::u16string(parser.LastErrorLocation()), c.location) << U8(c.text);
        // A failed parse keeps nothing.
        EXPECT_FALSE(parser.Root().IsValid());
        // The count is 0 and not 1, so even the placeholder slot is dropped on failure.
        EXPECT_EQ(parser.ElementCount(), 0u);
    }
}

TEST(MarkupParser, ErrorLocationIsAtMostFortyNineCharacters) {
    // Two hundred units with no "<" fail at once with the whole text remaining, of which only the
    // first 49 units are given back.
    std::u16string junk(200, u'j');
    MarkupParser parser;
    EXPECT_FALSE(parser.ParseText(junk.c_str()));
    EXPECT_EQ(std::u16string(parser.LastErrorLocation()), junk.substr(0, 49));
}

// In these cases an end of text inside the root and one open child parses, while an open chain
// that already holds an element with a child of its own, such as Layout with Label, fails.
TEST(MarkupParser, DocumentMayStopInsideTheRootAndItsChildrenOnly) {
    struct Case {
        const char16_t* text;
        bool parses;
        const char* tree;
    } cases[] = {
        {u"<Window size=\"1,2\">", true, "Window{size=1,2}"},
        {u"<Window><Label text=\"x\">hello", true, "Window[Label{text=x}]"},
        {u"<Window><Label/><Button>", true, "Window[Label,Button]"},
        {u"<Window><Label/>", true, "Window[Label]"},
        {u"<Window><Layout><Label text=\"x\">hello", false, ""},
        {u"<Window><Layout><Label/>", false, ""},
    };
    for (const Case& c : cases) {
        MarkupParser parser;
        EXPECT_EQ(parser.ParseText(c.text), c.parses) << U8(c.text);
        // A failing case is checked only for its result, since Root() is then invalid.
        if (c.parses) {
            EXPECT_EQ(U8(Dump(parser.Root())), c.tree) << U8(c.text);
        }
    }
}

TEST(MarkupParser, DeclarationsAndCommentsAreSkipped) {
    // <!---> ends at the "->" right behind "<!--", so Edit is read as the second child of Window.
    EXPECT_EQ(Tree(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- top -->\r\n"
                   u"<Window><!-- a <b> in a comment --><Label/>\r\n<!---><Edit/></Window>"),
              "Window[Label,Edit]");
    // A comment ends at the first "->"; an unterminated one runs to the end.
    EXPECT_EQ(Tree(u"<!-- x -> <a/>"), "a");
    EXPECT_EQ(Tree(u"<a/><!-- never closed"), "a");
}

// Each case shows a ">" that must not end a declaration: inside quotes, inside the bracketed
// subset, or inside a comment there. CDATA and a DOCTYPE inside an element are skipped the same
// way, and the <b> inside the CDATA never becomes an element.
TEST(MarkupParser, DeclarationsEndAtTheirOwnEnd) {
    struct Case {
        const char16_t* text;
        const char* tree;
    } cases[] = {
        {u"<?xml?><!DOCTYPE x SYSTEM \"x.dtd\"><x a=\"1\"><y/></x>", "x{a=1}[y]"},
        {u"<!DOCTYPE x><x/>", "x"},
        {u"<!DOCTYPE x PUBLIC \"-//a//b\" 'c>d.dtd'>\r\n<x/><!-- -->", "x"},
        // The internal subset holds ">" of its own declarations, quoted "]" and comments.
        {u"<!DOCTYPE x [\n  <!ELEMENT x (y)*>\n  <!ATTLIST x a CDATA \"]>\">\n  <!-- ]> -->\n]>\n<x a=\"2\"><y/></x>",
         "x{a=2}[y]"},
        {u"<!DOCTYPE x [<!ENTITY e 'v'>] ><x/>", "x"},
        {u"<x><![CDATA[a<b>'c']]><y/></x>", "x[y]"},
        {u"<x><!DOCTYPE y><z/></x>", "x[z]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tree(c.text), c.tree) << U8(c.text);
}

TEST(MarkupParser, UnterminatedDeclarationFailsInsteadOfSwallowingTheDocument) {
    for (const char16_t* text : {u"<!DOCTYPE x [<!ELEMENT x ANY> <x/>", u"<!DOCTYPE x \"> <x/>",
                                 u"<!DOCTYPE x [<!-- ]> <x/>", u"<x><![CDATA[ <y/></x>"}) {
        MarkupParser parser;
        EXPECT_FALSE(parser.ParseText(text)) << U8(text);
        EXPECT_EQ(U8(parser.LastErrorMessage()), "Expected start tag") << U8(text);
        // The location starts at the "!" behind "<", so the failure points at the declaration that
        // never ended instead of at the end of the text.
        EXPECT_EQ(parser.LastErrorLocation()[0], u'!') << U8(text);
    }
}

// Lines and columns count from 1, and LF, CR LF and a lone CR each end one line. For <a x='1'/>
// the "1" is the seventh character, which gives column 7.
TEST(MarkupParser, ErrorsGiveLineAndColumn) {
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t line, column;
    } cases[] = {
        {"first line", "<a x='1'/>", 1, 7},
        {"LF", "<a>\n<b>\n</c></a>", 3, 3},
        {"CR LF", "<a>\r\n<b>\r\n</c></a>", 3, 3},
        {"lone CR", "<a>\r<b>\r</c></a>", 3, 3},
        // Names are terminated over the line break behind them; the count still sees it.
        {"break behind a name", "<a\nx=\"1\"\ny='2'/>", 3, 4},
        // A value shortened by its entities does not move the lines or columns behind it.
        {"behind entities", "<a x=\"&amp;&amp;\" y='1'/>", 1, 22},
        {"characters, not bytes", "<a x=\"\xE5\x80\xBC\xF0\x9F\x98\x80\" y='1'/>", 1, 14},
        {"end of the text", "<a>\n<b><c>", 2, 7},
        {"at a line break", "<a>\n<b/>\nz", 3, 1},
    };
    // In the "characters, not bytes" case, 值 takes 3 bytes and 😀 takes 4, yet each counts as one
    // column, so the "1" behind y=' lands on column 14. The "behind entities" case counts both
    // &amp; as written, five columns each, and reaches 22.
    for (const Case& c : cases) {
        MarkupParser parser;
        EXPECT_FALSE(parser.ParseBytes(c.bytes.data(), c.bytes.size(), MarkupParser::kUtf8)) << c.what;
        EXPECT_EQ(parser.LastErrorLine(), c.line) << c.what;
        EXPECT_EQ(parser.LastErrorColumn(), c.column) << c.what;
    }
    // The same from a UTF-16 text, and no position for a failure outside the text.
    MarkupParser parser;
    EXPECT_FALSE(parser.ParseText(u"<a>\n <b></a>"));
    EXPECT_EQ(parser.LastErrorLine(), 2u);
    EXPECT_EQ(parser.LastErrorColumn(), 7u);
    // 7 is not one of the encodings, so parsing fails before any text exists and there is no
    // position to report.
    EXPECT_FALSE(parser.ParseBytes("<a/>", 4, 7));
    EXPECT_EQ(parser.LastErrorLine(), 0u);
    EXPECT_EQ(parser.LastErrorColumn(), 0u);
    // A successful parse clears the position of the earlier failure.
    EXPECT_TRUE(parser.ParseText(u"<a/>"));
    EXPECT_EQ(parser.LastErrorLine(), 0u);
}

TEST(MarkupParser, LineIndexPlacesElementsAndAttributes) {
    MarkupParser parser;
    EXPECT_TRUE(parser.ParseText(u"<a>\n<b/>"));
    uint32_t line = 0, column = 0;
    // The index is only kept when KeepLineIndex(true) is set, which the test does before the parse
    // it then queries.
    EXPECT_FALSE(parser.LineColumn(0, line, column));  // not kept by default

    parser.KeepLineIndex(true);
    // CR LF counts as one break, the lone CR before font as another, and each tab as one column,
    // which gives the expected 4:9 and 5:1 below.
    ASSERT_TRUE(parser.ParseText(u"<?xml?>\r\n<Window\r\n  size=\"1,2\">\n\t<Label\ttext=\"&lt;\u5024\"\rfont=\"1\"/></Window>"));
    MarkupCursor label = parser.Root().FirstChild();
    auto at = [&](const char16_t* p) {
        uint32_t l = 0, c = 0;
        // Cursor strings point into the parser's own text, so their distance from Text() is the
        // offset that LineColumn takes.
        EXPECT_TRUE(parser.LineColumn(static_cast<uint32_t>(p - parser.Text()), l, c));
        return std::to_string(l) + ":" + std::to_string(c);
    };
    EXPECT_EQ(at(parser.Root().ElementName()), "2:2");
    EXPECT_EQ(at(parser.Root().AttributeName(0)), "3:3");
    EXPECT_EQ(at(label.ElementName()), "4:3");
    EXPECT_EQ(at(label.AttributeName(0)), "4:9");
    EXPECT_EQ(at(label.AttributeName(1)), "5:1");
    // An offset past the end of the text has no line or column.
    EXPECT_FALSE(parser.LineColumn(static_cast<uint32_t>(parser.TextLength() + 1), line, column));
}

TEST(MarkupParser, DocumentsWithoutElementsHaveNoRoot) {
    // Texts with no element still count as parsed; only Root() tells that nothing was found.
    for (const char16_t* text : {u"", u" \r\n\t", u"<!-- only a comment -->", u"<?xml version=\"1.0\"?>"}) {
        MarkupParser parser;
        EXPECT_TRUE(parser.ParseText(text)) << U8(text);
        EXPECT_FALSE(parser.Root().IsValid()) << U8(text);
    }
    MarkupParser parser;
    EXPECT_TRUE(parser.ParseText(nullptr));
    EXPECT_FALSE(parser.Root().IsValid());
}

TEST(MarkupParser, BytesInEveryEncoding) {
    const std::u16string text = u"<窗 t=\"值\"/>";
    const std::string utf8 = TextConv::ToUtf8(text);
    // Writes the byte-order mark and then each UTF-16 unit in the chosen byte order. Every
    // character of the text lies in the basic plane, so one unit per character is enough.
    auto utf16 = [&](bool little) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t c : text) {
            char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            bytes += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        int encoding;
        bool parses;
    } cases[] = {
        {"UTF-8", utf8, MarkupParser::kUtf8, true},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + utf8, MarkupParser::kUtf8, true},
        {"UTF-16 LE", utf16(true), MarkupParser::kUtf16, true},
        {"UTF-16 BE", utf16(false), MarkupParser::kUtf16, true},
        {"UTF-16 LE with an odd last byte", utf16(true) + "!", MarkupParser::kUtf16, true},
        {"UTF-16 without byte-order mark", utf16(true).substr(2), MarkupParser::kUtf16, false},
        {"UTF-16 of one byte", "\xFF", MarkupParser::kUtf16, false},
        {"unknown encoding", utf8, 3, false},
    };
    for (const Case& c : cases) {
        MarkupParser parser;
        EXPECT_EQ(parser.ParseBytes(c.bytes.data(), c.bytes.size(), c.encoding), c.parses) << c.what;
        if (c.parses) {
            EXPECT_EQ(Dump(parser.Root()), u"窗{t=值}") << c.what;
        } else {
            EXPECT_FALSE(parser.Root().IsValid()) << c.what;
        }
    }
    // Plain ASCII is the same in every ANSI code page.
    MarkupParser parser;
    const char ansi[] = "<a b=\"c\"/>";
    // sizeof counts the terminating NUL, which is not part of the document.
    EXPECT_TRUE(parser.ParseBytes(ansi, sizeof ansi - 1, MarkupParser::kAnsi));
    EXPECT_EQ(Dump(parser.Root()), u"a{b=c}");
}

// Capacity grows from 0 by half the old size plus 500. With 501 entries, 500 no longer suffice, so
// 500 + 250 + 500 = 1250; then 1250 + 625 + 500 = 2375.
TEST(MarkupParser, ElementArrayGrowsByHalfPlusFiveHundred) {
    struct Case {
        int elements;  // besides the placeholder
        size_t capacity;
    } cases[] = {{1, 500}, {499, 500}, {500, 1250}, {1249, 1250}, {1250, 2375}};
    for (const Case& c : cases) {
        std::u16string text = u"<r>";
        // The root stays open to the end of the text, which is allowed, and holds elements - 1
        // empty children.
        for (int i = 1; i < c.elements; ++i) text += u"<e/>";
        MarkupParser parser;
        ASSERT_TRUE(parser.ParseText(text.c_str()));
        EXPECT_EQ(parser.ElementCount(), static_cast<uint32_t>(c.elements) + 1);
        EXPECT_EQ(parser.ElementCapacity(), c.capacity) << c.elements;
    }
}

TEST(MarkupParser, DeepNestingNeedsNoStack) {
    // Two hundred thousand levels must parse; elements are numbered in the order their start tags
    // appear, so the parent of index depth is depth - 1.
    const int depth = 200000;
    std::u16string open, close;
    for (int i = 0; i < depth; ++i) open += u"<a>";
    for (int i = 0; i < depth; ++i) close += u"</a>";
    MarkupParser parser;
    ASSERT_TRUE(parser.ParseText((open + close).c_str()));
    EXPECT_EQ(parser.ElementCount(), static_cast<uint32_t>(depth) + 1);
    EXPECT_EQ(parser.ElementAt(depth)->parent, static_cast<uint32_t>(depth) - 1);
    // The same nesting with no end tags fails, since the text stops deeper than the root and one
    // open child.
    EXPECT_FALSE(parser.ParseText(open.c_str()));
    EXPECT_EQ(std::u16string(parser.LastErrorMessage()), u"Expected end-tag start");
}

TEST(MarkupParser, ParsingAgainReplacesTheDocument) {
    MarkupParser parser;
    ASSERT_TRUE(parser.ParseText(u"<a><b/><c/></a>"));
    ASSERT_TRUE(parser.ParseText(u"<x y=\"1\"/>"));
    EXPECT_EQ(Dump(parser.Root()), u"x{y=1}");
    // The earlier three elements are gone; only x and the placeholder remain.
    EXPECT_EQ(parser.ElementCount(), 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(parser.LastErrorMessage()), "");
    parser.Clear();
    EXPECT_FALSE(parser.Root().IsValid());
}
