// The layout builder with a diagnostics sink: it reports what it could not load or read, placed by
// line and column, and builds exactly what it builds without one.
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "ui/controls/ContainerUI.h"
#include "ui/core/IControlFactory.h"
#include "ui/core/LayoutBuilder.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace skytest;
using namespace sky;

namespace {
// Keeps every reported problem's text as UTF-8, in the order the builder reports them.
struct Collect : ILayoutDiagnostics {
    void Report(const LayoutProblem& problem) override { lines.push_back(TextConv::ToUtf8(problem.Text())); }
    std::vector<std::string> lines;
};

// Makes a container only for "Mystery" and returns null for any other name, so other unknown
// elements stay unbuilt.
struct Factory : IControlFactory {
    ControlUI* MakeControl(const char16_t* name) override {
        return UIString(name) == u"Mystery" ? new ContainerUI() : nullptr;
    }
};

// The names of a tree's controls, depth first: what was built.
std::string Names(ControlUI* control) {
    // Writes a control's name, then for containers its children in brackets. A container with no
    // children gives "[]", as in "m[]".
    std::string out = TextConv::ToUtf8(control->GetName().c_str());
    if (auto* container = dynamic_cast<ContainerUI*>(control)) {
        out += "[";
        for (int i = 0; i < container->Count(); ++i) out += (i ? "," : "") + Names(container->ItemAt(i));
        out += "]";
    }
    return out;
}
}  // namespace

// The same skin is built once without a sink and once with one. The trees must match, and the sink
// must hold exactly the listed problems.
TEST(LayoutBuilderDiagnostics, ReportsWhatItLeavesOutAndBuildsTheSame) {
    std::wstring folder = FreshFolder() + L"\\";
    // Include sources are looked up in this skin folder.
    SkinSource::Process().SetSkinFolder(U16(folder.c_str()).c_str());
    // row.xml carries an attribute nothing reads. broken.xml has an attribute value the parser
    // rejects.
    WriteBytes(folder + L"row.xml", "<Window>\n<Label name=\"a\" colour=\"1\"/>\n</Window>");
    WriteBytes(folder + L"broken.xml", "<Window>\n  <Label name='x'/>\n</Window>");
    // Line by line, main.xml has: a size with three numbers, a font registered, a factory-made and
    // an unknown element, a repeated include, a missing include, a broken include, and a font
    // index past the registered fonts.
    WriteBytes(folder + L"main.xml",
               "<Window size=\"10,20,30\">\n"
               "<Font name=\"x\"/>\n"
               "<VerticalLayout name=\"list\">\n"
               "  <Mystery name=\"m\"/><Oddity name=\"o\"><Label name=\"under\"/></Oddity>\n"
               "  <Include source=\"row.xml\" count=\"2\"/>\n"
               "  <Include source=\"gone.xml\"/>\n"
               "  <Include source=\"broken.xml\"/>\n"
               "  <Label name=\"f\" font=\"1\"/>\n"
               "</VerticalLayout>\n"
               "</Window>");
    Factory factory;
    LayoutBuilder plain;
    // The baseline build passes no diagnostics sink.
    std::unique_ptr<ControlUI> expected(plain.Build(u"main.xml", nullptr, &factory, nullptr, nullptr));
    ASSERT_NE(expected, nullptr);

    Collect collect;
    LayoutBuilder builder;
    builder.SetDiagnostics(&collect);
    std::unique_ptr<ControlUI> built(builder.Build(u"main.xml", nullptr, &factory, nullptr, nullptr));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(Names(built.get()), Names(expected.get()));
    // The root is the VerticalLayout "list". Each of the two repeats of row.xml adds "a", while
    // gone.xml and broken.xml add nothing.
    EXPECT_EQ(Names(built.get()), "list[m[],a,a,f]");
    EXPECT_EQ(collect.lines, (std::vector<std::string>{
                                 "main.xml:1:9: attribute \"size\": \"10,20,30\" has 3 numbers where 2 are read",
                                 "main.xml:6:12: attribute \"source\": layout \"gone.xml\" is not in the skin",
                                 "main.xml:8:19: attribute \"font\": \"1\" names no font: the layout registers 1 (0 to 0)",
                                 // The factory makes Mystery; Oddity nobody makes.
                                 "main.xml:4:23: unknown element \"Oddity\": it and what it holds are left out",
                                 // Each inclusion reports again.
                                 "row.xml:2:17: attribute \"colour\": unknown attribute of \"Label\" (nothing reads it)",
                                 "row.xml:2:17: attribute \"colour\": unknown attribute of \"Label\" (nothing reads it)",
                                 "broken.xml:2:16: Expected attribute value",
                             }));

    // A top-level layout that cannot be read or parsed.
    Collect top;
    // A name that cannot be opened is reported without a position. Text that fails to parse is
    // placed under "(layout text)".
    LayoutBuilder failing;
    failing.SetDiagnostics(&top);
    EXPECT_EQ(failing.Build(u"nothere.xml", nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(failing.Build(u"<Window>\n<a x=\"1\"\n y/></Window>", nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(top.lines, (std::vector<std::string>{"nothere.xml: Error opening file",
                                                   "(layout text):3:3: Error while parsing attributes"}));
}
