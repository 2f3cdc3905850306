#pragma once
// The layout reader: turns a skin layout (an XML subset) into a flat, index-linked tree of
// elements. It works in place on one UTF-16 copy of the document: names, attribute names and
// values end up NUL-terminated inside that buffer and are handed out as pointers into it, so
// nothing is copied per element. Attributes are not split while parsing; a MarkupCursor splits
// them on first use by scanning the rewritten buffer.
#include "ui/core/MarkupCursor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sky {

class SkinSource;

class MarkupParser {
public:
    enum Encoding { kUtf8 = 0, kUtf16 = 1, kAnsi = 2 };

    // Five 32-bit fields, in this order. Positions are UTF-16 indexes into the text buffer.
    struct Element {
        uint32_t namePos;
        uint32_t firstChild;   // 0 = none
        uint32_t nextSibling;  // 0 = none
        uint32_t parent;       // 0 = top level
        uint32_t contentPos;   // behind the ">" of <a ...>, or the "/" of <a .../>
    };

    static constexpr size_t kMessageSize = 100;
    static constexpr size_t kLocationSize = 50;

    MarkupParser();
    MarkupParser(const MarkupParser&) = delete;
    MarkupParser& operator=(const MarkupParser&) = delete;

    // Copies a NUL-terminated text and parses it.
    bool ParseText(const char16_t* text);
    // Converts (kUtf8 with or without byte-order mark, kUtf16 with a byte-order mark, kAnsi) and
    // parses.
    bool ParseBytes(const void* bytes, size_t size, int encoding);
    // Reads a layout through the process-wide skin source (or the given one) and parses it.
    bool ParseSkinFile(const char16_t* name, int encoding);
    bool ParseSkinFile(const SkinSource& source, const char16_t* name, int encoding);
    // Frees the text and the elements.
    void Clear();

    // Element 1, or an invalid cursor when there is no element.
    MarkupCursor Root() const;
    const char16_t* LastErrorMessage() const { return message_; }
    const char16_t* LastErrorLocation() const { return location_; }
    // Where the last parse error is: line and column from 1 (a column counts characters, a
    // surrogate pair as one; CR LF, LF and a lone CR each end a line). Both 0 when the error has no
    // position in the text (a file that could not be read, an unsupported encoding) or there is none.
    uint32_t LastErrorLine() const { return errorLine_; }
    uint32_t LastErrorColumn() const { return errorColumn_; }

    // With the line index kept, a successful parse also records where each line of the text
    // starts, so that LineColumn can place any position of the parsed text: the parse itself
    // overwrites some line breaks (the unit behind a name), so they cannot be counted afterwards.
    // Off by default; only a checker of layouts needs it.
    void KeepLineIndex(bool keep) { keepLineIndex_ = keep; }
    // Line and column (as for the last error) of a text position; false without a line index.
    bool LineColumn(uint32_t pos, uint32_t& line, uint32_t& column) const;

    // What cursors read. Every failed load leaves both empty.
    uint32_t ElementCount() const { return static_cast<uint32_t>(elements_.size()); }
    size_t ElementCapacity() const { return elements_.capacity(); }
    const Element* ElementAt(uint32_t index) const { return index < elements_.size() ? &elements_[index] : nullptr; }
    const char16_t* Text() const { return text_ ? text_.get() : u""; }
    size_t TextLength() const { return length_; }

private:
    // A new uninitialised text buffer of length units and a terminator.
    char16_t* NewText(size_t length);
    bool ConvertBytes(const unsigned char* bytes, size_t size, int encoding);
    template <class Reconvert>
    bool Load(bool converted, Reconvert reconvert);
    void IndexLines();
    void LocateError();
    bool Parse();
    uint32_t AddElement(uint32_t namePos, uint32_t parent, uint32_t previous);
    char16_t* ParseAttributes(char16_t* p);
    bool CloseElement(uint32_t index, char16_t*& p);
    void TerminateOpenNames(uint32_t index);
    bool Fail(const char* message, const char16_t* at);
    void SetMessage(const char16_t* message);
    uint32_t PosOf(const char16_t* p) const { return static_cast<uint32_t>(p - text_.get()); }

    std::unique_ptr<char16_t[]> text_;  // the document and a terminator, rewritten by the parse
    size_t length_ = 0;
    std::vector<Element> elements_;  // element 0 is a placeholder
    char16_t message_[kMessageSize];
    char16_t location_[kLocationSize];
    static constexpr uint32_t kNoPosition = 0xFFFFFFFFu;
    uint32_t errorPos_ = kNoPosition;  // text position of the last parse error
    uint32_t errorLine_ = 0;
    uint32_t errorColumn_ = 0;
    bool keepLineIndex_ = false;
    std::vector<uint32_t> lineStarts_;  // with the line index: the position of every line's start
};

}  // namespace sky
