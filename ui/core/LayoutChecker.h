#pragma once
// Judges a parsed skin layout by what the builder and the controls read (LayoutVocabulary) and
// reports each problem with its place: elements the builder leaves out, attributes nothing reads,
// values that do not read as their attribute expects (a number list with the wrong count, a colour,
// a boolean, an image description), images and included layouts the skin lacks, font numbers no
// Font element registers. It changes nothing: the builder builds what it always built.
#include "ui/core/LayoutProblem.h"
#include "ui/core/LayoutVocabulary.h"
#include "ui/core/MarkupCursor.h"

#include <set>
#include <string>

namespace sky {

class MarkupParser;
class SkinSource;

class LayoutChecker {
public:
    // parser holds the layout named file, parsed with its line index kept; images and included
    // layouts are looked up in source. fontsBefore: fonts registered before this layout (by the
    // layout that includes it).
    LayoutChecker(const MarkupParser& parser, std::u16string file, const SkinSource& source, ILayoutDiagnostics& sink,
                  int fontsBefore = 0);

    // With reportUnknownElements, elements outside the vocabulary are reported too; the builder
    // reports them itself, as only it knows what its factory makes.
    void Check(bool reportUnknownElements);
    int FontsRegistered() const { return fonts_; }

    // Reads file from source with its line index kept, reports a failure to read or parse it, then
    // checks it. Returns the number of problems reported.
    static int CheckFile(const SkinSource& source, const char16_t* file, ILayoutDiagnostics& sink);

    // "unknown element" and the like, at an element.
    void ReportAt(const MarkupCursor& element, const std::u16string& message);

private:
    void CheckChildren(const MarkupCursor& parent, bool underRoot, bool reportUnknownElements);
    void CheckNames(const MarkupCursor& element);
    void CheckAttributes(const MarkupCursor& element, const char16_t* vocabularyName);
    // item: "" for an attribute's own value, or which item of an attribute list the value is.
    void CheckValue(const LayoutVocabulary::Attribute& rule, const char16_t* value, const MarkupCursor& element,
                    int attribute, const char16_t* className, const std::u16string& item);
    void CheckAttributeList(const char16_t* list, const char16_t* className, const MarkupCursor& element, int attribute);
    void CheckImage(const char16_t* description, const MarkupCursor& element, int attribute, const std::u16string& item);
    void CheckTextImages(const MarkupCursor& element, int attribute);
    void CheckSkinFile(const char16_t* name, const char16_t* what, const MarkupCursor& element, int attribute,
                       const std::u16string& item);
    void Report(uint32_t pos, const std::u16string& message);
    void ReportAttribute(const MarkupCursor& element, int attribute, const std::u16string& message);

    const MarkupParser& parser_;
    std::u16string file_;
    const SkinSource& source_;
    ILayoutDiagnostics& sink_;
    int fonts_;                        // registered so far, counting fontsBefore
    std::set<std::u16string> found_;   // skin files known to be readable
};

}  // namespace sky
