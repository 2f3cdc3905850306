/*
 * Checks a parsed skin layout against what the builder and the controls read (LayoutVocabulary),
 * and sends each finding to a sink with the line and column of the element or attribute name it
 * concerns. Check counts the root's named Font children, checks the root, then walks the children
 * by role. For each attribute, CheckAttributes picks a rule and hands the value to CheckValue,
 * which branches by kind into the list, image and skin-file checks. Places are pointer offsets
 * into the parser's text, so the parser must outlive the checker and keep its line index. found_
 * remembers skin files that read, so each readable file is read only once per checker.
 */
#include "ui/core/LayoutChecker.h"

#include "ui/core/AttributeText.h"
#include "ui/core/ImageSpec.h"
#include "ui/core/MarkupParser.h"
#include "ui/core/SkinSource.h"

#include <utility>

namespace sky {

namespace {
using Kind = LayoutVocabulary::Kind;
using Role = LayoutVocabulary::Role;

// Wraps text in double quotes for messages; a null text is quoted as empty.
std::u16string Quoted(const char16_t* text) { return u"\"" + std::u16string(text ? text : u"") + u"\""; }

std::u16string Number(long n) {
    std::u16string out;
    // The magnitude is taken as unsigned, so negating the most negative long cannot overflow: for
    // -12, v is 12, the digits make "12" and the result is "-12".
    unsigned long v = n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        out.insert(out.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v);
    return n < 0 ? u"-" + out : out;
}

// Compares as whole strings, with a null pointer counting as empty, so Same(nullptr, u"") is true.
bool Same(const char16_t* a, const char16_t* b) { return std::u16string(a ? a : u"") == (b ? b : u""); }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whether text is one decimal number and nothing else (blanks before it allowed, as the reader skips them).
bool IsInt(const char16_t* text) {
    const char16_t* p = text;
    const char16_t* before = p;
    AttributeText::ParseLong(p);
    // ParseLong moves p past what it reads. Text passes only if something was read and nothing
    // follows: "12" passes, while "12px" and "" fail.
    return p != before && *p == u'\0';
}

// How many numbers a list holds when read as the controls read it (a number, one separator
// character, the next number); -1 when something else stands where a number should.
int CountNumbers(const char16_t* text) {
    const char16_t* p = text;
    // An empty list counts 0 numbers, not -1.
    int count = 0;
    while (*p) {
        const char16_t* before = p;
        AttributeText::ParseLong(p);
        if (p == before) return -1;
        ++count;
        if (!*p) break;
        // A separator must be a single character that cannot start a number. So "1,2,3" counts 3,
        // but "1-2" returns -1, because the '-' would read as the sign of the next number.
        if (IsDigit(*p) || *p == u'-' || *p == u'+') return -1;
        ++p;  // the separator
        // A separator with nothing after it, as in "1,2,", fails the whole list instead of
        // counting 2.
        if (!*p) return -1;
    }
    return count;
}

// Accepts an optional '#' and then one to eight hex digits: "#FF00FF00" and "f" pass, while "#"
// alone or nine digits fail.
bool IsColor(const char16_t* text) {
    const char16_t* p = text;
    if (*p == u'#') ++p;
    size_t digits = 0;
    for (; *p; ++p, ++digits) {
        bool hex = IsDigit(*p) || (*p >= u'a' && *p <= u'f') || (*p >= u'A' && *p <= u'F');
        if (!hex) return false;
    }
    return digits >= 1 && digits <= 8;
}

// The keys CheckImage knows in a key='value' image description. Any other key is reported, but
// reading goes on.
constexpr const char16_t* kImageKeys[] = {u"file", u"res", u"restype", u"dest", u"source", u"corner",
                                          u"mask", u"fade", u"hole", u"xtiled", u"ytiled"};
}  // namespace

// fontsBefore seeds fonts_, so font numbers that the including layout registered count as valid
// here.
LayoutChecker::LayoutChecker(const MarkupParser& parser, std::u16string file, const SkinSource& source,
                             ILayoutDiagnostics& sink, int fontsBefore)
    : parser_(parser), file_(std::move(file)), source_(source), sink_(sink), fonts_(fontsBefore) {}

int LayoutChecker::CheckFile(const SkinSource& source, const char16_t* file, ILayoutDiagnostics& sink) {
    // Forwards every problem to the caller's sink while counting it, so the returned count also
    // covers a parse failure.
    struct Counter : ILayoutDiagnostics {
        explicit Counter(ILayoutDiagnostics& to) : to(to) {}
        void Report(const LayoutProblem& problem) override {
            ++count;
            to.Report(problem);
        }
        ILayoutDiagnostics& to;
        int count = 0;
    } counter(sink);
    MarkupParser parser;
    parser.KeepLineIndex(true);
    if (!parser.ParseSkinFile(source, file, MarkupParser::kUtf8)) {
        // A file that fails to read or parse is reported at the parser's own error place, and
        // nothing is checked.
        counter.Report(LayoutProblem{file, parser.LastErrorLine(), parser.LastErrorColumn(), parser.LastErrorMessage()});
        return counter.count;
    }
    // A file checked on its own has no including layout, so fonts are numbered from 0. Unknown
    // elements are reported, since no factory is asked.
    LayoutChecker(parser, file, source, counter).Check(true);
    return counter.count;
}

void LayoutChecker::Report(uint32_t pos, const std::u16string& message) {
    LayoutProblem problem{file_, 0, 0, message};
    // When LineColumn cannot place the offset, the problem goes out with line and column 0.
    if (!parser_.LineColumn(pos, problem.line, problem.column)) problem.line = problem.column = 0;
    sink_.Report(problem);
}

void LayoutChecker::ReportAt(const MarkupCursor& element, const std::u16string& message) {
    // The element's name points into the parser's text, so its distance from Text() is its offset.
    Report(static_cast<uint32_t>(element.ElementName() - parser_.Text()), message);
}

void LayoutChecker::ReportAttribute(const MarkupCursor& element, int attribute, const std::u16string& message) {
    Report(static_cast<uint32_t>(element.AttributeName(attribute) - parser_.Text()),
           u"attribute " + Quoted(element.AttributeName(attribute)) + u": " + message);
}

void LayoutChecker::Check(bool reportUnknownElements) {
    MarkupCursor root = parser_.Root();
    if (!root.IsValid()) return;
    // Fonts first: a control may name a font registered further down.
    for (MarkupCursor e = root.FirstChild(); e.IsValid(); e = e.NextSibling()) {
        // Only Font children directly under the root that carry a name attribute are counted. They
        // are counted before any control is checked, so a font number may refer to a Font that
        // comes later in the file.
        if (Same(e.ElementName(), u"Font") && e.FindAttribute(u"name", nullptr, 0)) ++fonts_;
    }
    CheckNames(root);
    // Only a Window root has its attributes checked against the vocabulary. Each attribute of any
    // other root is reported instead.
    if (Same(root.ElementName(), u"Window")) {
        CheckAttributes(root, u"Window");
    } else {
        for (int i = 0; i < root.AttributeCount(); ++i) {
            ReportAttribute(root, i, u"not read: only a Window root has attributes of its own");
        }
    }
    // Elements after the root are reported one by one and never checked.
    for (MarkupCursor e = root.NextSibling(); e.IsValid(); e = e.NextSibling()) {
        ReportAt(e, u"element " + Quoted(e.ElementName()) + u" behind the root is not read");
    }
    // underRoot is true only for the root's direct children, the only place where resource
    // elements are read.
    CheckChildren(root, true, reportUnknownElements);
}

void LayoutChecker::CheckChildren(const MarkupCursor& parent, bool underRoot, bool reportUnknownElements) {
    for (MarkupCursor e = parent.FirstChild(); e.IsValid(); e = e.NextSibling()) {
        const char16_t* name = e.ElementName();
        CheckNames(e);
        // The role decides both what is checked and whether the walk goes deeper. Resources, a
        // nested Window and includes are never entered, and controls always are. An unknown
        // element is entered only when unknown elements are not reported, since the builder
        // reports those itself.
        switch (LayoutVocabulary::RoleOf(name)) {
            case Role::kResource:
                if (underRoot) {
                    CheckAttributes(e, name);
                } else {
                    ReportAt(e, Quoted(name) + u" is read only as a child of the root");
                }
                continue;
            case Role::kWindow:
                ReportAt(e, u"\"Window\" is read only as the root");
                continue;
            case Role::kInclude:
                CheckAttributes(e, name);
                continue;
            case Role::kControl:
                CheckAttributes(e, name);
                break;
            case Role::kUnknown:
                if (reportUnknownElements) {
                    ReportAt(e, u"unknown element " + Quoted(name) + u": it and what it holds are left out");
                    continue;
                }
                break;
        }
        // Only controls, and unknown elements left to the builder, reach this point.
        if (e.HasChildren()) CheckChildren(e, false, reportUnknownElements);
    }
}

// Our parser takes a digit first in a name; an XML reader does not, so the layout would not be XML.
void LayoutChecker::CheckNames(const MarkupCursor& element) {
    // A message for a digit-first name is sent for the element and for each attribute separately.
    if (IsDigit(element.ElementName()[0])) ReportAt(element, u"element name " + Quoted(element.ElementName()) + u" starts with a digit");
    for (int i = 0; i < element.AttributeCount(); ++i) {
        if (IsDigit(element.AttributeName(i)[0])) ReportAttribute(element, i, u"the name starts with a digit");
    }
}

void LayoutChecker::CheckAttributes(const MarkupCursor& element, const char16_t* vocabularyName) {
    const char16_t* name = element.ElementName();
    for (int i = 0; i < element.AttributeCount(); ++i) {
        // Each attribute is looked up under vocabularyName. Without a rule, nothing reads it.
        const LayoutVocabulary::Attribute* rule = LayoutVocabulary::Find(vocabularyName, element.AttributeName(i));
        if (!rule) {
            ReportAttribute(element, i, u"unknown attribute of " + Quoted(name) + u" (nothing reads it)");
            continue;
        }
        if (rule->kind == Kind::kAttributes && !rule->of) {
            // Default's value: attributes of the class its name gives.
            const char16_t* of = nullptr;
            // The last name attribute decides the class. With no name, or with a class that has no
            // defaults, the list goes unchecked.
            for (int j = 0; j < element.AttributeCount(); ++j) {
                if (Same(element.AttributeName(j), u"name")) of = element.AttributeValue(j);
            }
            if (of && LayoutVocabulary::HasDefaults(of)) CheckAttributeList(element.AttributeValue(i), of, element, i);
            continue;
        }
        if (rule->kind == Kind::kImageFile) {
            // An image file given together with a restype is a module resource, not a skin file,
            // so only an untyped one is looked up.
            bool typed = element.FindAttribute(u"restype", nullptr, 0);
            if (!typed) CheckSkinFile(element.AttributeValue(i), u"image", element, i, std::u16string());
            continue;
        }
        // rule->of names the class whose attributes a kAttributes value holds, and
        // CheckAttributeList looks items up under it.
        CheckValue(*rule, element.AttributeValue(i), element, i, rule->of, std::u16string());
    }
    // Text drawn as markup may show images of the skin: "{i name frames index}" or "{i file='...'}".
    bool html = false;
    for (int i = 0; i < element.AttributeCount(); ++i) {
        // The last showhtml attribute decides, and only exactly "true" turns on the check of
        // images in the text.
        if (Same(element.AttributeName(i), u"showhtml")) html = Same(element.AttributeValue(i), u"true");
    }
    for (int i = 0; html && i < element.AttributeCount(); ++i) {
        if (Same(element.AttributeName(i), u"text")) CheckTextImages(element, i);
    }
    // Reaching kMaxAttributes means later attributes may have been dropped by the cursor, so the
    // limit itself is reported.
    if (element.AttributeCount() == MarkupCursor::kMaxAttributes) {
        ReportAt(element, u"only the first " + Number(MarkupCursor::kMaxAttributes) + u" attributes are read");
    }
}

void LayoutChecker::CheckValue(const LayoutVocabulary::Attribute& rule, const char16_t* value, const MarkupCursor& element,
                               int attribute, const char16_t* className, const std::u16string& item) {
    // Each message starts with item, so a value inside an attribute list shows its place, for
    // example: in the list, "width": "x" is not a decimal number.
    auto bad = [&](const std::u16string& why) { ReportAttribute(element, attribute, item + Quoted(value) + u" " + why); };
    switch (rule.kind) {
        case Kind::kText:
        case Kind::kAnyValue:
            return;
        case Kind::kInt:
            if (!IsInt(value)) bad(u"is not a decimal number");
            return;
        case Kind::kBool:
            // Only exactly "true" and "false" pass; "True" or "1" is reported.
            if (!Same(value, u"true") && !Same(value, u"false")) bad(u"is neither true nor false (it reads as false)");
            return;
        case Kind::kColor:
            if (!IsColor(value)) bad(u"is not a colour (hexadecimal AARRGGBB, an optional #)");
            return;
        case Kind::kNumbers:
        case Kind::kNumbersMin: {
            int count = CountNumbers(value);
            // kNumbers wants exactly rule.count numbers, and kNumbersMin wants at least that many.
            // With a count of 4, "1,2,3" fails both, while "1,2,3,4,5" passes only kNumbersMin.
            bool fits = rule.kind == Kind::kNumbers ? count == rule.count : count >= rule.count;
            // A malformed list (-1) is reported as such, ahead of any count mismatch.
            if (count < 0) {
                bad(u"is not a list of numbers");
            } else if (!fits) {
                bad(u"has " + Number(count) + u" numbers where " + Number(rule.count) + u" are read");
            }
            return;
        }
        case Kind::kFont: {
            if (!IsInt(value)) {
                bad(u"is not a font number");
                return;
            }
            int font = AttributeText::ToInt(value);
            // A font number is an index into the fonts registered so far, those of the including
            // layout counted. With fonts_ at 3, numbers 0 to 2 pass and 3 is reported.
            if (font < 0 || font >= fonts_) {
                bad(u"names no font: the layout registers " + Number(fonts_) +
                    (fonts_ > 0 ? u" (0 to " + Number(fonts_ - 1) + u")" : std::u16string()));
            }
            return;
        }
        case Kind::kAlign: {
            std::u16string text(value);
            // A word found anywhere in the value is enough, so "vcenter" passes. Only a value
            // holding none of the words is reported.
            for (const char16_t* word : {u"left", u"center", u"right", u"top", u"bottom"}) {
                if (text.find(word) != std::u16string::npos) return;
            }
            bad(u"holds none of left, center, right, top, bottom");
            return;
        }
        case Kind::kImage:
            CheckImage(value, element, attribute, item);
            return;
        case Kind::kAttributes:
            CheckAttributeList(value, className, element, attribute);
            return;
        case Kind::kImageFile:
            CheckSkinFile(value, u"image", element, attribute, item);
            return;
        case Kind::kLayoutFile:
            CheckSkinFile(value, u"layout", element, attribute, item);
            return;
        case Kind::kClassName:
            if (!LayoutVocabulary::HasDefaults(value)) bad(u"names no element whose defaults are looked up");
            return;
    }
}

// A name="value" list as controls apply it: items separated by exactly one blank; the first
// malformed item ends the list.
void LayoutChecker::CheckAttributeList(const char16_t* list, const char16_t* className, const MarkupCursor& element,
                                       int attribute) {
    const char16_t* p = list;
    while (*p) {
        const char16_t* start = p;
        while (*p && *p != u'=') ++p;
        // Each item needs a name, '=', and a double quote straight after it. In a = "1", the name
        // scan stops at '=', and the blank behind it stops the list.
        if (*p != u'=' || p[1] != u'"') {
            ReportAttribute(element, attribute, u"the list is not read from " + Quoted(start) + u" on (name=\"value\" expected)");
            return;
        }
        std::u16string name(start, p);
        // Steps over the =" to the first character of the value.
        p += 2;
        const char16_t* valueStart = p;
        while (*p && *p != u'"') ++p;
        if (!*p) {
            ReportAttribute(element, attribute, u"the value of " + Quoted(name.c_str()) + u" in the list has no closing quote");
            return;
        }
        std::u16string value(valueStart, p);
        ++p;
        const LayoutVocabulary::Attribute* rule = LayoutVocabulary::Find(className, name.c_str());
        if (!rule) {
            ReportAttribute(element, attribute, u"unknown attribute " + Quoted(name.c_str()) + u" of " + Quoted(className) +
                                                    u" in the list (nothing reads it)");
        } else if (rule->kind != Kind::kAttributes) {
            CheckValue(*rule, value.c_str(), element, attribute, nullptr, u"in the list, " + Quoted(name.c_str()) + u": ");
        }
        if (!*p) return;
        // After an item there must be a blank with more text behind it. A trailing blank, or any
        // other character, stops the list.
        if (*p != u' ' || !p[1]) {
            ReportAttribute(element, attribute, u"the list is not read from " + Quoted(p) + u" on (one blank between items)");
            return;
        }
        ++p;
    }
}

// Checks the description's key='value' pairs as the image reader reads them, then that every image
// it names without a resource type is a file of the skin.
void LayoutChecker::CheckImage(const char16_t* description, const MarkupCursor& element, int attribute,
                               const std::u16string& item) {
    auto bad = [&](const std::u16string& why) {
        ReportAttribute(element, attribute, item + u"image description " + Quoted(description) + u": " + why);
    };
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    const char16_t* p = description;
    bool pairs = false;
    // Only a description that holds '=' is read as key='value' pairs. A bare name such as
    // "button.png" goes straight to the file check.
    for (const char16_t* q = description; *q; ++q) pairs = pairs || *q == u'=';
    while (pairs && *p) {
        while (blank(*p)) ++p;
        const char16_t* keyStart = p;
        while (*p && *p != u'=' && !blank(*p)) ++p;
        std::u16string key(keyStart, p);
        while (blank(*p)) ++p;
        if (*p != u'=') return bad(u"not read from " + Quoted(keyStart) + u" on (key='value' expected)");
        ++p;
        while (blank(*p)) ++p;
        if (*p != u'\'') return bad(u"the value of " + Quoted(key.c_str()) + u" is not in single quotes");
        // The value ends at the next single quote.
        while (*++p && *p != u'\'') {
        }
        if (!*p) return bad(u"the value of " + Quoted(key.c_str()) + u" has no closing quote");
        ++p;
        bool known = false;
        for (const char16_t* k : kImageKeys) known = known || key == k;
        // An unknown key is reported, but reading goes on. The syntax errors above return at once,
        // which also skips the file check below.
        if (!known) bad(u"unknown key " + Quoted(key.c_str()));
        // Only a blank may follow a closing quote. Extra blanks are then skipped at the start of
        // the next pair.
        if (*p && *p != u' ') return bad(u"not read from " + Quoted(p) + u" on (one blank between pairs)");
    }
    // ImageSpec::Parse gives the draws the reader would make. Each one with a name and no resource
    // type is looked up as a skin file.
    for (const ImageDraw& draw : ImageSpec::Parse(description, nullptr, IntRect{})) {
        if (!draw.hasType && !draw.name.IsEmpty()) CheckSkinFile(draw.name.c_str(), u"image", element, attribute, item);
    }
}

void LayoutChecker::CheckTextImages(const MarkupCursor& element, int attribute) {
    std::u16string text = element.AttributeValue(attribute);
    // Each "{i" opens a possible image tag, and the next search starts two characters further on.
    for (size_t tag = text.find(u"{i"); tag != std::u16string::npos; tag = text.find(u"{i", tag + 2)) {
        size_t start = text.find_first_not_of(u' ', tag + 2);
        size_t end = text.find(u'}', tag);
        // "{i}" gives start equal to end, and a "{i" with no "}" after it gives no end. Neither is
        // read as an image tag.
        if (start == std::u16string::npos || end == std::u16string::npos || start >= end) continue;  // italics
        std::u16string args = text.substr(start, end - start);
        std::u16string name;
        // With file= or res=, the arguments form an image description. Only the last draw it
        // yields is checked, and only when it has no resource type.
        if (args.find(u"file='") != std::u16string::npos || args.find(u"res='") != std::u16string::npos) {
            const ImageDraw last = ImageSpec::Parse(args.c_str(), nullptr, IntRect{}).back();
            if (!last.hasType) name = last.name.c_str();
        } else {
            // Otherwise the first word is the image name: "{i star.png 3 0}" checks "star.png".
            name = args.substr(0, args.find(u' '));
        }
        if (!name.empty()) CheckSkinFile(name.c_str(), u"image", element, attribute, u"in the text, ");
    }
}

void LayoutChecker::CheckSkinFile(const char16_t* name, const char16_t* what, const MarkupCursor& element, int attribute,
                                  const std::u16string& item) {
    // Names that already read are not read again. Failures are not remembered, so a missing file
    // is reported at each place that names it.
    if (found_.count(name)) return;
    // A layout read from a module resource includes others by resource number, not from the skin.
    bool number = *name != u'\0';
    for (const char16_t* p = name; *p; ++p) number = number && IsDigit(*p);
    // An all-digit layout name is taken as a resource number and not looked up; an all-digit image
    // name still is.
    if (number && std::u16string(what) == u"layout") return;
    std::string bytes;
    // ReadSkinFile returns no reason on success. The bytes are not used here; only whether the
    // file reads matters.
    const char16_t* failure = source_.ReadSkinFile(name, bytes, SkinSource::kNoLimit);
    if (!failure) {
        found_.insert(name);
        return;
    }
    // The reason (no such file, no such member of the package) is left out: the same layout reads the
    // same in a folder and in the package.
    ReportAttribute(element, attribute, item + std::u16string(what) + u" " + Quoted(name) + u" is not in the skin");
}

}  // namespace sky
