// Writes the fuzzers' seed corpora, made by the encoder, so that no binary
// input lives in the repository: DIR/bank holds a bank of every coding and
// colour source, one-level, with default positions and two-level, each
// followed by a stream that makes every call once; DIR/encoder holds an
// input of every layout. Usage: sprdll_fuzz_seeds DIR
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "sprdll/encoder/bank_encoder.h"
#include "fuzz_input.h"

namespace {

using namespace sprdll::encoder;
using sprdll_fuzz::Bytes;

// A w x h sprite of the pixels the coding holds, in a pattern.
Sprite pattern(std::uint16_t w, std::uint16_t h, LineCoding coding, ColourSource source,
               int salt) {
    Sprite s = Sprite::blank(w, h);
    s.hot_x = static_cast<std::int16_t>(w / 2);
    s.hot_y = static_cast<std::int16_t>(h / 2);
    s.default_x = static_cast<std::uint16_t>(4 + salt);
    s.default_y = 6;
    // The mask keeps a colour within what the source can hold. For both palette sources it is an
    // index from 0 to 255, which always has an entry in the 256-entry palettes that bank_seed
    // sets.
    const std::uint32_t colour_mask = source == ColourSource::kDirect32   ? 0xFFFFFFFFu
                                      : source == ColourSource::kDirect16 ? 0xFFFFu
                                                                          : 0xFFu;
    for (std::uint16_t y = 0; y < h; ++y) {
        for (std::uint16_t x = 0; x < w; ++x) {
            // k picks the pixel kind: 1 and 2 opaque, 3 edge, 4 shade, while 0 and 5 stay as
            // blank() left them. As 3x modulo 6 is only 0 or 3, a row alternates between two
            // kinds. With salt 0, row 0 gives 0, 3, 0, 3 (blank, edge) and row 2 gives 4, 1, 4, 1
            // (shade, opaque).
            const int k = (x * 3 + y * 5 + salt) % 6;
            // The unsigned product wraps modulo 2^32, so neighbouring pixels get widely spread
            // colours that are the same on every run.
            const std::uint32_t colour = (0x9E3779B9u * static_cast<std::uint32_t>(x + 7 * y + salt)) & colour_mask;
            Pixel& p = s.at(x, y);
            if (k == 1 || k == 2) p = Pixel::opaque(colour);
            // Two-kind lines have only skip and copy runs, so pixels with k of 3 or 4 stay blank
            // there.
            if (coding == LineCoding::kTwoKind) continue;
            if (k == 3) p = Pixel::edge(static_cast<std::uint8_t>((x + y) % 32), colour);
            if (k == 4) {
                p = coding == LineCoding::kFourKind
                        ? Pixel::shade(static_cast<std::uint8_t>((x * y) % 32))
                        : Pixel::half_shade();
            }
        }
    }
    return s;
}

// Every call once, with arguments that place sprite 1 (or group 0's
// element 0) inside the clip rectangle.
Bytes every_call() {
    Bytes calls = {32, 32};  // pitch, height
    // Each call takes 16 bytes, its number and the same 15 argument bytes, so the stream is 2 + 25
    // * 16 = 402 bytes long. The limit of 25 matches the number of functions sprdll.h exports.
    for (std::uint8_t call = 0; call < 25; ++call) {
        calls.push_back(call);
        for (std::uint8_t b : {4, 28, 4, 28, 44, 44, 1, 0, 16, 16, 16, 20, 20, 0, 1}) {
            calls.push_back(b);
        }
    }
    return calls;
}

// A bank and the element count of each of its groups. The counts travel beside the bank because a
// group's table holds none; for a single-level bank sizes stays empty.
struct Seed {
    Bytes bank;
    std::vector<std::uint32_t> sizes;
};

Seed bank_seed(LineCoding coding, ColourSource source, bool default_positions, bool two_level) {
    BankEncoder encoder({coding, source, default_positions, two_level});
    if (source == ColourSource::kPal16) {
        std::array<std::uint16_t, 256> palette{};
        // Multiplying by 0x0101 repeats the index in both bytes (1 gives 0x0101, 255 gives
        // 0xFFFF), so no two entries are equal.
        for (std::size_t i = 0; i < 256; ++i) palette[i] = static_cast<std::uint16_t>(i * 0x0101u);
        encoder.set_palette16(palette);
    } else if (source == ColourSource::kPal32) {
        std::array<std::uint32_t, 256> palette{};
        for (std::size_t i = 0; i < 256; ++i) palette[i] = static_cast<std::uint32_t>(i * 0x010101u);
        encoder.set_palette32(palette);
    }
    Seed seed;
    if (two_level) {
        encoder.add_group({pattern(6, 5, coding, source, 0), std::nullopt,
                           pattern(3, 9, coding, source, 1)});
        encoder.add_group({pattern(12, 4, coding, source, 2)});
        // These must match the add_group calls above: the empty middle element counts too, so
        // group 0 has 3 elements and group 1 has 1.
        seed.sizes = {3, 1};
    } else {
        encoder.add_sprite(pattern(6, 5, coding, source, 0));
        encoder.add_sprite(pattern(12, 7, coding, source, 1));
        // The empty slot takes index 2, so the 1 x 1 sprite after it is index 3. With salt 2 its
        // one pixel has k = 2 and is opaque under every coding.
        encoder.add_empty_slot();
        encoder.add_sprite(pattern(1, 1, coding, source, 2));
    }
    seed.bank = encoder.build();
    return seed;
}

bool write(const std::filesystem::path& path, const Bytes& bytes) {
    // Binary mode keeps bytes of value 10 from being expanded to CR LF on Windows. An existing
    // file is replaced, and a failed open makes the result false.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Directories that already exist are fine, so the tool can run again on the same DIR.
    std::filesystem::create_directories(dir / "bank");
    std::filesystem::create_directories(dir / "encoder");
    int written = 0;
    for (int c = 0; c < 3; ++c) {
        for (int s = 0; s < 4; ++s) {
            // The casts rely on the enumerators of LineCoding and ColourSource being numbered 0 to
            // 2 and 0 to 3 in order; a new one needs a higher loop limit.
            const auto coding = static_cast<LineCoding>(c);
            const auto source = static_cast<ColourSource>(s);
            const std::string kind = std::to_string(c) + "-" + std::to_string(s);
            for (int form = 0; form < 3; ++form) {
                // Form 0 is plain single-level, form 1 adds default positions and form 2 is
                // two-level; the last two are never combined.
                const Seed seed = bank_seed(coding, source, form == 1, form == 2);
                const Bytes input = sprdll_fuzz::make_input(seed.bank, seed.sizes, every_call());
                const auto name = "kind" + kind + "-form" + std::to_string(form);
                if (!write(dir / "bank" / name, input)) {
                    std::fprintf(stderr, "cannot write %s\n", (dir / "bank" / name).c_str());
                    return 1;
                }
                ++written;
            }
            // Layout byte, palette seed, two entries of a few pixels each.
            for (int form = 0; form < 3; ++form) {
                // c + 3 * s gives each pair its own value from 0 to 11, which fits the low four
                // bits and leaves 0x10 and 0x20 free for the form. Coding 2 with source 3 in form
                // 2 gives 0x2B.
                const std::uint8_t layout = static_cast<std::uint8_t>(
                    c + 3 * s + (form == 1 ? 0x10 : 0) + (form == 2 ? 0x20 : 0));
                Bytes input = {layout, 7, 2};
                for (int entry = 0; entry < 2; ++entry) {
                    if (form == 2) input.push_back(2);  // elements in the group
                    for (std::uint8_t b : {1, 3, 2, 1, 0, 0, 0, 5, 0, 9, 0}) input.push_back(b);
                    for (int p = 0; p < 6; ++p) {
                        for (std::uint8_t b : {1, 0x34, 0x12, 0x78, 0x56, 2, 9, 0x21, 0x43}) {
                            // Adding p makes the six 9-byte groups differ: the first byte runs
                            // from 1 to 6. The largest sum is 0x78 + 5 = 0x7D, so nothing wraps.
                            input.push_back(static_cast<std::uint8_t>(b + p));
                        }
                    }
                }
                const auto name = "kind" + kind + "-form" + std::to_string(form);
                if (!write(dir / "encoder" / name, input)) return 1;
                ++written;
            }
        }
    }
    // A full run writes 3 * 4 * 3 = 36 files into each directory, so this reports 72.
    std::printf("%d seeds in %s\n", written, dir.c_str());
    return 0;
}
