// Our parser against pugixml (native build only): inside the layouts' subset both must give the
// same element tree with the same attribute names and values; outside it ours must fail with a
// message rather than succeed with another tree.
#include "ui/core/MarkupParser.h"
#include "base/TextConv.h"

#include "MarkupTestDump.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using sky::MarkupParser;
using sky::TextConv;

namespace {
// pugixml's element tree in the form of skytest::Dump.
std::string DumpPugi(const pugi::xml_node& parent) {
    std::string out;
    for (pugi::xml_node e = parent.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        if (!out.empty()) out += ",";
        out += e.name();
        if (e.first_attribute()) {
            out += "{";
            for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
                if (a != e.first_attribute()) out += " ";
                out += std::string(a.name()) + "=" + a.value();
            }
            out += "}";
        }
        std::string children = DumpPugi(e);
        if (!children.empty()) out += "[" + children + "]";
    }
    return out;
}

struct Outcome {
    bool parsed;
    std::string tree;  // or the message of a failure
};

Outcome Ours(const std::string& bytes) {
    MarkupParser parser;
    if (!parser.ParseBytes(bytes.data(), bytes.size(), MarkupParser::kUtf8)) {
        return {false, TextConv::ToUtf8(parser.LastErrorMessage())};
    }
    return {true, TextConv::ToUtf8(skytest::Dump(parser.Root()))};
}

Outcome Pugi(const std::string& bytes) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) return {false, result.description()};
    return {true, DumpPugi(doc)};
}

// Random documents inside the subset: a declaration, a DOCTYPE and comments or not, names of name
// characters (no "-"), double-quoted values with the five entities, CJK and the characters a
// value may hold, blanks and line breaks between attributes, content text before the children.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    std::string Document() {
        std::string out;
        if (Chance(2)) out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + Blank();
        if (Chance(4)) out += Pick({"<!DOCTYPE Window>", "<!DOCTYPE Window SYSTEM \"w.dtd\">",
                                    "<!DOCTYPE Window [\n<!ELEMENT Window ANY>\n<!ATTLIST Window a CDATA \"]>\">\n]>"}) +
                              Blank();
        if (Chance(4)) out += "<!-- " + Text() + " -->" + Blank();
        Element(out, 0);
        if (Chance(4)) out += Blank() + "<!-- end -->";
        return out + Blank();
    }

private:
    bool Chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::string Pick(std::initializer_list<const char*> items) { return *(items.begin() + Between(0, static_cast<int>(items.size()) - 1)); }

    std::string Blank() { return Pick({"", " ", "\n", "\r\n  ", "\t"}); }
    std::string Separator() { return Pick({" ", "  ", "\n    ", "\r\n\t", "\t"}); }

    std::string Name() {
        std::string name = Pick({"a", "Window", "_x", "Label", "x:y", "控件", "b"});
        int more = Between(0, 3);
        for (int i = 0; i < more; ++i) name += Pick({"1", "z", "_", ":", "名", "Q"});
        return name;
    }

    std::string Text() {
        std::string text;
        int parts = Between(0, 5);
        for (int i = 0; i < parts; ++i) {
            text += Pick({"text", " ", "值", "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "#FF0093D1", "'", ">", "/", "=",
                          "file='a.png' corner='1,2,3,4'", "😀", "0,1"});
        }
        return text;
    }

    void Element(std::string& out, int depth) {
        std::string name = Name();
        out += "<" + name;
        int attributes = Between(0, 4);
        for (int i = 0; i < attributes; ++i) {
            out += Separator() + Name() + Pick({"=", " = ", "\n="}) + "\"" + Text() + "\"";
        }
        out += Pick({"", " ", "\n  "});
        int children = depth < 4 ? Between(0, 3) : 0;
        if (children == 0 && Chance(2)) {
            out += "/>";
            return;
        }
        out += ">";
        if (Chance(3)) out += Text();
        for (int i = 0; i < children; ++i) {
            out += Blank();
            if (Chance(6)) out += "<!-- " + Text() + " -->" + Blank();
            Element(out, depth + 1);
        }
        out += Blank() + "</" + name + Pick({">", " >", "\n>"});
    }

    std::mt19937 random_;
};

