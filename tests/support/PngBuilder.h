/*
 * Builds a complete PNG in memory: the PNG signature, an IHDR for 8-bit RGBA, one IDAT holding the
 * zlib-compressed rows, and an empty IEND. Each chunk is written as length, type, data and a
 * CRC-32 over type and data, with every 32-bit number big-endian.
 */
#pragma once
// Encodes small 8-bit RGBA PNG files for tests.
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

namespace skytest {

struct Rgba {
    uint8_t r, g, b, a;
};

// pixels must hold width*height entries, row by row; a 2x1 image gives one row of a filter byte
// plus 8 colour bytes, 9 raw bytes in all.
inline std::string MakePng(int width, int height, const std::vector<Rgba>& pixels) {
    auto put32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        put32(out, static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        put32(out, static_cast<uint32_t>(
                       crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // filter type None
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[static_cast<size_t>(y) * width + x];
            raw += std::string{static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
                               static_cast<char>(p.a)};
        }
    }
    // compressBound gives the worst-case size; compress writes the real size back into packedSize,
    // and the resize then trims to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1A\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", std::string());
    return png;
}

}  // namespace skytest
