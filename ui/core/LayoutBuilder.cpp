/*
 * Builds control trees from layout markup. Build decides whether the layout is a module resource
 * id, inline markup or a skin file. It parses it, taking skin files from a process-wide pool of
 * parsed trees unless problems are being reported, and hands the tree to BuildParsed. BuildParsed
 * registers the root's Image, Font and Default children with the manager and applies the Window
 * element's attributes. BuildChildren then creates a control for each element, recursing into
 * children and into Include elements through nested builders that share one budget of controls and
 * includes. Length attributes are recorded in the manager so ApplyScale can set them again at a
 * new scale.
 */
#include "ui/core/LayoutBuilder.h"

#include "ui/controls/ButtonUI.h"
#include "ui/controls/ComboUI.h"
#include "ui/controls/ContainerUI.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ControlUI.h"
#include "ui/controls/EditUI.h"
#include "ui/controls/HorizontalLayoutUI.h"
#include "ui/controls/LabelUI.h"
#include "ui/controls/ListLabelElementUI.h"
#include "ui/controls/OptionUI.h"
#include "ui/controls/ProgressUI.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/controls/SliderUI.h"
#include "ui/controls/TabLayoutUI.h"
#include "ui/controls/TextUI.h"
#include "ui/controls/TileLayoutUI.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "ui/core/AttributeText.h"
#include "ui/core/LengthAttributes.h"
#include "ui/core/IControlFactory.h"
#include "ui/core/LayoutChecker.h"
#include "ui/core/SkinSource.h"
#include "base/ProgramModule.h"
#include "ui/core/SharedPool.h"
#include "ui/core/WindowManager.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace sky {

namespace {
// Size, in char16_t, of the buffers that an Include element's count and source are copied into.
constexpr size_t kIncludeBuffer = 500;

using Maker = ControlUI* (*)();
template <typename T>
ControlUI* Make() {
    return new T();
}

struct ElementKind {
    const char16_t* name;
    Maker make;
};

// The framework's own elements. The list family, rich edits and ActiveX hosts are not part of
// this framework: they become plain controls so that a layout naming them still builds.
constexpr ElementKind kElements[] = {
    {u"Control", &Make<ControlUI>},
    {u"Container", &Make<ContainerUI>},
    {u"VerticalLayout", &Make<VerticalLayoutUI>},
    {u"HorizontalLayout", &Make<HorizontalLayoutUI>},
    {u"TileLayout", &Make<TileLayoutUI>},
    {u"TabLayout", &Make<TabLayoutUI>},
    {u"Label", &Make<LabelUI>},
    {u"Button", &Make<ButtonUI>},
    {u"Option", &Make<OptionUI>},
    {u"Text", &Make<TextUI>},
    {u"Edit", &Make<EditUI>},
    {u"Combo", &Make<ComboUI>},
    {u"Progress", &Make<ProgressUI>},
    {u"Slider", &Make<SliderUI>},
    {u"ScrollBar", &Make<ScrollBarUI>},
    {u"ListLabelElement", &Make<ListLabelElementUI>},
    {u"List", &Make<ControlUI>},
    {u"ListHeader", &Make<ControlUI>},
    {u"ListHeaderItem", &Make<ControlUI>},
    {u"ListTextElement", &Make<ControlUI>},
    {u"ListContainerElement", &Make<ControlUI>},
    {u"RichEdit", &Make<ControlUI>},
    {u"ActiveX", &Make<ControlUI>},
};

bool Is(const char16_t* a, const char16_t* b) { return UIString(a) == b; }

// The value of attribute name of element, or none.
const char16_t* Attribute(const MarkupCursor& element, const char16_t* name) {
    const char16_t* found = nullptr;
    // Scans every attribute; when none matches, the result is nullptr.
    for (int i = 0; i < element.AttributeCount(); ++i) {
        if (Is(element.AttributeName(i), name)) found = element.AttributeValue(i);  // the last one counts
    }
    return found;
}

// Two numbers, each put through the scale's Px; Rect below does the same for four.
SIZE Pair(const char16_t* value, const DisplayScale& scale) {
    int v[2];
    AttributeText::ParseNumbers(value, v, 2);
    return SIZE{scale.Px(v[0]), scale.Px(v[1])};
}

RECT Rect(const char16_t* value, const DisplayScale& scale) {
    int v[4];
    AttributeText::ParseNumbers(value, v, 4);
    return RECT{scale.Px(v[0]), scale.Px(v[1]), scale.Px(v[2]), scale.Px(v[3])};
}

ControlUI* CollectControl(ControlUI* control, void* live) {
    // Called by ControlUI::Search for each control of the tree; live is the set that ApplyScale
    // passes in.
    static_cast<std::unordered_set<const ControlUI*>*>(live)->insert(control);
    return nullptr;  // on to the next
}
}  // namespace

