// The bank fuzzer's input: a bank, the group sizes it is checked with, and
// a stream of calls, laid out as
//
//     u32 bank length L | L bank bytes | u16 k | k x u16 group sizes | calls
//
// (little-endian; a length beyond the input takes what there is). Reading
// past the end yields zeros, so every byte string is an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sprdll_fuzz {

using Bytes = std::vector<std::uint8_t>;

// Reads little-endian values from a byte range; zeros once it is used up.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : p_(data), left_(size) {}

    bool empty() const { return left_ == 0; }
    std::size_t left() const { return left_; }
    const std::uint8_t* data() const { return p_; }

    std::uint8_t u8() {
        if (left_ == 0) return 0;
        --left_;
        return *p_++;
    }
    std::uint16_t u16() {
        const std::uint32_t low = u8();
        return static_cast<std::uint16_t>(low | std::uint32_t{u8()} << 8);
    }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | std::uint32_t{u16()} << 16;
    }

    // The next n bytes, or fewer at the end.
    ByteReader take(std::size_t n) {
        if (n > left_) n = left_;
        ByteReader part(p_, n);
        p_ += n;
        left_ -= n;
        return part;
    }

private:
    const std::uint8_t* p_;
    std::size_t left_;
};

struct BankInput {
    ByteReader bank;
    std::vector<std::uint32_t> group_sizes;
    ByteReader calls;
};

inline BankInput parse_input(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const std::uint32_t length = in.u32();
    ByteReader bank = in.take(length);
    std::vector<std::uint32_t> sizes(in.u16());
    for (std::uint32_t& s : sizes) s = in.u16();
    return {bank, sizes, in};
}

inline void put_u16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline Bytes make_input(const Bytes& bank, const std::vector<std::uint32_t>& group_sizes,
                        const Bytes& calls) {
    Bytes out;
    const auto length = static_cast<std::uint32_t>(bank.size());
    put_u16(out, length & 0xFFFFu);
    put_u16(out, length >> 16);
    out.insert(out.end(), bank.begin(), bank.end());
    put_u16(out, static_cast<std::uint32_t>(group_sizes.size()));
    for (std::uint32_t s : group_sizes) put_u16(out, s);
    out.insert(out.end(), calls.begin(), calls.end());
    return out;
}

}  // namespace sprdll_fuzz
