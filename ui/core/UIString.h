#pragma once
// The framework's own UTF-16 string value: control names, texts, tooltips and image descriptions.
// Always zero-terminated. Texts of up to kInlineChars characters live in the object itself, so the
// short names that make up most of a layout cost no allocation; longer ones go to the heap.
// Comparison is exact (case-sensitive, unit by unit).
#include <cstddef>
#include <string>

namespace sky {

class UIString {
public:
    static constexpr size_t kInlineChars = 62;

    UIString();
    UIString(const char16_t* text);  // none reads as ""
    UIString(const char16_t* text, size_t length);
    UIString(const std::u16string& text);
    UIString(const UIString& other);
    UIString(UIString&& other) noexcept;
    UIString& operator=(const UIString& other);
    UIString& operator=(UIString&& other) noexcept;
    UIString& operator=(const char16_t* text);
    ~UIString();

    const char16_t* c_str() const { return data_; }
    size_t Length() const { return length_; }
    bool IsEmpty() const { return length_ == 0; }
    bool IsInline() const { return data_ == inline_; }
    // The unit at index, or 0 past the end.
    char16_t At(size_t index) const { return index < length_ ? data_[index] : u'\0'; }

    void Assign(const char16_t* text, size_t length);
    void Append(const char16_t* text, size_t length);
    UIString& operator+=(const UIString& text);
    UIString& operator+=(const char16_t* text);
    UIString& operator+=(char16_t c);
    void Clear();

    // <0, 0, >0 by unit values, a prefix ordering first.
    int Compare(const char16_t* text) const;
    bool operator==(const UIString& other) const;
    bool operator==(const char16_t* text) const { return Compare(text) == 0; }
    bool operator!=(const UIString& other) const { return !(*this == other); }
    bool operator!=(const char16_t* text) const { return Compare(text) != 0; }

    std::u16string ToU16() const { return std::u16string(data_, length_); }
    static size_t LengthOf(const char16_t* text);

private:
    // Makes room for length characters and the terminator, keeping the first length_ characters.
    void Reserve(size_t length);
    void ReleaseHeap();

    char16_t* data_;    // inline_, or a heap block of capacity_ + 1 units owned by this string
    size_t length_;
    size_t capacity_;   // characters data_ can hold besides the terminator
    char16_t inline_[kInlineChars + 1];
};

}  // namespace sky