// Layouts have always ended a comment at its first "->" (skin/README.md); an XML reader ends it at
// "-->". The two differ only where a comment holds "->" before its "-->".
bool CommentRulesDisagree(const std::string& document) {
    for (size_t open = document.find("<!--"); open != std::string::npos; open = document.find("<!--", open + 1)) {
        size_t ours = document.find("->", open + 2), xml = document.find("-->", open + 4);
        if (ours != std::string::npos && ours + 1 != xml + 2) return true;
    }
    return false;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    return out;
}
}  // namespace

TEST(MarkupDifferential, GeneratedDocumentsInsideTheSubsetGiveTheSameTree) {
    Generator generator(20261213);
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string document = generator.Document();
        Outcome ours = Ours(document), pugi = Pugi(document);
        ASSERT_TRUE(pugi.parsed) << pugi.tree << ": " << Escaped(document);  // the generator's own fault
        ASSERT_TRUE(ours.parsed) << ours.tree << ": " << Escaped(document);
        ASSERT_EQ(ours.tree, pugi.tree) << Escaped(document);
        ++compared;
    }
    EXPECT_EQ(compared, 3000);
}

TEST(MarkupDifferential, ShippedLayoutsGiveTheSameTree) {
    for (const char* name : {"login_panel.xml", "upload_panel.xml", "dialog_new.xml", "dialog_uploading.xml",
                             "dialog_upload.xml"}) {
        std::ifstream in(std::string(SKY_SOURCE_DIR) + "/skin/" + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << name;
        Outcome ours = Ours(bytes), pugi = Pugi(bytes);
        ASSERT_TRUE(ours.parsed && pugi.parsed) << name;
        EXPECT_EQ(ours.tree, pugi.tree) << name;
    }
}

TEST(MarkupDifferential, OutsideTheSubsetOursFailsWithAMessage) {
    for (const char* document : {
             "<a x='1'/>",                     // single quotes
             "<a data-x=\"1\"/>",              // "-" in an attribute name
             "<my-window/>",                   // "-" in an element name
             "<a x=\"1\" y/>",                 // an attribute without a value
             "<a><b></a></b>",                 // crossed elements
             "<!DOCTYPE a [<!ELEMENT a ANY>",  // a declaration that never ends
             "<a><b/>text</a>",                // text behind a child
             "<a x=\"1\"",                     // the text ends inside a tag
         }) {
        Outcome ours = Ours(document);
        EXPECT_FALSE(ours.parsed) << document << " gave " << ours.tree;
        EXPECT_FALSE(ours.tree.empty()) << document;
    }
}

// Random damage to documents of the subset: whenever both parsers accept the result, the trees are
// the same, so ours never reads a damaged layout differently from an XML reader.
TEST(MarkupDifferential, DamagedDocumentsBothParsersAcceptGiveTheSameTree) {
    Generator generator(7);
    std::mt19937 random(11);
    const char* const kDamage[] = {"<", ">", "\"", "'", "-", "/", "&", "!", "?", " ", "=", "]"};
    int bothAccepted = 0, commentsEndingEarly = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string document = generator.Document();
        // Only ASCII units are damaged: a broken UTF-8 sequence is a matter of the conversion.
        size_t at = std::uniform_int_distribution<size_t>(0, document.size() - 1)(random);
        while (static_cast<unsigned char>(document[at]) >= 0x80) at = (at + 1) % document.size();
        switch (random() % 3) {
            case 0: document.erase(at, 1); break;
            case 1: document.insert(at, kDamage[random() % std::size(kDamage)]); break;
            default: document[at] = kDamage[random() % std::size(kDamage)][0]; break;
        }
        if (CommentRulesDisagree(document)) {
            ++commentsEndingEarly;
            continue;
        }
        Outcome ours = Ours(document), pugi = Pugi(document);
        if (!ours.parsed || !pugi.parsed) continue;
        ++bothAccepted;
        EXPECT_EQ(ours.tree, pugi.tree) << Escaped(document);
    }
    EXPECT_GT(bothAccepted, 1000);
    EXPECT_LT(commentsEndingEarly, 100);
}
