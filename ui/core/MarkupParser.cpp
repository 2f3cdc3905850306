#include "ui/core/MarkupParser.h"

#include "base/AnsiCodePage.h"
#include "ui/core/MarkupScan.h"
#include "ui/core/SkinSource.h"
#include "base/TextConv.h"

#include <algorithm>
#include <limits>

namespace sky {

namespace {
// Indexes are 32-bit; a text that long is refused before parsing.
constexpr size_t kMaxText = std::numeric_limits<uint32_t>::max() - 1;
constexpr char16_t kUnsupported[] = u"Unsupported encoding";
constexpr char16_t kTooLarge[] = u"File too large";

struct Entity {
    const char16_t* name;  // behind the ampersand, with the semicolon
    char16_t value;
};
constexpr Entity kEntities[] = {
    {u"amp;", u'&'}, {u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}, {u"apos;", u'\''},
};

// The length of the entity name at p (behind an ampersand) when it is one of the five, else 0.
inline size_t MatchEntity(const char16_t* p, char16_t& value) {
    for (const Entity& e : kEntities) {
        size_t n = 0;
        while (e.name[n] && p[n] == e.name[n]) ++n;
        if (!e.name[n]) {
            value = e.value;
            return n;
        }
    }
    return 0;
}

// Decodes entities in place from p up to terminator or the end of the text; p is left on the
// terminator (or the NUL). Returns the end of the decoded text. The units between the decoded end
// and p become blanks so that the buffer still scans as strings separated by blanks.
template <char16_t kTerminator>
char16_t* Decode(char16_t*& p) {
    // Most texts have no entity: scan without writing until the first ampersand.
    p = MarkupScan::FindTextEnd<kTerminator>(p);
    if (*p != u'&') return p;
    char16_t* out = p;
    while (*p == u'&') {
        char16_t value;
        size_t n = MatchEntity(p + 1, value);
        if (n != 0) {
            *out++ = value;
            p += n + 1;
        } else {
            *out++ = *p++;
        }
        MarkupScan::MoveTextDown<kTerminator>(p, out);
    }
    for (char16_t* fill = out + 1; fill < p; ++fill) *fill = u' ';
    return out;
}

// The position behind the first "-->" from p, or none.
char16_t* SkipPastCommentEnd(char16_t* p) {
    for (; *p; ++p) {
        if (p[0] == u'-' && p[1] == u'-' && p[2] == u'>') return p + 3;
    }
    return nullptr;
}

// A declaration from its "!": "<!DOCTYPE ...>" (or any other "<!" that is no comment) ends at the
// first ">" outside quotes and outside its internal subset in brackets, where declarations,
// quoted strings and comments of their own may hold ">" and "]". A CDATA section ends at "]]>".
// Returns the position behind it, or none when it does not end.
char16_t* SkipDeclaration(char16_t* p) {
    static constexpr char16_t kCdata[] = u"![CDATA[";
    size_t n = 0;
    while (kCdata[n] && p[n] == kCdata[n]) ++n;
    if (!kCdata[n]) {
        for (p += n; *p; ++p) {
            if (p[0] == u']' && p[1] == u']' && p[2] == u'>') return p + 3;
        }
        return nullptr;
    }
    char16_t quote = 0;
    int depth = 0;
    for (++p; *p; ++p) {
        char16_t c = *p;
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            if (depth > 0) --depth;
        } else if (c == u'<' && depth > 0 && p[1] == u'!' && p[2] == u'-' && p[3] == u'-') {
            if (!(p = SkipPastCommentEnd(p + 4))) return nullptr;
            --p;
        } else if (c == u'>' && depth == 0) {
            return p + 1;
        }
    }
    return nullptr;
}

// Skips "<?...?>" or a comment "<!-...->" from the "?" or "!"; an unterminated one runs to the
// end of the text. Layouts have always ended a comment at its first "->".
template <char16_t kLast>
char16_t* SkipPast(char16_t* p) {
    for (;; ++p) {
        p = MarkupScan::FindUnit<kLast>(p);
        if (!*p) return p;
        if (p[1] == u'>') return p + 2;
    }
}

char16_t* SkipCommentOrInstruction(char16_t* p) { return *p == u'!' ? SkipPast<u'-'>(p) : SkipPast<u'?'>(p); }

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The start of the line behind a line break at p (CR LF, LF or a lone CR), or none.
inline const char16_t* BehindLineBreak(const char16_t* p) {
    if (*p == u'\n') return p + 1;
    if (*p == u'\r') return p[1] == u'\n' ? p + 2 : p + 1;
    return nullptr;
}

size_t NameLength(char16_t* name) { return static_cast<size_t>(MarkupScan::SkipName(name) - name); }
}  // namespace

