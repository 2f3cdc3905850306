// Parses arbitrary documents through both entry paths and reads every element and attribute.
// The first byte picks the path: 0 UTF-8 bytes, 1 UTF-16 bytes, 2 ANSI bytes, 3 a UTF-16 text.
#include "ui/core/MarkupParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
void Check(bool ok) {
    if (!ok) abort();
}

size_t Length(const char16_t* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// Every string handed out must lie inside the text buffer and end there.
void CheckInside(const sky::MarkupParser& parser, const char16_t* s) {
    const char16_t* begin = parser.Text();
    const char16_t* end = begin + parser.TextLength();
    if (*s == u'\0' && (s < begin || s > end)) return;  // the shared "" of out-of-range queries
    Check(s >= begin && s <= end);
    Check(s + Length(s) <= end);
}

void Walk(const sky::MarkupParser& parser) {
    sky::MarkupCursor root = parser.Root();
    Check(root.IsValid() == (parser.ElementCount() > 1));
    // By index rather than by recursion: documents may nest deeply.
    for (uint32_t i = 1; i < parser.ElementCount(); ++i) {
        sky::MarkupCursor e(&parser, i);
        const sky::MarkupParser::Element* record = parser.ElementAt(i);
        Check(record->parent < i && record->firstChild < parser.ElementCount() &&
              record->nextSibling < parser.ElementCount());
        CheckInside(parser, e.ElementName());
        int count = e.AttributeCount();
        Check(count >= 0 && count <= sky::MarkupCursor::kMaxAttributes);
        for (int a = 0; a <= count; ++a) {
            CheckInside(parser, e.AttributeName(a));
            CheckInside(parser, e.AttributeValue(a));
        }
        char16_t buffer[9] = {};
        if (count > 0) Check(e.FindAttribute(e.AttributeName(0), buffer, 8));
        Check(buffer[8] == u'\0');
        e.FirstChild().ElementName();
        e.NextSibling().ElementName();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    sky::MarkupParser parser;
    const uint8_t* body = data + 1;
    size_t bodySize = size - 1;
    bool ok;
    switch (data[0] % 4) {
        case 0: ok = parser.ParseBytes(body, bodySize, sky::MarkupParser::kUtf8); break;
        case 1: ok = parser.ParseBytes(body, bodySize, sky::MarkupParser::kUtf16); break;
        case 2: ok = parser.ParseBytes(body, bodySize, sky::MarkupParser::kAnsi); break;
        default: {
            std::u16string text(bodySize / 2, u'\0');
            for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(body[2 * i] | (body[2 * i + 1] << 8));
            ok = parser.ParseText(text.c_str());
            break;
        }
    }
    Check(Length(parser.LastErrorMessage()) < sky::MarkupParser::kMessageSize);
    Check(Length(parser.LastErrorLocation()) < sky::MarkupParser::kLocationSize);
    if (ok) {
        Walk(parser);
        Check(parser.LastErrorLine() == 0 && parser.LastErrorColumn() == 0);
    } else {
        Check(!parser.Root().IsValid() && parser.ElementCount() == 0);
        // A place is a line and a column, both from 1, or neither.
        Check((parser.LastErrorLine() == 0) == (parser.LastErrorColumn() == 0));
        Check(parser.LastErrorLine() <= bodySize + 1 && parser.LastErrorColumn() <= bodySize + 1);
    }
    return 0;
}
