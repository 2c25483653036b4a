// A running 64-bit FNV-1a digest of everything a scenario observes: return
// values, output records, target buffers and bank bytes. Values enter as
// little-endian bytes, so the digest is the same on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace conformance {

class Digest {
public:
    void add_byte(std::uint8_t b) {
        state_ ^= b;
        state_ *= kPrime;
    }
    void add_bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) add_byte(p[i]);
    }
    void add_bytes(const std::vector<std::uint8_t>& bytes) {
        add_bytes(bytes.data(), bytes.size());
    }
    void add_u32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) add_byte(static_cast<std::uint8_t>(v >> shift));
    }
    void add_i32(std::int32_t v) { add_u32(static_cast<std::uint32_t>(v)); }

    // Sixteen lower-case hex digits.
    std::string hex() const {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string text(16, '0');
        for (int i = 0; i < 16; ++i) text[15 - i] = kDigits[(state_ >> (4 * i)) & 0xFu];
        return text;
    }

private:
    static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t state_ = kOffsetBasis;
};

}  // namespace conformance
