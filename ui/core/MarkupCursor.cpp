/*
 * Reads one element of a parsed layout through the parser's element records and its rewritten
 * text. Each query first checks IsValid. FirstChild and NextSibling follow index links between
 * records. SplitAttributes finds attribute positions once and caches them in the cursor itself.
 */
#include "ui/core/MarkupCursor.h"

#include "ui/core/MarkupParser.h"
#include "ui/core/MarkupScan.h"

namespace sky {

MarkupCursor::MarkupCursor() : element_(0), attributeCount_(0), parser_(nullptr) {}

MarkupCursor::MarkupCursor(const MarkupParser* parser, uint32_t element)
    : element_(element), attributeCount_(0), parser_(parser) {}

// Checked on every use: a cursor kept across Clear() or a new parse must not read outside.
bool MarkupCursor::IsValid() const { return parser_ && element_ != 0 && element_ < parser_->ElementCount(); }

const char16_t* MarkupCursor::ElementName() const {
    return IsValid() ? parser_->Text() + parser_->ElementAt(element_)->namePos : u"";
}

MarkupCursor MarkupCursor::FirstChild() const {
    if (!IsValid() || parser_->ElementAt(element_)->firstChild == 0) return MarkupCursor();
    return MarkupCursor(parser_, parser_->ElementAt(element_)->firstChild);
}

MarkupCursor MarkupCursor::NextSibling() const {
    if (!IsValid() || parser_->ElementAt(element_)->nextSibling == 0) return MarkupCursor();
    return MarkupCursor(parser_, parser_->ElementAt(element_)->nextSibling);
}

bool MarkupCursor::HasChildren() const { return IsValid() && parser_->ElementAt(element_)->firstChild != 0; }

int MarkupCursor::AttributeCount() const {
    if (!IsValid()) return 0;
    // Zero doubles as not yet split, so for an element without attributes each call scans again
    // and still answers 0.
    if (attributeCount_ == 0) SplitAttributes();
    return attributeCount_;
}

// The parse leaves every attribute as: name, NUL, blanks, a double quote, value, NUL. Walk from
// the element name from string to string, never past the element's content position.
void MarkupCursor::SplitAttributes() const {
    const char16_t* text = parser_->Text();
    const MarkupParser::Element* e = parser_->ElementAt(element_);
    // stop bounds the scan to the start tag. For <Button text="Hi"> the text reads Button, NUL,
    // text, NUL, a quote, Hi, NUL, and the loop records the positions of t and of H.
    size_t stop = e->contentPos < parser_->TextLength() ? e->contentPos : parser_->TextLength();
    size_t p = e->namePos;
    int count = 0;
    // Behind the string at, or past stop when it does not end before stop.
    auto behindString = [&](size_t at) {
        size_t end = static_cast<size_t>(MarkupScan::FindNul(text + at) - text);
        // Returning stop + 1 puts p past stop, so the caller's next check ends the loop.
        return end < stop ? end + 1 : stop + 1;
    };
    while (count < kMaxAttributes) {
        p = behindString(p);
        while (p < stop && MarkupScan::IsBlank(text[p])) ++p;
        if (p >= stop) break;
        size_t name = p;
        p = behindString(p);
        while (p < stop && MarkupScan::IsBlank(text[p])) ++p;
        // A name without a quoted value behind it ends the split; the pairs found so far are kept.
        if (p >= stop || text[p] != u'"') break;
        ++p;
        pairs_[count][0] = static_cast<uint32_t>(name);
        pairs_[count][1] = static_cast<uint32_t>(p);
        ++count;
    }
    attributeCount_ = count;
}

const char16_t* MarkupCursor::AttributeName(int index) const {
    if (index < 0 || index >= AttributeCount()) return u"";
    return parser_->Text() + pairs_[index][0];
}

const char16_t* MarkupCursor::AttributeValue(int index) const {
    if (index < 0 || index >= AttributeCount()) return u"";
    return parser_->Text() + pairs_[index][1];
}

bool MarkupCursor::FindAttribute(const char16_t* name, char16_t* buffer, size_t capacity) const {
    if (!name) return false;
    int count = AttributeCount();
    for (int i = 0; i < count; ++i) {
        const char16_t* candidate = AttributeName(i);
        size_t n = 0;
        while (candidate[n] && candidate[n] == name[n]) ++n;
        // Only the whole name matches: "bkcolor" does not find "bkcolor1".
        if (candidate[n] != name[n]) continue;
        const char16_t* value = AttributeValue(i);
        size_t copied = 0;
        // A null buffer only asks whether the attribute exists. With capacity 3, "abcd" copies abc
        // unterminated, and "a" gives a, NUL, NUL.
        if (buffer) {
            for (; copied < capacity && value[copied]; ++copied) buffer[copied] = value[copied];
            for (; copied < capacity; ++copied) buffer[copied] = u'\0';
        }
        return true;
    }
    return false;
}

}  // namespace sky
