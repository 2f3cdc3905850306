#pragma once
// MD5 (RFC 1321), carried by the plug-in itself: the service takes passwords only as the MD5
// digest of their UTF-8 bytes, written as 32 lowercase hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <string>

namespace sky {

class Md5 {
public:
    Md5();
    void Update(const void* data, size_t count);
    // Finishes the digest; the object must not be updated afterwards.
    void Final(uint8_t out[16]);

    static std::string Hex(const void* data, size_t count);
    // The password digest the service expects: MD5 of the UTF-8 form of the text, lowercase hex.
    static std::u16string Digest(const std::u16string& text);

private:
    void Block(const uint8_t* block);

    uint32_t state_[4];
    uint64_t length_ = 0;  // bytes so far
    uint8_t buffer_[64];
    size_t buffered_ = 0;
};

}  // namespace sky