MarkupParser::MarkupParser() {
    message_[0] = u'\0';
    location_[0] = u'\0';
}

void MarkupParser::Clear() {
    text_.reset();
    length_ = 0;
    std::vector<Element>().swap(elements_);
    std::vector<uint32_t>().swap(lineStarts_);
}

char16_t* MarkupParser::NewText(size_t length) {
    text_.reset(new char16_t[length + 1 + MarkupScan::kPadding]);
    length_ = length;
    std::fill(text_.get() + length, text_.get() + length + 1 + MarkupScan::kPadding, u'\0');
    return text_.get();
}

void MarkupParser::SetMessage(const char16_t* message) {
    size_t n = 0;
    for (; message[n] && n + 1 < kMessageSize; ++n) message_[n] = message[n];
    message_[n] = u'\0';
    location_[0] = u'\0';
    errorPos_ = kNoPosition;
    errorLine_ = errorColumn_ = 0;
}

bool MarkupParser::Fail(const char* message, const char16_t* at) {
    size_t n = 0;
    for (; message[n] && n + 1 < kMessageSize; ++n) message_[n] = static_cast<unsigned char>(message[n]);
    message_[n] = u'\0';
    for (n = 0; at[n] && n + 1 < kLocationSize; ++n) location_[n] = at[n];
    location_[n] = u'\0';
    errorPos_ = PosOf(at);
    return false;
}

bool MarkupParser::ParseText(const char16_t* text) {
    if (!text) text = u"";
    size_t length = 0;
    while (text[length]) ++length;
    auto copy = [&] { std::copy(text, text + length, NewText(length)); };
    copy();
    return Load(true, copy);
}

bool MarkupParser::ParseBytes(const void* bytes, size_t size, int encoding) {
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    if (!b) size = 0;
    bool converted = ConvertBytes(b, size, encoding);
    if (!converted) SetMessage(kUnsupported);
    return Load(converted, [&] { ConvertBytes(b, size, encoding); });
}

bool MarkupParser::ConvertBytes(const unsigned char* b, size_t size, int encoding) {
    if (encoding == kUtf8) {
        // Converted straight into the text buffer: UTF-8 never gives more units than bytes.
        size_t skip = (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) ? 3 : 0;
        char16_t* text = NewText(size - skip);
        length_ = TextConv::FromUtf8(reinterpret_cast<const char*>(b) + skip, size - skip, text);
        text[length_] = u'\0';
        return true;
    }
    if (encoding == kUtf16 && size >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        // The byte-order mark is dropped; an odd last byte is not a character.
        bool little = b[0] == 0xFF;
        size_t units = (size - 2) / 2;
        char16_t* text = NewText(units);
        for (size_t i = 0; i < units; ++i) {
            unsigned char lo = b[2 + 2 * i + (little ? 0 : 1)], hi = b[2 + 2 * i + (little ? 1 : 0)];
            text[i] = static_cast<char16_t>(lo | (hi << 8));
        }
        return true;
    }
    if (encoding == kAnsi) {
        std::u16string wide;
        if (!AnsiCodePage::ToUtf16(reinterpret_cast<const char*>(b), size, wide)) return false;
        std::copy(wide.begin(), wide.end(), NewText(wide.size()));
        return true;
    }
    return false;
}

bool MarkupParser::ParseSkinFile(const char16_t* name, int encoding) {
    return ParseSkinFile(SkinSource::Process(), name, encoding);
}

bool MarkupParser::ParseSkinFile(const SkinSource& source, const char16_t* name, int encoding) {
    std::string bytes;
    const char16_t* failure = source.ReadSkinFile(name, bytes, SkinSource::kLayoutLimit);
    if (failure) {
        SetMessage(failure);
        Clear();
        return false;
    }
    return ParseBytes(bytes.data(), bytes.size(), encoding);
}