ControlUI* LayoutBuilder::MakeBuiltIn(const char16_t* name) {
    // BuildChildren tries built-in names before the factory, so a factory cannot replace them; the
    // first exact match in kElements wins.
    for (const ElementKind& kind : kElements) {
        if (Is(name, kind.name)) return kind.make();
    }
    return nullptr;
}

ControlUI* LayoutBuilder::Build(const char16_t* layout, const char16_t* resourceType, IControlFactory* factory,
                                WindowManager* manager, ControlUI* parent) {
    if (!layout) return nullptr;
    // Per-build state is reset first: the builder starts on its own parser, with no shared tree,
    // and is not marked as reading from a resource.
    fromResource_ = false;
    parser_.KeepLineIndex(diagnostics_ != nullptr);
    shared_.reset();
    parsed_ = &parser_;
    const char16_t* p = layout;
    long id = AttributeText::ParseLong(p);
    // It is a resource id only when the whole string is a number from 0 to 65535 that begins with
    // a digit. "101" reads resource 101, while "101.xml" and "70000" are skin file names.
    bool numeric = *layout >= u'0' && *layout <= u'9' && *p == 0 && id >= 0 && id < 65536;
    bool loaded = false;
    if (numeric) {
        file_ = u"resource " + std::u16string(layout);
        std::string bytes;
        if (!ProgramModule::ReadResource(static_cast<uint16_t>(id), resourceType, bytes)) {
            ReportLoadFailure(u"no such resource");
            return nullptr;
        }
        loaded = parser_.ParseBytes(bytes.data(), bytes.size(), MarkupParser::kUtf8);
        fromResource_ = true;
        // Kept so that Include elements of this layout read their sources from resources of the
        // same type.
        resourceType_ = resourceType ? resourceType : u"";
    } else if (*layout == u'<') {
        file_ = u"(layout text)";
        loaded = parser_.ParseText(layout);
    } else {
        file_ = layout;
        loaded = ParseSkinLayout(layout);
    }
    if (!loaded) {
        ReportLoadFailure(parser_.LastErrorMessage());
        return nullptr;
    }
    return BuildParsed(factory, manager, parent);
}

void LayoutBuilder::ReportLoadFailure(const char16_t* message) {
    // An included layout that cannot be read was reported at its Include element already.
    if (!diagnostics_ || (depth_ > 0 && parser_.LastErrorLine() == 0)) return;
    diagnostics_->Report(LayoutProblem{file_, parser_.LastErrorLine(), parser_.LastErrorColumn(),
                                       message});
}

bool LayoutBuilder::ParseSkinLayout(const char16_t* name) {
    // Shared layouts are read-only: every dialog of a workflow (and, while the process keeps its
    // skin resources, of later ones) reads the same parsed tree. A layout that does not parse is
    // parsed again here, so the builder's parser holds the error; so is every layout whose
    // problems are being reported (the builder's parser keeps the line index they are placed by).
    if (diagnostics_) return parser_.ParseSkinFile(name, MarkupParser::kUtf8);
    static SharedPool<MarkupParser> pool;
    shared_ = pool.Get(SkinSource::Process().FileKey(name), [name]() -> MarkupParser* {
        auto parser = std::make_unique<MarkupParser>();
        if (!parser->ParseSkinFile(name, MarkupParser::kUtf8)) return nullptr;
        return parser.release();
    });
    // parsed_ now reads the pooled tree for the rest of this build; Build drops shared_ and points
    // parsed_ back at parser_ before the next build.
    if (shared_) {
        parsed_ = shared_.get();
        return true;
    }
    return parser_.ParseSkinFile(name, MarkupParser::kUtf8);
}

