/*
 * Implements the UIString value. Every constructor starts from the empty inline state and then
 * copies through Assign, so the storage rules live in Assign, Append and the move assignment. A
 * text that outgrows the capacity is built in a fresh temporary string and moved in, so the source
 * can still be read even when it points into this string. ReleaseHeap always returns the string to
 * its inline buffer, and its callers reset the length.
 */
#include "ui/core/UIString.h"

#include <cstring>

namespace sky {

UIString::UIString() : data_(inline_), length_(0), capacity_(kInlineChars) { inline_[0] = u'\0'; }

UIString::UIString(const char16_t* text) : UIString() { Assign(text, LengthOf(text)); }

UIString::UIString(const char16_t* text, size_t length) : UIString() { Assign(text, length); }

UIString::UIString(const std::u16string& text) : UIString() { Assign(text.data(), text.size()); }

UIString::UIString(const UIString& other) : UIString() { Assign(other.data_, other.length_); }

// Delegating to the default constructor first matters: the move assignment calls ReleaseHeap on
// this, which needs a valid data_.
UIString::UIString(UIString&& other) noexcept : UIString() { *this = std::move(other); }

UIString& UIString::operator=(const UIString& other) {
    if (this != &other) Assign(other.data_, other.length_);
    return *this;
}

UIString& UIString::operator=(UIString&& other) noexcept {
    if (this == &other) return *this;
    if (other.IsInline()) {
        // Short texts are copied; there is nothing to steal.
        std::memcpy(inline_, other.inline_, (other.length_ + 1) * sizeof(char16_t));
        ReleaseHeap();
        length_ = other.length_;
    } else {
        ReleaseHeap();
        data_ = other.data_;
        length_ = other.length_;
        capacity_ = other.capacity_;
        // The source is left as an empty inline string, so its destructor never frees the block
        // this string now owns.
        other.data_ = other.inline_;
        other.capacity_ = kInlineChars;
    }
    other.length_ = 0;
    other.inline_[0] = u'\0';
    return *this;
}

UIString& UIString::operator=(const char16_t* text) {
    Assign(text, LengthOf(text));
    return *this;
}

UIString::~UIString() { ReleaseHeap(); }

size_t UIString::LengthOf(const char16_t* text) {
    size_t n = 0;
    if (text) while (text[n]) ++n;
    return n;
}

void UIString::ReleaseHeap() {
    if (!IsInline()) delete[] data_;
    data_ = inline_;
    capacity_ = kInlineChars;
}

void UIString::Reserve(size_t length) {
    if (length <= capacity_) return;
    // Grows by doubling unless that is still too short. For example, capacity 62 asked for 70 gets
    // 124, and asked for 200 gets 200. One more unit is allocated for the terminator.
    size_t capacity = capacity_ * 2 > length ? capacity_ * 2 : length;
    char16_t* block = new char16_t[capacity + 1];
    std::memcpy(block, data_, (length_ + 1) * sizeof(char16_t));
    if (!IsInline()) delete[] data_;
    data_ = block;
    capacity_ = capacity;
}

void UIString::Assign(const char16_t* text, size_t length) {
    // A null source assigns an empty text.
    if (!text) length = 0;
    if (length > capacity_) {
        // The source may live inside this string: build the new block before letting go of the old.
        UIString copy;
        copy.Reserve(length);
        std::memcpy(copy.data_, text, length * sizeof(char16_t));
        copy.data_[length] = u'\0';
        copy.length_ = length;
        *this = std::move(copy);
        return;
    }
    // For example, a heap string of capacity 200 assigned 10 characters goes back inline. It
    // copies into inline_ before freeing, because text may point into that heap block.
    if (length <= kInlineChars && !IsInline()) {
        // Short texts always live inline. The source may be the heap block being let go.
        std::memcpy(inline_, text, length * sizeof(char16_t));
        ReleaseHeap();
    } else if (length > 0) {
        // memmove, because text may overlap this string's own buffer.
        std::memmove(data_, text, length * sizeof(char16_t));
    }
    data_[length] = u'\0';
    length_ = length;
}

void UIString::Append(const char16_t* text, size_t length) {
    if (!text || length == 0) return;
    // For example, 60 characters plus 5 gives 65, which is more than 62. Reserve(65) on the fresh
    // string gives capacity 124.
    if (length_ + length > capacity_) {
        UIString joined;
        joined.Reserve(length_ + length);
        std::memcpy(joined.data_, data_, length_ * sizeof(char16_t));
        std::memcpy(joined.data_ + length_, text, length * sizeof(char16_t));
        joined.length_ = length_ + length;
        joined.data_[joined.length_] = u'\0';
        *this = std::move(joined);
        return;
    }
    // memmove, because text may point into this string's own buffer.
    std::memmove(data_ + length_, text, length * sizeof(char16_t));
    length_ += length;
    data_[length_] = u'\0';
}

UIString& UIString::operator+=(const UIString& text) {
    Append(text.data_, text.length_);
    return *this;
}

UIString& UIString::operator+=(const char16_t* text) {
    Append(text, LengthOf(text));
    return *this;
}

UIString& UIString::operator+=(char16_t c) {
    Append(&c, 1);
    return *this;
}

void UIString::Clear() {
    ReleaseHeap();
    length_ = 0;
    inline_[0] = u'\0';
}

// A null text compares as empty. For example, "ab" against "abc": the loop stops at i=2 with
// nothing left in this string, and text[2] is 'c', so the result is -1.
int UIString::Compare(const char16_t* text) const {
    if (!text) text = u"";
    size_t i = 0;
    for (; i < length_ && text[i]; ++i) {
        if (data_[i] != text[i]) return data_[i] < text[i] ? -1 : 1;
    }
    if (i < length_) return 1;
    return text[i] ? -1 : 0;
}

bool UIString::operator==(const UIString& other) const {
    return length_ == other.length_ && std::memcmp(data_, other.data_, length_ * sizeof(char16_t)) == 0;
}

}  // namespace sky
