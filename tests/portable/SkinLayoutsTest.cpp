// The five layouts of the skin folder, read the way the dialogs read them: each parses, sets up
// its window, registers the fonts and class defaults the dialogs count on, names the controls the
// dialogs look up, and draws only images that the folder holds.
#include "ui/core/MarkupParser.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using sky::MarkupCursor;
using sky::MarkupParser;
using sky::SkinSource;
using sky::TextConv;

namespace {
// The layouts the tests load; the image check unions the references of all five.
const char* const kLayouts[] = {"login_panel.xml", "upload_panel.xml", "dialog_new.xml", "dialog_uploading.xml",
                                "dialog_upload.xml"};

std::string SkinFolder() { return std::string(SKY_SOURCE_DIR) + "/skin"; }

// Parses a layout of the skin folder into parser, the way the dialogs load it.
testing::AssertionResult Load(MarkupParser& parser, const char* layout) {
    // A fresh folder source for each load, so every layout is parsed straight from the files on
    // disk.
    SkinSource source;
    source.SetSkinFolder(TextConv::FromUtf8(SkinFolder()).c_str());
    // On failure the layout name, the parser's last error message and the error location all go
    // into the assertion message.
    if (parser.ParseSkinFile(source, TextConv::FromUtf8(layout).c_str(), MarkupParser::kUtf8)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << layout << ": " << TextConv::ToUtf8(parser.LastErrorMessage()) << " at \""
                                       << TextConv::ToUtf8(parser.LastErrorLocation()) << "\"";
}

// A null pointer becomes an empty string, so absent text compares equal to "".
std::string Utf8(const char16_t* text) { return text ? TextConv::ToUtf8(text) : std::string(); }

// Returns the value of the first attribute with exactly this name, or "" when there is none, so
// callers cannot tell a missing attribute from an empty one.
std::string Attribute(const MarkupCursor& e, const char* name) {
    std::u16string wanted = TextConv::FromUtf8(name);
    for (int i = 0; i < e.AttributeCount(); ++i) {
        if (wanted == e.AttributeName(i)) return Utf8(e.AttributeValue(i));
    }
    return "";
}

// Visits every element below first (first included) and its following siblings, in document order.
void Walk(const MarkupCursor& first, const std::function<void(const MarkupCursor&)>& visit) {
    for (MarkupCursor e = first; e.IsValid(); e = e.NextSibling()) {
        visit(e);
        // Children are visited before the next sibling, which gives document order.
        if (e.HasChildren()) Walk(e.FirstChild(), visit);
    }
}

// The control tree: the root's one child that is not a Font or Default entry.
MarkupCursor ControlTree(const MarkupParser& parser) {
    // Only the root's direct children are scanned; the first that is neither Font nor Default is
    // returned, and an invalid cursor when every child is one of those.
    for (MarkupCursor e = parser.Root().FirstChild(); e.IsValid(); e = e.NextSibling()) {
        std::string element = Utf8(e.ElementName());
        if (element != "Font" && element != "Default") return e;
    }
    return MarkupCursor();
}

// Every occurrence of what lies between open and close in text.
void Between(const std::string& text, const std::string& open, const char* close, std::set<std::string>& out) {
    // Searching again from at + 1 also finds overlapping openers; an opener with no closer after
    // it adds nothing.
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        size_t start = at + open.size();
        // find_first_of treats close as a set of characters, so any single one of them ends the
        // match.
        size_t end = text.find_first_of(close, start);
        if (end != std::string::npos) out.insert(text.substr(start, end - start));
    }
}

// The image names a layout draws: "file='...'" anywhere (image attributes and class defaults), a
// bare name as the whole value of an attribute ending in "image", and "{i name ...}" in texts.
std::set<std::string> ReferencedImages(const char* layout) {
    MarkupParser parser;
    std::set<std::string> names;
    EXPECT_TRUE(Load(parser, layout));
    Walk(parser.Root(), [&](const MarkupCursor& e) {
        for (int i = 0; i < e.AttributeCount(); ++i) {
            std::string name = Utf8(e.AttributeName(i)), value = Utf8(e.AttributeValue(i));
            Between(value, "file='", "'", names);
            // For "{i btn_ok_nor.png 1 0} 上传" the name ends at the space after btn_ok_nor.png,
            // because any character of " }" stops Between.
            Between(value, "{i ", " }", names);
            // Names such as bkimage and foreimage end in "image"; values that contain '=' are the
            // file='...' form, already handled above, so only bare names are added here.
            bool imageAttribute = name.size() >= 5 && name.compare(name.size() - 5, 5, "image") == 0;
            if (imageAttribute && !value.empty() && value.find('=') == std::string::npos) names.insert(value);
        }
    });
    return names;
}

// The 1x images of the skin folder (name.png); with variants, the larger scales' images too
// (name@1.5x.png, name@2x.png).
std::set<std::string> FolderImages(bool variants = false) {
    std::set<std::string> names;
    // directory_iterator lists only the top level of the folder, not subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(SkinFolder())) {
        std::string name = entry.path().filename().string();
        bool variant = name.find('@') != std::string::npos;
        // size() > 4 stops a name that is only ".png" from counting.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 && variant == variants) {
            names.insert(name);
        }
    }
    return names;
}
}  // namespace

