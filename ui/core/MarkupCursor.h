#pragma once
// A small value that designates one element of a parsed layout: its name, its attributes, its
// first child and its next sibling. Attributes are split on the first query into a fixed array
// of pairs (no heap), by scanning the parser's rewritten text. A cursor reads the parser it came
// from; it must not outlive it or a later parse. A cursor without parser is invalid: its
// operations answer false, 0, "" or another invalid cursor.
#include <cstddef>
#include <cstdint>

namespace sky {

class MarkupParser;

class MarkupCursor {
public:
    static constexpr int kMaxAttributes = 64;

    MarkupCursor();
    MarkupCursor(const MarkupParser* parser, uint32_t element);

    bool IsValid() const;
    uint32_t Index() const { return IsValid() ? element_ : 0; }
    const char16_t* ElementName() const;
    MarkupCursor FirstChild() const;
    MarkupCursor NextSibling() const;
    bool HasChildren() const;

    bool HasAttributes() const { return AttributeCount() > 0; }
    // Further attributes beyond kMaxAttributes are ignored.
    int AttributeCount() const;
    const char16_t* AttributeName(int index) const;   // "" out of range
    const char16_t* AttributeValue(int index) const;  // "" out of range
    // Copies at most capacity units of the value of the first attribute named exactly name, the
    // way wcsncpy does: a shorter value is padded with NULs, a value of capacity units or more is
    // not terminated (callers pass a zeroed buffer one longer than capacity).
    bool FindAttribute(const char16_t* name, char16_t* buffer, size_t capacity) const;

private:
    void SplitAttributes() const;

    uint32_t element_;
    // Attributes found so far (0 = not split yet) and (name, value) text positions; a cache that
    // const queries fill.
    mutable int attributeCount_;
    mutable uint32_t pairs_[kMaxAttributes][2];
    const MarkupParser* parser_;  // not owned; none = invalid
};

}  // namespace sky