// reconvert() puts the unparsed text back into the buffer: a failed parse has rewritten it, and
// its line breaks are counted only then, so that a successful parse pays nothing for them.
template <class Reconvert>
bool MarkupParser::Load(bool converted, Reconvert reconvert) {
    if (converted && length_ > kMaxText) {
        SetMessage(kTooLarge);
        converted = false;
    }
    std::vector<uint32_t>().swap(lineStarts_);
    if (converted && keepLineIndex_) IndexLines();
    if (converted && Parse()) return true;
    if (converted && errorPos_ != kNoPosition) {
        reconvert();
        LocateError();
    }
    // A failed load keeps no half-built tree.
    Clear();
    return false;
}

void MarkupParser::IndexLines() {
    const char16_t* text = text_.get();
    lineStarts_.push_back(0);
    for (const char16_t* p = text; *p;) {
        const char16_t* next = BehindLineBreak(p);
        if (!next) {
            ++p;
            continue;
        }
        lineStarts_.push_back(PosOf(next));
        p = next;
    }
}

void MarkupParser::LocateError() {
    const char16_t* text = text_.get();
    const char16_t* end = text + std::min<size_t>(errorPos_, length_);
    const char16_t* lineStart = text;
    uint32_t line = 1;
    for (const char16_t* p = text; p < end;) {
        const char16_t* next = BehindLineBreak(p);
        if (!next) {
            ++p;
            continue;
        }
        if (next > end) break;  // the error is on the LF of a CR LF
        ++line;
        p = lineStart = next;
    }
    uint32_t column = 1;
    for (const char16_t* p = lineStart; p < end; ++p) column += IsLowSurrogate(*p) ? 0 : 1;
    errorLine_ = line;
    errorColumn_ = column;
}

bool MarkupParser::LineColumn(uint32_t pos, uint32_t& line, uint32_t& column) const {
    if (lineStarts_.empty() || pos > length_) return false;
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
    uint32_t start = *(after - 1);
    line = static_cast<uint32_t>(after - lineStarts_.begin());
    column = 1;
    const char16_t* text = Text();
    for (uint32_t p = start; p < pos; ++p) column += IsLowSurrogate(text[p]) ? 0 : 1;
    return true;
}

MarkupCursor MarkupParser::Root() const { return elements_.size() > 1 ? MarkupCursor(this, 1) : MarkupCursor(); }

uint32_t MarkupParser::AddElement(uint32_t namePos, uint32_t parent, uint32_t previous) {
    if (elements_.size() == elements_.capacity()) {
        size_t capacity = elements_.capacity();
        elements_.reserve(capacity + capacity / 2 + 500);
    }
    uint32_t index = static_cast<uint32_t>(elements_.size());
    elements_.push_back(Element{namePos, 0, 0, parent, 0});
    if (previous != 0) {
        elements_[previous].nextSibling = index;
    } else if (parent != 0) {
        elements_[parent].firstChild = index;
    }
    return index;
}

void MarkupParser::TerminateOpenNames(uint32_t index) {
    char16_t* text = text_.get();
    for (; index != 0; index = elements_[index].parent) {
        char16_t* name = text + elements_[index].namePos;
        name[NameLength(name)] = u'\0';
    }
}

// p is on the first unit behind the element name.
char16_t* MarkupParser::ParseAttributes(char16_t* p) {
    if (*p == u'>' || *p == u'/') return p;
    *p++ = u'\0';  // terminates the element name
    p = MarkupScan::SkipBlanks(p);
    while (*p && *p != u'>' && *p != u'/') {
        char16_t* nameEnd = MarkupScan::SkipName(p);
        p = *nameEnd == u'=' ? nameEnd : MarkupScan::SkipBlanks(nameEnd);
        if (*p != u'=') {
            Fail("Error while parsing attributes", p);
            return nullptr;
        }
        *p++ = u' ';
        *nameEnd = u'\0';
        if (*p != u'"') p = MarkupScan::SkipBlanks(p);
        if (*p != u'"') {
            Fail("Expected attribute value", *p ? p + 1 : p);
            return nullptr;
        }
        ++p;
        char16_t* valueEnd = Decode<u'"'>(p);
        if (!*p) {
            Fail("Error while parsing attribute string", p);
            return nullptr;
        }
        *valueEnd = u'\0';
        if (valueEnd != p) *p = u' ';  // the value shrank: its quote becomes a blank
        p = MarkupScan::SkipBlanks(p + 1);
    }
    return p;
}