TEST(SkinLayouts, EachSetsUpItsWindowFontsAndClassDefaults) {
    struct Case {
        const char* layout;
        const char* size;
        const char* roundcorner;
        size_t fonts;
        std::vector<std::string> defaults;  // class names with a Default entry
    } cases[] = {
        {"login_panel.xml", "331,294", "6,6,0,0", 4, {"Button", "Edit"}},
        {"upload_panel.xml", "331,260", "10,10,0,0", 6, {"Button", "Edit", "VScrollBar"}},
        {"dialog_new.xml", "331,168", "6,6,0,0", 6, {"Button", "Edit"}},
        {"dialog_uploading.xml", "331,168", "6,6,0,0", 6, {"Button", "Edit"}},
        {"dialog_upload.xml", "331,168", "6,6,0,0", 6, {"Button", "Edit"}},
    };
    // Written with &quot; in the files; the builder applies it as an attribute list of its own.
    const std::string kFocusBorder = "focusbordercolor=\"#FF0093D1\" bordersize=\"1\"";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        MarkupParser parser;
        ASSERT_TRUE(Load(parser, c.layout));
        MarkupCursor root = parser.Root();
        // The window must be the root with no sibling; the caption value is the same in every
        // layout, while size and roundcorner vary.
        ASSERT_EQ(Utf8(root.ElementName()), "Window");
        EXPECT_EQ(Attribute(root, "size"), c.size);
        EXPECT_EQ(Attribute(root, "caption"), "0,0,0,30");
        EXPECT_EQ(Attribute(root, "roundcorner"), c.roundcorner);
        EXPECT_FALSE(root.NextSibling().IsValid());

        std::vector<std::string> faces, defaults;
        std::map<std::string, std::string> defaultValues;
        int trees = 0;
        // Sorts each direct child of the window into Font entries, Default entries and anything
        // else, which must be the single VerticalLayout control tree.
        for (MarkupCursor e = root.FirstChild(); e.IsValid(); e = e.NextSibling()) {
            std::string element = Utf8(e.ElementName());
            if (element == "Font") {
                // Fonts are kept as "name size" in file order, so faces[0] is the first Font
                // element.
                faces.push_back(Attribute(e, "name") + " " + Attribute(e, "size"));
                // Font 0 is the window's default font; no other font replaces it.
                EXPECT_EQ(Attribute(e, "default"), faces.size() == 1 ? "true" : "") << faces.back();
            } else if (element == "Default") {
                defaults.push_back(Attribute(e, "name"));
                // Keyed by class name: a repeated Default would overwrite the map entry, but the
                // defaults vector would list it twice and fail the comparison below.
                defaultValues[defaults.back()] = Attribute(e, "value");
            } else {
                EXPECT_EQ(element, "VerticalLayout");
                ++trees;
            }
        }
        ASSERT_EQ(faces.size(), c.fonts);
        EXPECT_EQ(faces[0], "微软雅黑 12");
        // The comparison is ordered, so the Default entries must appear in the listed order.
        EXPECT_EQ(defaults, c.defaults);
        // operator[] gives "" for a missing class, so a layout without a Button default fails here
        // instead of throwing.
        EXPECT_EQ(defaultValues["Button"], kFocusBorder);
        EXPECT_EQ(defaultValues["Edit"], kFocusBorder);
        EXPECT_EQ(trees, 1);
    }
}