ControlUI* LayoutBuilder::BuildParsed(IControlFactory* factory, WindowManager* manager, ControlUI* parent) {
    factory_ = factory;
    MarkupCursor root = parsed_->Root();
    if (!root.IsValid()) return nullptr;
    std::unique_ptr<LayoutChecker> checker;
    // The checker reads parser_, which holds the tree whenever diagnostics are on, since
    // ParseSkinLayout then bypasses the pool.
    if (diagnostics_) {
        checker.reset(new LayoutChecker(parser_, file_.empty() ? u"(layout)" : file_, SkinSource::Process(), *diagnostics_,
                                        fontsBefore_));
        checker->Check(false);
    }
    // checker_ points at the local checker only while children are built, and is cleared before
    // that checker is destroyed.
    checker_ = checker.get();
    if (manager) {
        RegisterResources(root, manager);
        // Window attributes are applied only when the root is a Window element and the manager
        // already has a window to size.
        if (Is(root.ElementName(), u"Window") && manager->GetWindow()) ApplyWindowAttributes(root, manager);
    }
    // The root element becomes no control itself: its children form the tree's top level.
    ControlUI* first = BuildChildren(root, parent, manager);
    checker_ = nullptr;
    return first;
}

void LayoutBuilder::RegisterResources(const MarkupCursor& root, WindowManager* manager) {
    // Only the root's direct children are read here. BuildChildren skips these elements at every
    // depth, so one placed deeper is ignored.
    for (MarkupCursor e = root.FirstChild(); e.IsValid(); e = e.NextSibling()) {
        const char16_t* element = e.ElementName();
        if (Is(element, u"Image")) {
            const char16_t* name = Attribute(e, u"name");
            const char16_t* mask = Attribute(e, u"mask");
            if (name) manager->CacheImage(name, Attribute(e, u"restype"), mask ? AttributeText::ParseColor(mask, false) : 0);
        } else if (Is(element, u"Font")) {
            const char16_t* name = Attribute(e, u"name");
            if (!name) continue;
            const char16_t* size = Attribute(e, u"size");
            // A font without size gets 12 points; a default font is both registered and made the
            // manager's default.
            int points = size ? AttributeText::ToInt(size) : 12;
            bool bold = AttributeText::ToBool(Attribute(e, u"bold"));
            bool underline = AttributeText::ToBool(Attribute(e, u"underline"));
            bool italic = AttributeText::ToBool(Attribute(e, u"italic"));
            manager->RegisterFont(name, points, bold, underline, italic);
            if (AttributeText::ToBool(Attribute(e, u"default"))) {
                manager->ReplaceDefaultFont(name, points, bold, underline, italic);
            }
        } else if (Is(element, u"Default")) {
            const char16_t* name = Attribute(e, u"name");
            const char16_t* value = Attribute(e, u"value");
            // Stored by element name; BuildChildren applies them to each control of that name
            // before the control's own attributes.
            if (name) manager->SetClassDefaults(name, value ? value : u"");
        }
    }
}

