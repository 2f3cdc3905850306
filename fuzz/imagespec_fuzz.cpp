// Parses arbitrary image descriptions. Input: 16 bytes of item rectangle (four little-endian
// 32-bit numbers, any values), one byte that splits the rest into description and modifier (0: no modifier), then
// the text as ASCII-ish bytes, one UTF-16 unit each. Both texts sit in buffers of exactly their
// length plus the terminator, so AddressSanitizer sees any read past them.
#include "ui/core/DisplayScale.h"
#include "ui/core/ImageSpec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
void Check(bool ok) {
    if (!ok) abort();
}

struct Text {
    std::unique_ptr<char16_t[]> units;
    size_t length;
    Text(const uint8_t* bytes, size_t count) : units(new char16_t[count + 1]), length(count) {
        for (size_t i = 0; i < count; ++i) units[i] = bytes[i];
        units[count] = u'\0';
    }
};

int32_t ReadInt(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<int32_t>(v);
}

bool Contains(const Text& text, const sky::UIString& part) {
    return part.IsEmpty() || std::u16string(text.units.get(), text.length).find(part.ToU16()) != std::u16string::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 17) return 0;
    sky::IntRect item{ReadInt(data), ReadInt(data + 4), ReadInt(data + 8), ReadInt(data + 12)};
    const uint8_t* body = data + 17;
    size_t bodySize = size - 17;
    // A zero in the byte that splits: all of it is the description and there is no modifier at all,
    // as most controls pass.
    size_t split = data[16] == 0 ? bodySize : data[16] % (bodySize + 1);
    Text description(body, split);
    Text modifier(body + split, bodySize - split);
    const char16_t* modifierText = (data[16] == 0) ? nullptr : modifier.units.get();

    std::vector<sky::ImageDraw> draws = sky::ImageSpec::Parse(description.units.get(), modifierText, item);
    Check(!draws.empty());
    for (const sky::ImageDraw& d : draws) {
        // Names and types are copied out of one of the two texts; a bare description is a name.
        Check(Contains(description, d.name) || (modifierText && Contains(modifier, d.name)));
        Check(Contains(description, d.type) || (modifierText && Contains(modifier, d.type)));
        Check(d.hasType || d.type.IsEmpty());
        // A destination is cut to the item's right and bottom edges.
        Check(d.dest.right <= item.right && d.dest.bottom <= item.bottom);
    }
    // The same texts at a display scale taken from the splitting byte (up to the largest): the
    // same images, and the cut still holds for scaled numbers.
    sky::DisplayScale scale(sky::DisplayScale::kBaseDpi + data[16] * 2);
    std::vector<sky::ImageDraw> scaled = sky::ImageSpec::Parse(description.units.get(), modifierText, item, scale);
    Check(scaled.size() == draws.size());
    for (size_t i = 0; i < scaled.size(); ++i) {
        Check(scaled[i].name == draws[i].name);
        Check(scaled[i].dest.right <= item.right && scaled[i].dest.bottom <= item.bottom);
    }
    return 0;
}