TEST(SkinLayouts, ScrollBarDefaultsDrawEveryPartMasked) {
    MarkupParser parser;
    ASSERT_TRUE(Load(parser, "upload_panel.xml"));
    std::string value;
    for (MarkupCursor e = parser.Root().FirstChild(); e.IsValid(); e = e.NextSibling()) {
        // Each direct child's name attribute is checked and the last match wins; the whole value
        // is compared as one string, so the order of parts and states is fixed.
        if (Attribute(e, "name") == "VScrollBar") value = Attribute(e, "value");
    }
    std::string expected;
    struct Part {
        const char* prefix;
        const char* normal;
        const char* hot;
        const char* pushed;
        const char* disabled;
    } parts[] = {
        {"button1", "scrollbarup.png", "scrollbarup.png", "scrollbarup.png", "scrollbarup.png"},
        {"button2", "scroolbardown.png", "scroolbardown.png", "scroolbardown.png", "scroolbardown.png"},
        {"thumb", "thumbnor.png", "thumbhot.png", "thumbdown.png", "thumbnor.png"},
        {"bk", "scrollbarbk.png", "scrollbarbk.png", "scrollbarbk.png", "scrollbarbk.png"},
    };
    for (const Part& p : parts) {
        const std::pair<const char*, const char*> states[] = {
            {"normal", p.normal}, {"hot", p.hot}, {"pushed", p.pushed}, {"disabled", p.disabled}};
        for (const auto& s : states) {
            if (!expected.empty()) expected += " ";
            // Four parts times four states gives sixteen settings joined by single spaces; the
            // first is button1normalimage="file='scrollbarup.png' mask='#FFFF00FF'".
            expected += std::string(p.prefix) + s.first + "image=\"file='" + s.second + "' mask='#FFFF00FF'\"";
        }
    }
    EXPECT_EQ(value, expected);
}

TEST(SkinLayouts, ImagesDrawnAreTheFolderImagesExceptTheMisspeltItemBackground) {
    std::set<std::string> referenced;
    for (const char* layout : kLayouts) {
        // Each layout loads in its own parser, and referenced collects names across all five.
        std::set<std::string> names = ReferencedImages(layout);
        referenced.insert(names.begin(), names.end());
    }
    std::set<std::string> folder = FolderImages();
    // Adding a 1x image to the folder changes this count and, unless a layout draws it, also the
    // unused set below.
    EXPECT_EQ(folder.size(), 29u);
    std::set<std::string> missing, unused;
    for (const std::string& name : referenced) {
        if (!folder.count(name)) missing.insert(name);
    }
    for (const std::string& name : folder) {
        if (!referenced.count(name)) unused.insert(name);
    }
    // The combo names its item background "comboitmebk.png", which the skin does not hold: items are
    // drawn without it. The ticked check boxes are swapped in by the login dialog's code; the spare
    // password image is packed but drawn by nothing.
    EXPECT_EQ(missing, (std::set<std::string>{"comboitmebk.png"}));
    EXPECT_EQ(unused, (std::set<std::string>{"checked.png", "checked_h.png", "comboitembk.png", "forepassword.png"}));
}

TEST(SkinLayouts, EveryImageComesAtOneAndAHalfAndTwiceItsSize) {
    std::set<std::string> expected;
    for (const std::string& name : FolderImages()) {
        std::string stem = name.substr(0, name.size() - 4);
        expected.insert(stem + "@1.5x.png");
        expected.insert(stem + "@2x.png");
    }
    // The sets must be equal, so a missing scale and a variant without a 1x image both fail.
    EXPECT_EQ(FolderImages(true), expected);
}

