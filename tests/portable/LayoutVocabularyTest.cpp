// The layout checker's vocabulary against the sources it mirrors: every attribute name a control's
// SetAttribute compares with is in the vocabulary of that class, and every attribute the vocabulary
// gives a class is compared with there. A control that learns or drops an attribute fails this
// until the vocabulary follows.
#include "ui/core/LayoutVocabulary.h"
#include "base/TextConv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

using sky::LayoutVocabulary;
using sky::TextConv;

namespace {
// The body of Class::SetAttribute in its source file, "" when it has none.
std::string SetAttributeBody(const std::string& className) {
    std::ifstream in(std::string(SKY_SOURCE_DIR) + "/ui/controls/" + className + ".cpp", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = text.find("void " + className + "::SetAttribute(");
    if (start == std::string::npos) return "";
    return text.substr(start, text.find("\n}\n", start) - start);
}

// The u"..." literals a body compares an attribute name with.
std::set<std::string> ComparedNames(const std::string& body) {
    std::set<std::string> names;
    std::regex compared(R"re((?:n|UIString\(name\)) == (?:\(vertical_ \? )?u"([a-z0-9]+)"(?: : u"([a-z0-9]+)")?)re");
    for (std::sregex_iterator i(body.begin(), body.end(), compared), end; i != end; ++i) {
        names.insert((*i)[1]);
        if ((*i)[2].matched) names.insert((*i)[2]);
    }
    return names;
}

std::set<std::string> Vocabulary(const char16_t* className) {
    size_t count = 0;
    const LayoutVocabulary::Attribute* attributes = LayoutVocabulary::OwnAttributes(className, count);
    std::set<std::string> names;
    for (size_t i = 0; i < count; ++i) names.insert(TextConv::ToUtf8(attributes[i].name));
    return names;
}
}  // namespace

TEST(LayoutVocabulary, MatchesTheControlsSetAttribute) {
    struct Case {
        const char* source;
        const char16_t* vocabulary;
    } cases[] = {
        {"ControlUI", u"Control"},     {"LabelUI", u"Label"},         {"ButtonUI", u"Button"},
        {"OptionUI", u"Option"},       {"EditUI", u"Edit"},           {"ProgressUI", u"Progress"},
        {"SliderUI", u"Slider"},       {"ContainerUI", u"Container"}, {"TileLayoutUI", u"TileLayout"},
        {"TabLayoutUI", u"TabLayout"}, {"ComboUI", u"Combo"},         {"ListElementUI", u"ListElement"},
    };
    // Every control hands the screen reader's attributes on to AccessibleInfo.
    std::set<std::string> accessible;
    {
        std::ifstream in(std::string(SKY_SOURCE_DIR) + "/ui/core/AccessibleInfo.cpp", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t start = text.find("bool AccessibleInfo::IsAttribute(");
        ASSERT_NE(start, std::string::npos);
        std::string body = text.substr(start, text.find("\n}\n", start) - start);
        std::regex compared(R"re(name == u"([a-z]+)")re");
        for (std::sregex_iterator i(body.begin(), body.end(), compared), end; i != end; ++i) accessible.insert((*i)[1]);
        ASSERT_EQ(accessible.size(), 3u);
    }
    for (const Case& c : cases) {
        std::string body = SetAttributeBody(c.source);
        ASSERT_FALSE(body.empty()) << c.source;
        std::set<std::string> read = ComparedNames(body);
        if (body.find("AccessibleInfo::IsAttribute(n)") != std::string::npos) read.insert(accessible.begin(), accessible.end());
        EXPECT_EQ(read, Vocabulary(c.vocabulary)) << c.source;
    }
    // The linear layouts compare one name each, by orientation; the base reads "sepimm".
    std::set<std::string> linear = ComparedNames(SetAttributeBody("LinearLayoutUI"));
    EXPECT_EQ(linear, (std::set<std::string>{"sepheight", "sepwidth", "sepimm"}));
    EXPECT_EQ(Vocabulary(u"LinearLayout"), std::set<std::string>{"sepimm"});
    EXPECT_EQ(Vocabulary(u"VerticalLayout"), std::set<std::string>{"sepheight"});
    EXPECT_EQ(Vocabulary(u"HorizontalLayout"), std::set<std::string>{"sepwidth"});
    // The scroll bar's part images are composed from prefixes and suffixes.
    std::string scrollBar = SetAttributeBody("ScrollBarUI");
    std::set<std::string> expected = ComparedNames(scrollBar);
    for (const char* part : {"bk", "button1", "button2", "thumb", "rail"}) {
        EXPECT_NE(scrollBar.find(std::string("u\"") + part + "\""), std::string::npos) << part;
        for (const char* state : {"normalimage", "hotimage", "pushedimage", "disabledimage"}) {
            EXPECT_NE(scrollBar.find(std::string("u\"") + state + "\""), std::string::npos) << state;
            expected.insert(std::string(part) + state);
        }
    }
    EXPECT_EQ(Vocabulary(u"ScrollBar"), expected);
}

TEST(LayoutVocabulary, RolesAndInheritance) {
    using Role = LayoutVocabulary::Role;
    EXPECT_EQ(LayoutVocabulary::RoleOf(u"Window"), Role::kWindow);
    EXPECT_EQ(LayoutVocabulary::RoleOf(u"Font"), Role::kResource);
    EXPECT_EQ(LayoutVocabulary::RoleOf(u"Include"), Role::kInclude);
    EXPECT_EQ(LayoutVocabulary::RoleOf(u"ListLabelElement"), Role::kControl);
    EXPECT_EQ(LayoutVocabulary::RoleOf(u"LinearLayout"), Role::kUnknown);  // a base class, no element
    EXPECT_EQ(LayoutVocabulary::RoleOf(u"button"), Role::kUnknown);        // names are exact
    ASSERT_NE(LayoutVocabulary::Find(u"Option", u"pos"), nullptr);          // from Control, three bases up
    EXPECT_EQ(LayoutVocabulary::Find(u"Option", u"pos")->count, 4);
    EXPECT_EQ(LayoutVocabulary::Find(u"VerticalLayout", u"sepwidth"), nullptr);
    EXPECT_EQ(LayoutVocabulary::Find(u"Window", u"pos"), nullptr);
    EXPECT_TRUE(LayoutVocabulary::HasDefaults(u"VScrollBar"));
    EXPECT_FALSE(LayoutVocabulary::HasDefaults(u"Font"));
}