// p is on the "<" of "</" (which may already be overwritten with NUL) behind the content of index.
bool MarkupParser::CloseElement(uint32_t index, char16_t*& p) {
    *p = u'\0';
    p = MarkupScan::SkipBlanks(p + 2);
    char16_t* name = text_.get() + elements_[index].namePos;
    size_t length = NameLength(name);
    for (size_t i = 0; i < length; ++i) {
        // Stops at the first difference, at the latest on the NUL that ends the text.
        if (p[i] != name[i]) return Fail("Unmatched closing tag", p);
    }
    p = MarkupScan::SkipBlanks(p + length);
    if (*p != u'>') return Fail("Unmatched closing tag", *p ? p + 1 : p);
    name[length] = u'\0';
    p = MarkupScan::SkipBlanks(p + 1);
    return true;
}

bool MarkupParser::Parse() {
    elements_.clear();
    AddElement(0, 0, 0);
    message_[0] = u'\0';
    location_[0] = u'\0';
    errorPos_ = kNoPosition;
    errorLine_ = errorColumn_ = 0;

    // One loop for every level: parent is the element whose children are read (0 = top level) and
    // previous the last element read under it. The parent chain in the records replaces a call
    // stack, so deep documents cannot exhaust the stack.
    char16_t* p = MarkupScan::SkipBlanks(text_.get());
    uint32_t parent = 0;
    uint32_t previous = 0;
    for (;;) {
        if (!*p) {
            // The document may stop inside the root and inside its direct children.
            if (parent > 1) return Fail("Expected start tag", p);
            TerminateOpenNames(parent);
            return true;
        }
        if (*p != u'<') return Fail("Expected start tag", p);
        if (p[1] == u'/') {
            if (parent == 0) return true;  // a stray end tag ends the document
            if (!CloseElement(parent, p)) return false;
            previous = parent;
            parent = elements_[parent].parent;
            continue;
        }
        *p++ = u'\0';
        p = MarkupScan::SkipBlanks(p);
        if (*p == u'?' || (*p == u'!' && p[1] == u'-')) {
            p = MarkupScan::SkipBlanks(SkipCommentOrInstruction(p));
            continue;
        }
        if (*p == u'!') {
            // An unterminated declaration would swallow the document: a failure, not an empty tree.
            char16_t* end = SkipDeclaration(p);
            if (!end) return Fail("Expected start tag", p);
            p = MarkupScan::SkipBlanks(end);
            continue;
        }

        uint32_t index = AddElement(PosOf(p), parent, previous);
        previous = index;
        char16_t* nameEnd = MarkupScan::SkipName(p);
        // The name ends at a blank, ">" or "/": "<my-window" must not read as "my" with an attribute.
        if (!*nameEnd || !(MarkupScan::IsBlank(*nameEnd) || *nameEnd == u'>' || *nameEnd == u'/')) {
            return Fail("Error parsing element name", nameEnd);
        }
        p = ParseAttributes(nameEnd);
        if (!p) return false;
        p = MarkupScan::SkipBlanks(p);
        if (p[0] == u'/' && p[1] == u'>') {
            elements_[index].contentPos = PosOf(p);
            *p = u'\0';
            *nameEnd = u'\0';
            p = MarkupScan::SkipBlanks(p + 2);
            continue;
        }
        if (*p != u'>') return Fail("Expected start-tag closing", p);
        ++p;
        elements_[index].contentPos = PosOf(p);
        char16_t* contentEnd = Decode<u'<'>(p);
        if (!*p) {
            if (parent > 1) return Fail("Expected end-tag start", p);
            TerminateOpenNames(index);
            return true;
        }
        if (p[1] == u'/') {
            *contentEnd = u'\0';
            if (!CloseElement(index, p)) return false;
            continue;
        }
        // Children follow: the content ends here (the child's "<" is overwritten next).
        if (contentEnd != p) *contentEnd = u'\0';
        parent = index;
        previous = 0;
    }
}

}  // namespace sky
