#include "ui/core/ImageDecoder.h"

#include "support/PngBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using sky::ImageDecoder;
using sky::SkinBitmap;
using skytest::MakePng;
using skytest::Rgba;

TEST(ImageDecoder, PremultipliesAndMasksPixelByPixel) {
    struct Case {
        Rgba in;
        uint32_t mask;
        uint32_t out;
        bool hasAlpha;
    } cases[] = {
        {{255, 0, 0, 128}, 0, 0x80800000, true},          // alpha 128: red 255 becomes 128
        {{100, 200, 3, 77}, 0, 0x4D1E3C00, true},         // truncating division
        {{12, 34, 56, 255}, 0, 0xFF0C2238, false},        // opaque: copied
        {{255, 255, 255, 0}, 0, 0x00000000, true},        // transparent: all zero
        {{0, 0, 0, 0}, 0xFFFF00FF, 0x00000000, true},
        {{255, 0, 255, 255}, 0xFFFF00FF, 0x00000000, true},  // opaque magenta is masked out
        {{255, 0, 254, 255}, 0xFFFF00FF, 0xFFFF00FE, false},
        {{255, 0, 0, 128}, 0x80800000, 0x00000000, true},  // compared after premultiplying
        {{255, 0, 0, 128}, 0x80FF0000, 0x80800000, true},
    };
    for (const Case& c : cases) {
        uint32_t out = 0x12345678;
        const unsigned char rgba[4] = {c.in.r, c.in.g, c.in.b, c.in.a};
        EXPECT_EQ(ImageDecoder::Premultiply(rgba, 1, c.mask, &out), c.hasAlpha) << std::hex << c.out;
        EXPECT_EQ(out, c.out) << std::hex << c.out;
    }
}

TEST(ImageDecoder, PngBecomesTopDownPremultipliedBitmap) {
    std::vector<Rgba> pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128},
                                {255, 0, 255, 255}, {1, 2, 3, 255}};
    std::string png = MakePng(2, 3, pixels);
    bool hasAlpha = true;
    std::unique_ptr<SkinBitmap> bitmap(ImageDecoder::Decode(png.data(), png.size(), 0xFFFF00FF, hasAlpha));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), 2);
    EXPECT_EQ(bitmap->Height(), 3);
    const uint32_t expected[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80808080, 0x00000000, 0xFF010203};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bitmap->Pixels()[i], expected[i]) << i;
    EXPECT_TRUE(hasAlpha);

    std::string opaque = MakePng(1, 2, {{1, 2, 3, 255}, {4, 5, 6, 255}});
    bitmap.reset(ImageDecoder::Decode(opaque.data(), opaque.size(), 0, hasAlpha));
    ASSERT_TRUE(bitmap);
    EXPECT_FALSE(hasAlpha);
    EXPECT_EQ(bitmap->Pixels()[1], 0xFF040506u);
}

TEST(ImageDecoder, RefusesWhatIsNoImage) {
    std::string png = MakePng(2, 2, std::vector<Rgba>(4, Rgba{9, 9, 9, 255}));
    std::string huge = png;
    // The header claims 5000 x 5000 pixels (fixing the header's CRC is not needed to be refused).
    huge.replace(16, 8, std::string("\x00\x00\x13\x88\x00\x00\x13\x88", 8));
    // A JPEG Huffman table that claims 16 x 255 codes (the decoder would write past its tables).
    std::string huffman = std::string("\xFF\xD8\xFF\xC4\x01\x13\x00", 7) + std::string(16, '\xFF') +
                          std::string(255, '\x01') + "\xFF\xD9";
    // A second IDAT chunk that claims a gigabyte: the decoder would grow its buffer to 2 GiB first.
    std::string idat = png;
    size_t iend = idat.rfind("IEND") - 4;
    idat.insert(iend, std::string("\x3F\xFF\xFF\xF0IDAT", 8) + std::string(64, 'x'));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"oversized JPEG Huffman table", huffman},
        {"text", "<Window/>"},
        {"PNG signature only", png.substr(0, 8)},
        {"too many pixels", huge},
        {"IDAT chunk longer than the file", idat},
    };
    for (const Case& c : cases) {
        bool hasAlpha = true;
        EXPECT_EQ(ImageDecoder::Decode(c.bytes.data(), c.bytes.size(), 0, hasAlpha), nullptr) << c.what;
        EXPECT_FALSE(hasAlpha) << c.what;
    }
    // Every truncation is refused or decoded without reading past the end.
    for (size_t size = 0; size < png.size(); ++size) {
        std::string cut = png.substr(0, size);
        bool hasAlpha;
        delete ImageDecoder::Decode(cut.data(), cut.size(), 0, hasAlpha);
    }
}