bool LayoutBuilder::ApplyWindowLength(WindowManager* manager, const char16_t* name, const char16_t* value,
                                      bool sizeWindow) {
    const DisplayScale& scale = manager->Scale();
    // Returns true only for the six length attributes, which callers record so that ApplyScale can
    // set them again.
    if (Is(name, u"size")) {
        SIZE size = Pair(value, scale);
        manager->SetInitialSize(size);
        // sizeWindow is false when ApplyScale re-applies the size, so only the initial build
        // resizes the window, and only before the window has a root control. Position, z-order and
        // activation are kept.
        if (sizeWindow && !manager->GetRoot()) {
            SetWindowPos(manager->GetWindow(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    } else if (Is(name, u"sizebox")) {
        manager->SetSizeBox(Rect(value, scale));
    } else if (Is(name, u"caption")) {
        manager->SetCaptionArea(Rect(value, scale));
    } else if (Is(name, u"roundcorner")) {
        manager->SetRoundCorner(Pair(value, scale));
    } else if (Is(name, u"mininfo")) {
        manager->SetMinTrackSize(Pair(value, scale));
    } else if (Is(name, u"maxinfo")) {
        manager->SetMaxTrackSize(Pair(value, scale));
    } else {
        return false;
    }
    return true;
}

void LayoutBuilder::ApplyControlAttribute(ControlUI* control, const char16_t* name, const char16_t* value,
                                          WindowManager* manager) {
    // With a manager, a length attribute's raw value is recorded before scaling, so a later
    // ApplyScale starts from the layout's numbers rather than from already scaled ones. Without a
    // manager, values are set as written.
    if (manager && LengthAttributes::LengthCount(name) != 0) {
        manager->Lengths().Add(control, name, value);
        UIString scaled;
        if (LengthAttributes::Scale(name, value, manager->Scale(), scaled)) {
            control->SetAttribute(name, scaled.c_str());
            return;
        }
    }
    control->SetAttribute(name, value);
}

void LayoutBuilder::ApplyScale(WindowManager* manager, DisplayScale scale) {
    if (!manager || scale == manager->Scale()) return;
    manager->SetScale(scale);
    ControlUI* root = manager->GetRoot();
    std::unordered_set<const ControlUI*> live;
    // Recorded lengths of controls no longer in the tree are dropped, so the loop below only calls
    // controls the search found.
    if (root) root->Search(&CollectControl, &live, 0);
    manager->Lengths().KeepOnly(live);
    // Joining the window again sets each control's own lengths at the new scale; the layout's
    // lengths are set over them below, in the order the build set them.
    if (root) root->Attach(manager, root->GetParent(), false);
    // A copy: the loop runs over the entries as they stood, whatever the calls below do to the
    // list.
    const std::vector<LayoutLengths::Entry> entries = manager->Lengths().Entries();
    for (const LayoutLengths::Entry& e : entries) {
        if (!e.control) {
            // Window lengths go back through ApplyWindowLength without resizing the window.
            ApplyWindowLength(manager, e.name.c_str(), e.value.c_str(), false);
            continue;
        }
        UIString scaled;
        bool changed = LengthAttributes::Scale(e.name.c_str(), e.value.c_str(), scale, scaled);
        e.control->SetAttribute(e.name.c_str(), changed ? scaled.c_str() : e.value.c_str());
    }
    if (root) root->RequestLayout();
}

void LayoutBuilder::ApplyWindowAttributes(const MarkupCursor& root, WindowManager* manager) {
    // Attributes are applied in document order; names not matched here are ignored.
    for (int i = 0; i < root.AttributeCount(); ++i) {
        const char16_t* name = root.AttributeName(i);
        const char16_t* value = root.AttributeValue(i);
        if (ApplyWindowLength(manager, name, value, true)) {
            manager->Lengths().Add(nullptr, name, value);
        } else if (Is(name, u"showdirty")) {
            manager->SetShowDirty(AttributeText::ToBool(value));
        } else if (Is(name, u"alpha")) {
            manager->SetWindowAlpha(AttributeText::ToInt(value));
        } else if (Is(name, u"bktrans")) {
            manager->SetBackgroundTransparent(AttributeText::ToBool(value));
        } else if (Is(name, u"disabledfontcolor")) {
            manager->SetDisabledTextColor(AttributeText::ParseColor(value, false));
        } else if (Is(name, u"defaultfontcolor")) {
            manager->SetDefaultTextColor(AttributeText::ParseColor(value, false));
        } else if (Is(name, u"linkfontcolor")) {
            manager->SetLinkColor(AttributeText::ParseColor(value, false));
        } else if (Is(name, u"linkhoverfontcolor")) {
            manager->SetLinkHoverColor(AttributeText::ParseColor(value, false));
        } else if (Is(name, u"selectedcolor")) {
            manager->SetSelectionColor(AttributeText::ParseColor(value, false));
        }
    }
}

ControlUI* LayoutBuilder::BuildChildren(const MarkupCursor& element, ControlUI* parent, WindowManager* manager) {
    // Past kMaxDepth, the element's children are left out.
    if (depth_ >= kMaxDepth) return nullptr;
    IContainer* container = nullptr;
    ControlUI* first = nullptr;
    // The first control of a tree without parent is the caller's once it is returned; until then
    // a failure (out of memory) below takes it and what was built into it along.
    std::unique_ptr<ControlUI> root;
    for (MarkupCursor child = element.FirstChild(); child.IsValid(); child = child.NextSibling()) {
        const char16_t* name = child.ElementName();
        if (Is(name, u"Image") || Is(name, u"Font") || Is(name, u"Default")) continue;
        if (Is(name, u"Include")) {
            if (!child.HasAttributes()) continue;
            // count stays "1" when the element has none; an Include without source builds nothing.
            char16_t count[kIncludeBuffer] = u"1";
            char16_t source[kIncludeBuffer] = u"";
            child.FindAttribute(u"count", count, kIncludeBuffer);
            bool hasSource = child.FindAttribute(u"source", source, kIncludeBuffer);
            int times = AttributeText::ToInt(count);
            // budget_ is shared with every nested builder, so kMaxIncludes bounds the includes of
            // the whole build, across repeats and depths. count='3' builds the source three times
            // into the same parent.
            for (int i = 0; hasSource && i < times && budget_->includes < kMaxIncludes; ++i) {
                ++budget_->includes;
                LayoutBuilder included;
                included.depth_ = depth_ + 1;
                included.budget_ = budget_;
                included.diagnostics_ = diagnostics_;
                included.fontsBefore_ = checker_ ? checker_->FontsRegistered() : 0;
                // Included controls go into the same parent and manager; the first control it
                // returns is not used here.
                included.Build(source, fromResource_ ? resourceType_.c_str() : nullptr, factory_, manager, parent);
            }
            continue;
        }
        // Once kMaxControls controls exist in the whole build, this level stops, and every later
        // level does too, since the count is shared.
        if (budget_->controls >= kMaxControls) break;
        ControlUI* control = MakeBuiltIn(name);
        if (!control && factory_) control = factory_->MakeControl(name);
        if (!control) {
            // unknown: the element and what is below it are left out
            if (checker_) checker_->ReportAt(child, u"unknown element \"" + std::u16string(name) + u"\": it and what it holds are left out");
            continue;
        }
        // Counted when made, even if appending it fails below.
        ++budget_->controls;
        // Owned here until a parent holds it: building its children or appending it may fail.
        std::unique_ptr<ControlUI> made(control);
        // Children are built into the control before it joins its parent.
        if (child.HasChildren()) {
            ++depth_;
            BuildChildren(child, control, manager);
            --depth_;
        }
        if (parent) {
            if (!container) container = As<IContainer>(parent);
            // A parent that is not a container ends this level. The control just made is deleted
            // with made, while siblings appended before it stay in the parent.
            if (!container) return nullptr;
            // A refused append deletes the control and its children when made goes out of scope.
            if (!container->Append(control)) continue;
            made.release();
        } else if (!first) {
            root = std::move(made);
        } else {
            made.release();  // further top-level elements: built as before, held by nobody
        }
        if (manager) {
            // Attached to the manager only while attributes are set, then detached again at the
            // end of this step.
            control->Attach(manager, nullptr, false);
            // Class defaults for this element name are applied first, then the element's own
            // attributes in document order, so for the same name the element's value is set last.
            if (const char16_t* defaults = manager->FindClassDefaults(name)) {
                const char16_t* p = defaults;
                UIString itemName, itemValue;
                while (AttributeText::NextAttribute(p, itemName, itemValue)) {
                    ApplyControlAttribute(control, itemName.c_str(), itemValue.c_str(), manager);
                }
            }
        }
        for (int i = 0; i < child.AttributeCount(); ++i) {
            ApplyControlAttribute(control, child.AttributeName(i), child.AttributeValue(i), manager);
        }
        if (manager) control->Attach(nullptr, nullptr, false);
        // first is the first control of this level, whether a parent holds it or not.
        if (!first) first = control;
    }
    root.release();  // the caller's now
    return first;
}

}  // namespace sky
