/*
 * Holds the layout vocabulary as constexpr tables: one attribute table per class, and a class list
 * giving each name its base class and its table. Every lookup goes through FindClass, a linear
 * search by exact name. Find walks from the named class to its base and on, until a class without
 * a base, so an attribute listed by any class along that chain is found, nearest class first.
 * RoleOf and HasDefaults classify names by the same list plus fixed name checks, and OwnAttributes
 * returns one class's table alone; no call allocates or changes state.
 */
#include "ui/core/LayoutVocabulary.h"

#include <iterator>

namespace sky {

namespace {
using Kind = LayoutVocabulary::Kind;
using Attribute = LayoutVocabulary::Attribute;

// Exact comparison of two NUL-terminated strings; both must be non-null, which every caller here
// checks first. "bkcolor" against "bkcolor1" stops at the first NUL and answers false, so a name
// never matches a longer one.
bool Same(const char16_t* a, const char16_t* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Control ends every control chain, so these are found for every control element; count gives how
// many numbers kNumbers expects (4 for pos, a rectangle), and of stays none outside kAttributes.
constexpr Attribute kControl[] = {
    {u"pos", Kind::kNumbers, 4, nullptr},        {u"relativepos", Kind::kNumbers, 4, nullptr},
    {u"padding", Kind::kNumbers, 4, nullptr},    {u"bkcolor", Kind::kColor, 0, nullptr},
    {u"bkcolor1", Kind::kColor, 0, nullptr},     {u"bkcolor2", Kind::kColor, 0, nullptr},
    {u"bkcolor3", Kind::kColor, 0, nullptr},     {u"bordercolor", Kind::kColor, 0, nullptr},
    {u"focusbordercolor", Kind::kColor, 0, nullptr}, {u"colorhsl", Kind::kBool, 0, nullptr},
    {u"bordersize", Kind::kInt, 0, nullptr},     {u"borderround", Kind::kNumbers, 2, nullptr},
    {u"bkimage", Kind::kImage, 0, nullptr},      {u"width", Kind::kInt, 0, nullptr},
    {u"height", Kind::kInt, 0, nullptr},         {u"minwidth", Kind::kInt, 0, nullptr},
    {u"minheight", Kind::kInt, 0, nullptr},      {u"maxwidth", Kind::kInt, 0, nullptr},
    {u"maxheight", Kind::kInt, 0, nullptr},      {u"name", Kind::kText, 0, nullptr},
    {u"text", Kind::kText, 0, nullptr},          {u"tooltip", Kind::kText, 0, nullptr},
    {u"userdata", Kind::kText, 0, nullptr},      {u"enabled", Kind::kBool, 0, nullptr},
    {u"mouse", Kind::kBool, 0, nullptr},         {u"keyboard", Kind::kBool, 0, nullptr},
    {u"visible", Kind::kBool, 0, nullptr},       {u"float", Kind::kBool, 0, nullptr},
    {u"shortcut", Kind::kText, 0, nullptr},      {u"menu", Kind::kBool, 0, nullptr},
    // Read for screen readers (AccessibleInfo), by every control.
    {u"accname", Kind::kText, 0, nullptr},       {u"accrole", Kind::kText, 0, nullptr},
    {u"accdefault", Kind::kBool, 0, nullptr},
};
// Reached by Button, Option, Text, Edit, Progress and Slider through their bases.
constexpr Attribute kLabel[] = {
    {u"align", Kind::kAlign, 0, nullptr},      {u"endellipsis", Kind::kBool, 0, nullptr},
    {u"font", Kind::kFont, 0, nullptr},        {u"textcolor", Kind::kColor, 0, nullptr},
    {u"disabledtextcolor", Kind::kColor, 0, nullptr}, {u"textpadding", Kind::kNumbers, 4, nullptr},
    {u"showhtml", Kind::kBool, 0, nullptr},
};
constexpr Attribute kButton[] = {
    {u"normalimage", Kind::kImage, 0, nullptr},   {u"hotimage", Kind::kImage, 0, nullptr},
    {u"pushedimage", Kind::kImage, 0, nullptr},   {u"focusedimage", Kind::kImage, 0, nullptr},
    {u"disabledimage", Kind::kImage, 0, nullptr}, {u"hottextcolor", Kind::kColor, 0, nullptr},
    {u"pushedtextcolor", Kind::kColor, 0, nullptr}, {u"focusedtextcolor", Kind::kColor, 0, nullptr},
};
constexpr Attribute kOption[] = {
    {u"group", Kind::kText, 0, nullptr},         {u"selected", Kind::kBool, 0, nullptr},
    {u"selectedimage", Kind::kImage, 0, nullptr}, {u"foreimage", Kind::kImage, 0, nullptr},
    {u"selectedtextcolor", Kind::kColor, 0, nullptr},
};
// Edit's base is Label, not Button, so it lists its own state images; without them Find(u"Edit",
// u"normalimage") would answer none.
constexpr Attribute kEdit[] = {
    {u"readonly", Kind::kBool, 0, nullptr},      {u"password", Kind::kBool, 0, nullptr},
    {u"maxchar", Kind::kInt, 0, nullptr},        {u"normalimage", Kind::kImage, 0, nullptr},
    {u"hotimage", Kind::kImage, 0, nullptr},     {u"focusedimage", Kind::kImage, 0, nullptr},
    {u"disabledimage", Kind::kImage, 0, nullptr}, {u"nativebkcolor", Kind::kColor, 0, nullptr},
};
constexpr Attribute kProgress[] = {
    {u"foreimage", Kind::kImage, 0, nullptr}, {u"hor", Kind::kBool, 0, nullptr},
    {u"min", Kind::kInt, 0, nullptr},         {u"max", Kind::kInt, 0, nullptr},
    {u"value", Kind::kInt, 0, nullptr},
};
// Slider's base is Progress, so Find(u"Slider", u"value") misses here and finds Progress's kInt
// entry one step up.
constexpr Attribute kSlider[] = {
    {u"thumbimage", Kind::kImage, 0, nullptr},       {u"thumbhotimage", Kind::kImage, 0, nullptr},
    {u"thumbpushedimage", Kind::kImage, 0, nullptr}, {u"thumbsize", Kind::kNumbers, 2, nullptr},
    {u"step", Kind::kInt, 0, nullptr},
};
// The style lists name ScrollBar in of: the class under which each item of the list is looked up.
constexpr Attribute kContainer[] = {
    {u"inset", Kind::kNumbers, 4, nullptr},   {u"mousechild", Kind::kBool, 0, nullptr},
    {u"vscrollbar", Kind::kBool, 0, nullptr}, {u"vscrollbarstyle", Kind::kAttributes, 0, u"ScrollBar"},
    {u"hscrollbar", Kind::kBool, 0, nullptr}, {u"hscrollbarstyle", Kind::kAttributes, 0, u"ScrollBar"},
    {u"childpadding", Kind::kInt, 0, nullptr},
};
constexpr Attribute kLinearLayout[] = {{u"sepimm", Kind::kBool, 0, nullptr}};
constexpr Attribute kVerticalLayout[] = {{u"sepheight", Kind::kInt, 0, nullptr}};
constexpr Attribute kHorizontalLayout[] = {{u"sepwidth", Kind::kInt, 0, nullptr}};
constexpr Attribute kTileLayout[] = {{u"itemsize", Kind::kNumbers, 2, nullptr}, {u"columns", Kind::kInt, 0, nullptr}};
constexpr Attribute kTabLayout[] = {{u"selectedid", Kind::kInt, 0, nullptr}};
// Combo descends from Container, not Label, so it carries its own textpadding; its dropbox list is
// read as VerticalLayout, whose chain reaches sepheight, sepimm, the Container and the Control
// attributes.
constexpr Attribute kCombo[] = {
    {u"textpadding", Kind::kNumbers, 4, nullptr},      {u"normalimage", Kind::kImage, 0, nullptr},
    {u"hotimage", Kind::kImage, 0, nullptr},           {u"pushedimage", Kind::kImage, 0, nullptr},
    {u"focusedimage", Kind::kImage, 0, nullptr},       {u"disabledimage", Kind::kImage, 0, nullptr},
    {u"dropbox", Kind::kAttributes, 0, u"VerticalLayout"}, {u"itemfont", Kind::kFont, 0, nullptr},
    {u"itemalign", Kind::kAlign, 0, nullptr},          {u"itemtextpadding", Kind::kNumbers, 4, nullptr},
    {u"itemtextcolor", Kind::kColor, 0, nullptr},      {u"itembkcolor", Kind::kColor, 0, nullptr},
    {u"itemselectedtextcolor", Kind::kColor, 0, nullptr}, {u"itemselectedbkcolor", Kind::kColor, 0, nullptr},
    {u"itemhottextcolor", Kind::kColor, 0, nullptr},   {u"itemhotbkcolor", Kind::kColor, 0, nullptr},
    {u"itemdisabledtextcolor", Kind::kColor, 0, nullptr}, {u"itemdisabledbkcolor", Kind::kColor, 0, nullptr},
    {u"itemlinecolor", Kind::kColor, 0, nullptr},      {u"itembkimage", Kind::kImage, 0, nullptr},
    {u"itemselectedimage", Kind::kImage, 0, nullptr},  {u"itemhotimage", Kind::kImage, 0, nullptr},
    {u"itemdisabledimage", Kind::kImage, 0, nullptr},  {u"itemaltbk", Kind::kBool, 0, nullptr},
    {u"itemshowhtml", Kind::kBool, 0, nullptr},
};
// A part's image in each state: bk, button1, button2, thumb and rail, each normal, hot, pushed and
// disabled.
#define SKY_SCROLLBAR_PART(part)                                                              \
    {part u"normalimage", Kind::kImage, 0, nullptr}, {part u"hotimage", Kind::kImage, 0, nullptr}, \
        {part u"pushedimage", Kind::kImage, 0, nullptr}, {part u"disabledimage", Kind::kImage, 0, nullptr}
// Adjacent string literals concatenate, so SKY_SCROLLBAR_PART(u"bk") gives u"bknormalimage"
// through u"bkdisabledimage"; the five parts make 20 image entries ahead of the six plain ones.
constexpr Attribute kScrollBar[] = {
    SKY_SCROLLBAR_PART(u"bk"), SKY_SCROLLBAR_PART(u"button1"), SKY_SCROLLBAR_PART(u"button2"),
    SKY_SCROLLBAR_PART(u"thumb"), SKY_SCROLLBAR_PART(u"rail"),
    {u"hor", Kind::kBool, 0, nullptr},         {u"linesize", Kind::kInt, 0, nullptr},
    {u"range", Kind::kInt, 0, nullptr},        {u"value", Kind::kInt, 0, nullptr},
    {u"showbutton1", Kind::kBool, 0, nullptr}, {u"showbutton2", Kind::kBool, 0, nullptr},
};
#undef SKY_SCROLLBAR_PART
constexpr Attribute kListElement[] = {{u"selected", Kind::kAnyValue, 0, nullptr}};

// The builder's own elements.
constexpr Attribute kWindow[] = {
    {u"size", Kind::kNumbers, 2, nullptr},       {u"sizebox", Kind::kNumbers, 4, nullptr},
    {u"caption", Kind::kNumbers, 4, nullptr},    {u"roundcorner", Kind::kNumbersMin, 2, nullptr},
    {u"mininfo", Kind::kNumbers, 2, nullptr},    {u"maxinfo", Kind::kNumbers, 2, nullptr},
    {u"showdirty", Kind::kBool, 0, nullptr},     {u"alpha", Kind::kInt, 0, nullptr},
    {u"bktrans", Kind::kBool, 0, nullptr},       {u"disabledfontcolor", Kind::kColor, 0, nullptr},
    {u"defaultfontcolor", Kind::kColor, 0, nullptr}, {u"linkfontcolor", Kind::kColor, 0, nullptr},
    {u"linkhoverfontcolor", Kind::kColor, 0, nullptr}, {u"selectedcolor", Kind::kColor, 0, nullptr},
};
// Like Window, these classes have no base, so Find sees only their own table: Find(u"Font",
// u"size") is kInt, Find(u"Window", u"size") is kNumbers of 2, and Find(u"Window", u"pos") is
// none.
constexpr Attribute kImage[] = {
    {u"name", Kind::kImageFile, 0, nullptr}, {u"restype", Kind::kText, 0, nullptr}, {u"mask", Kind::kColor, 0, nullptr},
};
constexpr Attribute kFont[] = {
    {u"name", Kind::kText, 0, nullptr},   {u"size", Kind::kInt, 0, nullptr},    {u"bold", Kind::kBool, 0, nullptr},
    {u"underline", Kind::kBool, 0, nullptr}, {u"italic", Kind::kBool, 0, nullptr}, {u"default", Kind::kBool, 0, nullptr},
};
constexpr Attribute kDefault[] = {
    {u"name", Kind::kClassName, 0, nullptr}, {u"value", Kind::kAttributes, 0, nullptr},
};
constexpr Attribute kInclude[] = {
    {u"count", Kind::kInt, 0, nullptr}, {u"source", Kind::kLayoutFile, 0, nullptr},
};

// One link of a chain; base is resolved by name through FindClass, so a misspelled base ends the
// chain there instead of failing to compile.
struct Class {
    const char16_t* name;
    const char16_t* base;  // none for the last of the chain
    const Attribute* attributes;
    size_t count;
};
// std::size takes the array's length, so count follows the table as entries are added; it does not
// compile on a pointer, so classes without a table are written out with nullptr and 0.
#define SKY_CLASS(name, base, table) {name, base, table, std::size(table)}
// Names must stay unique, since FindClass returns the first match and a second entry of a name
// would never be reached. No base chain may loop back to a class already on it, or Find would
// never end.
constexpr Class kClasses[] = {
    SKY_CLASS(u"Control", nullptr, kControl),
    SKY_CLASS(u"Label", u"Control", kLabel),
    SKY_CLASS(u"Button", u"Label", kButton),
    SKY_CLASS(u"Option", u"Button", kOption),
    {u"Text", u"Label", nullptr, 0},
    SKY_CLASS(u"Edit", u"Label", kEdit),
    SKY_CLASS(u"Progress", u"Label", kProgress),
    SKY_CLASS(u"Slider", u"Progress", kSlider),
    SKY_CLASS(u"Container", u"Control", kContainer),
    SKY_CLASS(u"LinearLayout", u"Container", kLinearLayout),
    SKY_CLASS(u"VerticalLayout", u"LinearLayout", kVerticalLayout),
    SKY_CLASS(u"HorizontalLayout", u"LinearLayout", kHorizontalLayout),
    SKY_CLASS(u"TileLayout", u"Container", kTileLayout),
    SKY_CLASS(u"TabLayout", u"Container", kTabLayout),
    SKY_CLASS(u"Combo", u"Container", kCombo),
    SKY_CLASS(u"ScrollBar", u"Control", kScrollBar),
    SKY_CLASS(u"ListElement", u"Control", kListElement),
    {u"ListLabelElement", u"ListElement", nullptr, 0},
    // Elements the builder makes plain controls for.
    {u"List", u"Control", nullptr, 0},
    {u"ListHeader", u"Control", nullptr, 0},
    {u"ListHeaderItem", u"Control", nullptr, 0},
    {u"ListTextElement", u"Control", nullptr, 0},
    {u"ListContainerElement", u"Control", nullptr, 0},
    {u"RichEdit", u"Control", nullptr, 0},
    {u"ActiveX", u"Control", nullptr, 0},
    // The names under which the containers look up their scroll bars' class defaults.
    {u"VScrollBar", u"ScrollBar", nullptr, 0},
    {u"HScrollBar", u"ScrollBar", nullptr, 0},
    SKY_CLASS(u"Window", nullptr, kWindow),
    SKY_CLASS(u"Image", nullptr, kImage),
    SKY_CLASS(u"Font", nullptr, kFont),
    SKY_CLASS(u"Default", nullptr, kDefault),
    SKY_CLASS(u"Include", nullptr, kInclude),
};
#undef SKY_CLASS

// A null name, the base of a chain's last class, ends Find's walk here.
const Class* FindClass(const char16_t* name) {
    if (!name) return nullptr;
    for (const Class& c : kClasses) {
        if (Same(c.name, name)) return &c;
    }
    return nullptr;
}

// Class names that are no element of their own.
bool IsAbstract(const char16_t* name) {
    // These four are in kClasses so that Find can walk through them, but RoleOf reports them as no
    // element.
    return Same(name, u"LinearLayout") || Same(name, u"ListElement") || Same(name, u"VScrollBar") ||
           Same(name, u"HScrollBar");
}
}  // namespace

// The unknown check comes first, so an abstract name never falls through to kControl; of the rest
// only the five named here are not controls, and every other name in kClasses, such as Text or
// ActiveX, is a control. A name missing from kClasses is unknown.
LayoutVocabulary::Role LayoutVocabulary::RoleOf(const char16_t* element) {
    const Class* c = FindClass(element);
    if (!c || IsAbstract(element)) return Role::kUnknown;
    if (Same(element, u"Window")) return Role::kWindow;
    if (Same(element, u"Image") || Same(element, u"Font") || Same(element, u"Default")) return Role::kResource;
    if (Same(element, u"Include")) return Role::kInclude;
    return Role::kControl;
}

// A null attribute is refused first because Same would read through it. Find(u"Option",
// u"bkcolor") tries Option, Button and Label, then matches in Control as kColor; when two classes
// on a chain list a name, the nearer one wins. A null or unknown element gives none at once.
const LayoutVocabulary::Attribute* LayoutVocabulary::Find(const char16_t* element, const char16_t* attribute) {
    if (!attribute) return nullptr;
    for (const Class* c = FindClass(element); c; c = FindClass(c->base)) {
        // A class without a table has count 0, so its null attributes pointer is never read.
        for (size_t i = 0; i < c->count; ++i) {
            if (Same(c->attributes[i].name, attribute)) return &c->attributes[i];
        }
    }
    return nullptr;
}

bool LayoutVocabulary::HasDefaults(const char16_t* name) {
    if (!name) return false;
    Role role = RoleOf(name);
    // Controls qualify by role; the two scroll bar names are added by hand because RoleOf calls
    // them unknown. HasDefaults(u"List") is true, while LinearLayout and Window are false.
    return role == Role::kControl || Same(name, u"VScrollBar") || Same(name, u"HScrollBar");
}

// An unknown name and a class without a table give the same answer: nullptr with count 0.
const LayoutVocabulary::Attribute* LayoutVocabulary::OwnAttributes(const char16_t* className, size_t& count) {
    const Class* c = FindClass(className);
    count = c ? c->count : 0;
    return c ? c->attributes : nullptr;
}

}  // namespace sky