TEST(SkinLayouts, NamedControlsAreTheOnesTheDialogsLookUp) {
    struct Named {
        const char* name;
        const char* element;
        const char* text;
    };
    struct Case {
        const char* layout;
        std::vector<Named> controls;
    } cases[] = {
        {"login_panel.xml",
         {{"closebtn", "Button", ""},
          {"nologin", "Button", "{i reg_add.png 1 0} 没有账号？立即注册"},
          {"accountedit", "Edit", ""},
          {"pwdedit", "Edit", ""},
          {"retpwd", "Button", ""},
          {"savepwdbk", "Button", ""},
          {"save_passwd_btn", "Button", ""},
          {"save_passwd_txt", "Button", "记住密码"},
          {"autologinbk", "Button", ""},
          {"auto_login_btn", "Button", ""},
          {"auto_login_txt", "Button", "自动登录"},
          {"logining_text", "Label", "登陆中..."},
          {"login", "Button", "{i btn_login_nor.png 1 0} 登录 "}}},
        {"upload_panel.xml",
         {{"closebtn", "Button", ""},
          {"username", "Label", ""},
          {"userquit", "Button", "切换用户/退出"},
          {"loading", "Label", "正在加载中..."},
          {"albumcombo", "Combo", ""},
          {"newImages", "Button", "{i btn_new_nor.png 1 0} 新建子相册"},
          {"upload", "Button", "{i btn_ok_nor.png 1 0} 上传"},
          {"cancelbtn", "Button", "取消"}}},
        {"dialog_new.xml",
         {{"newclass", "Label", "新建分类"},
          {"closebtn", "Button", ""},
          {"classname", "Label", "分类名称"},
          {"input_name", "Edit", ""},
          {"classname_error", "Label", "类名称不合法"},
          {"new_btn", "Button", "{i btn_ok_nor.png 1 0} 新建"},
          {"newupload_btn", "Button", "新建并上传"}}},
        {"dialog_uploading.xml",
         {{"closebtn", "Button", ""}, {"progressbar", "Progress", ""}, {"canceupload", "Button", "取消上传"}}},
        {"dialog_upload.xml",
         {{"uploadfinished", "Label", "上传成功"},
          {"uploadunfinished", "Label", "上传失败"},
          {"imageupload", "Label", "图片上传"},
          {"closebtn", "Button", ""},
          {"finished_image", "Label", ""},
          {"finished_text", "Label", "图片已经成功上传到Skyrell！"},
          {"unfinished_image", "Label", ""},
          {"unfinished_text", "Text", "图片上传失败!"},
          {"imageupload_image", "Label", ""},
          {"imageupload_text", "Label", "加载分类列表失败！"},
          {"uploadfinished_text", "Button", "如何使用Skyrell便捷下载备份相册?"},
          {"uploadok_btn", "Button", "确定"},
          {"uploadok_btn1", "Button", "打开我的Skyrell"},
          {"unfinished_btn", "Button", "重试"},
          {"imageupload_btn", "Button", "重试"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        MarkupParser parser;
        ASSERT_TRUE(Load(parser, c.layout));
        std::map<std::string, std::string> found;  // name -> "element|text"
        // Only the control tree is walked, so Font and Default entries, which also carry name
        // attributes, are never taken for controls.
        Walk(ControlTree(parser), [&](const MarkupCursor& e) {
            std::string element = Utf8(e.ElementName()), name = Attribute(e, "name");
            if (name.empty()) return;
            // Names must be unique within a layout, even when both copies would match.
            EXPECT_EQ(found.count(name), 0u) << name << " is named twice";
            found[name] = element + "|" + Attribute(e, "text");
        });
        std::map<std::string, std::string> expected;
        // Comparing whole maps fails both on a listed name the file lacks and on a named control
        // the list leaves out.
        for (const Named& n : c.controls) expected[n.name] = std::string(n.element) + "|" + n.text;
        EXPECT_EQ(found, expected);
    }
}

TEST(SkinLayouts, ResultDialogAsWrittenShowsTheUploadedForm) {
    // The dialog switches visibility by outcome after loading; before that, only the controls of a
    // successful upload (and the close button) are visible.
    const std::set<std::string> uploaded = {"uploadfinished", "closebtn",     "finished_image",     "finished_text",
                                            "uploadok_btn",   "uploadok_btn1", "uploadfinished_text"};
    MarkupParser parser;
    ASSERT_TRUE(Load(parser, "dialog_upload.xml"));
    std::set<std::string> shown;
    Walk(ControlTree(parser), [&](const MarkupCursor& e) {
        std::string name = Attribute(e, "name");
        // Anything but the exact value "false" counts as visible, including a missing attribute.
        if (!name.empty() && Attribute(e, "visible") != "false") shown.insert(name);
    });
    EXPECT_EQ(shown, uploaded);
}

TEST(SkinLayouts, ProgressBarStartsFromTheWrittenRangeAndImages) {
    MarkupParser parser;
    ASSERT_TRUE(Load(parser, "dialog_uploading.xml"));
    std::map<std::string, std::string> attributes;
    Walk(ControlTree(parser), [&](const MarkupCursor& e) {
        // Every attribute of the element named progressbar is copied; the names are unique, so no
        // other element overwrites them.
        if (Attribute(e, "name") != "progressbar") return;
        for (int i = 0; i < e.AttributeCount(); ++i) attributes[Utf8(e.AttributeName(i))] = Utf8(e.AttributeValue(i));
    });
    // Values are compared as the written strings, not as parsed numbers.
    EXPECT_EQ(attributes["min"], "0");
    EXPECT_EQ(attributes["max"], "100");
    EXPECT_EQ(attributes["value"], "37");
    EXPECT_EQ(attributes["foreimage"], "file='foreprogress.png' corner='8,0,8,0'");
    EXPECT_EQ(attributes["bkimage"], "file='bkprogress.png'");
}
