#pragma once
// Turns one skin layout into a tree of controls for a window: registers the layout's fonts,
// images and per-class defaults with the window's manager, applies the Window element's
// attributes, and makes one control per element, nesting them as the elements nest. It owns
// nothing it builds and may be destroyed right after building.
#include "ui/core/LayoutProblem.h"
//
// It is the one place where the layout's lengths meet the window's display scale: every length
// attribute (of the Window element, of a class's defaults, of a control) is set at the manager's
// scale and kept as written in the manager's LayoutLengths, from which ApplyScale sets them all
// again at another scale. Font sizes are scaled by the window's font table.
#include "ui/core/MarkupParser.h"
#include "ui/core/DisplayScale.h"
#include "ui/core/UIString.h"

#include <cstdint>
#include <string>
#include <memory>

namespace sky {

class ControlUI;
class IControlFactory;
class LayoutChecker;
class WindowManager;

class LayoutBuilder {
public:
    // layout: a numeric resource id (below 65,536) as text, a markup text starting with "<", or a
    // skin file name. Returns the first control made under the root, or none.
    ControlUI* Build(const char16_t* layout, const char16_t* resourceType, IControlFactory* factory,
                     WindowManager* manager, ControlUI* parent);
    ControlUI* BuildParsed(IControlFactory* factory, WindowManager* manager, ControlUI* parent);
    const MarkupParser& Parser() const { return *parsed_; }
    // With a sink, the builder also reports what it could not load or read in the layouts it
    // builds (and those they include), placed by line and column: the checker's findings, the
    // parser's error, and elements neither it nor the factory makes. What it builds is the same.
    void SetDiagnostics(ILayoutDiagnostics* sink) { diagnostics_ = sink; }

    // Gives the window of manager another display scale: its fonts are made again, every control's
    // own lengths and every length of its layout are set again at scale. The caller lays the
    // window out afresh at its new size.
    static void ApplyScale(WindowManager* manager, DisplayScale scale);

    // The control for an element name of the framework's own vocabulary, or none.
    static ControlUI* MakeBuiltIn(const char16_t* name);

    // Elements nested deeper than this below the root (counting the layouts that include this
    // one) are left out like unknown ones: every walk over a control tree recurses, and a hostile
    // layout, or one that includes itself, must not exhaust the host's stack.
    static constexpr int kMaxDepth = 128;
    // At most this many controls and this many included layouts come from one build, includes
    // counted: a layout that includes itself many times over must not grow without end.
    static constexpr int kMaxControls = 65536;
    static constexpr int kMaxIncludes = 64;

private:
    ControlUI* BuildChildren(const MarkupCursor& element, ControlUI* parent, WindowManager* manager);
    void RegisterResources(const MarkupCursor& root, WindowManager* manager);
    void ApplyWindowAttributes(const MarkupCursor& root, WindowManager* manager);
    void ReportLoadFailure(const char16_t* message);
    // A length attribute of the Window element at the manager's scale; false for any other. A
    // "size" also sizes the window while it has no controls (at build, not on a change of scale).
    static bool ApplyWindowLength(WindowManager* manager, const char16_t* name, const char16_t* value, bool sizeWindow);
    // One attribute of a control from the layout, a length at the manager's scale (and recorded).
    static void ApplyControlAttribute(ControlUI* control, const char16_t* name, const char16_t* value,
                                      WindowManager* manager);

    // Parses a skin file layout, or takes it parsed from the process's shared layouts.
    bool ParseSkinLayout(const char16_t* name);

    MarkupParser parser_;
    std::shared_ptr<const MarkupParser> shared_;  // a layout parsed once for the process, or none
    const MarkupParser* parsed_ = &parser_;        // the layout being built: parser_ or *shared_
    IControlFactory* factory_ = nullptr;  // not owned; the current build's
    UIString resourceType_;               // set when the layout came from a module resource
    bool fromResource_ = false;
    int depth_ = 0;  // nesting of the children being built
    struct Budget {
        int controls = 0;
        int includes = 0;
    };
    Budget made_;              // by this build and the builds it included
    Budget* budget_ = &made_;  // the outermost build's
    ILayoutDiagnostics* diagnostics_ = nullptr;  // not owned; none: nothing is reported
    std::u16string file_;                        // the layout being built, as reports name it
    int fontsBefore_ = 0;                        // fonts the including layout registered
    LayoutChecker* checker_ = nullptr;           // the current build's, while a sink listens
};

}  // namespace sky
