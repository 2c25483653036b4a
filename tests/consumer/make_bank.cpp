#include <array>
#include <cstdio>
#include <vector>

#include "sprdll/encoder/bank_encoder.h"

using namespace sprdll::encoder;

// Writes a bank of one 16 x 16 sprite for the 16-bit modes.
int main(int argc, char** argv) {
    BankEncoder encoder({LineCoding::kFourKind, ColourSource::kPal16});  // 5:6:5
    std::array<std::uint16_t, 256> palette{};
    palette[12] = 0xF800;  // red
    encoder.set_palette16(palette);

    Sprite s = Sprite::blank(16, 16);
    s.hot_x = 8;
    s.hot_y = 8;
    s.at(3, 4) = Pixel::opaque(12);    // palette index 12
    s.at(4, 4) = Pixel::edge(16, 12);  // half covered; stored weighted by the encoder
    s.at(5, 5) = Pixel::shade(10);     // darkens what lies below
    encoder.add_sprite(s);
    const std::vector<std::uint8_t> bank = encoder.build();

    std::FILE* out = argc == 2 ? std::fopen(argv[1], "wb") : nullptr;
    if (!out) return 1;
    const bool written = std::fwrite(bank.data(), 1, bank.size(), out) == bank.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
