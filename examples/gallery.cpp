// The gallery: sprites encoded at build time by sprtool from images the
// demo generates, drawn through the library's exported functions with
// every operation, side by side in 5:6:5, 5:5:5 and 32-bit, into one
// labelled PNG.
//
//   sprdll_demo [OUT.png] [BANK_FOLDER]
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "file_io.h"
#include "label_font.h"
#include "png_io.h"
#include "renderer.h"
#include "sprdll.h"
#include "tool_error.h"

namespace {

using sprtool::Bytes;
using sprtool::DrawCall;
using sprtool::Frame;
using sprtool::Image;
using sprtool::Op;

constexpr std::uint32_t kCellWidth = 300, kCellHeight = 84;
constexpr std::uint32_t kLabelWidth = 132, kHeaderHeight = 40, kGap = 6, kScale = 2;
constexpr std::uint32_t kOrb = 0, kStar = 1, kTile = 2;  // slots of the sprite banks

// The mode number goes to both the frame and the library. Modes below 2 are the 16-bit ones, and
// only they have a tile bank.
struct Mode {
    int mode;
    const char* label;
    const char* suffix;  // of the bank files
};
constexpr Mode kModes[] = {{0, "5:6:5", "565"}, {1, "5:5:5", "555"}, {2, "32-BIT", "32"}};

// The opacity is copied into every DrawCall of the row; rows that name none keep 16.
struct Row {
    const char* label;
    Op op;
    std::uint32_t opacity = 16;
};
const Row kRows[] = {
    {"PLAIN", Op::kPlain},       {"ZOOM", Op::kZoom},          {"TRS 8/31", Op::kTrs, 8},
    {"TRS 20/31", Op::kTrs, 20}, {"TRS 50%", Op::kTrs50},      {"ALPHA", Op::kAlpha},
    {"LIGHTEN", Op::kLighten},   {"SHADOW", Op::kShadow},      {"TINTED PALETTE", Op::kPlain},
};
// Position of TINTED PALETTE in kRows. It must follow any reordering there, since draw_cell and
// main recognise the row by it.
constexpr std::size_t kTintRow = 8;

// Draws 3 x 5 glyphs as scale x scale blocks and writes only their set bits, so the background
// shows through. It does no clipping: callers pick positions where the whole string fits.
void text(Image& image, std::uint32_t x, std::uint32_t y, const std::string& s,
          std::uint32_t rgb, std::uint32_t scale) {
    for (char c : s) {
        // A character without a glyph draws nothing but still advances, like a space.
        if (const gallery::Glyph* g = gallery::glyph_of(c)) {
            for (std::uint32_t row = 0; row < 5; ++row) {
                for (std::uint32_t col = 0; col < 3; ++col) {
                    // Bit 2 is the left column: a row of binary 101 lights columns 0 and 2.
                    if (((g->rows[row] >> (2 - col)) & 1) == 0) continue;
                    for (std::uint32_t dy = 0; dy < scale; ++dy) {
                        for (std::uint32_t dx = 0; dx < scale; ++dx) {
                            std::uint8_t* p =
                                image.pixel(x + col * scale + dx, y + row * scale + dy);
                            p[0] = static_cast<std::uint8_t>(rgb >> 16);
                            p[1] = static_cast<std::uint8_t>(rgb >> 8);
                            p[2] = static_cast<std::uint8_t>(rgb);
                            p[3] = 255;
                        }
                    }
                }
            }
        }
        // Three glyph columns and a blank one: 8 pixels per character at scale 2.
        x += 4 * scale;
    }
}

// Diagonal bands over a checkerboard: transparency and blending show.
Image cell_background() {
    Image image(kCellWidth, kCellHeight);
    for (std::uint32_t y = 0; y < kCellHeight; ++y) {
        for (std::uint32_t x = 0; x < kCellWidth; ++x) {
            const bool check = ((x / 12) + (y / 12)) % 2 == 0;
            // Runs from 0 at the top left to just under 1 at the bottom right (465 / 468), so the
            // mixes below stay within a byte.
            const double t = (x + 2.0 * y) / (kCellWidth + 2.0 * kCellHeight);
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>((check ? 150 : 120) * (1 - t) + 40 * t);
            p[1] = static_cast<std::uint8_t>((check ? 160 : 130) * (1 - t) + 110 * t);
            p[2] = static_cast<std::uint8_t>((check ? 140 : 110) * (1 - t) + 90 * t);
            p[3] = 255;
        }
    }
    return image;
}

// Replaces the target pixels, alpha included, without blending or clipping; the source must fit
// whole at (x0, y0).
void blit(Image& to, const Image& from, std::uint32_t x0, std::uint32_t y0) {
    for (std::uint32_t y = 0; y < from.height; ++y) {
        for (std::uint32_t x = 0; x < from.width; ++x) {
            const std::uint8_t* s = from.pixel(x, y);
            std::copy(s, s + 4, to.pixel(x0 + x, y0 + y));
        }
    }
}

// Draws one row's sprites into the cell; returns the first refusal.
std::string draw_cell(Frame& frame, const Row& row, const Bytes& sprites, Bytes& tiles) {
    const TargetSurface target = frame.surface();
    const std::int32_t mid = kCellHeight / 2;
    std::vector<std::pair<DrawCall, const Bytes*>> calls;
    // Fills a call with the row's operation and settings. Zoom sizes are not set here; the zoom
    // branch adds them to the returned copy.
    const auto call = [&](std::uint32_t slot, std::int32_t x, std::int32_t y) {
        DrawCall c;
        c.op = row.op;
        c.index = slot;
        c.x = x;
        c.y = y;
        c.opacity = row.opacity;
        // The commas make this a single statement, so all three strengths depend on the if.
        if (row.op == Op::kLighten) c.strength[0] = 24, c.strength[1] = 18, c.strength[2] = 6;
        // The 16-bit shadow keeps (32 - strength) / 32 of each channel; the
        // 32-bit one subtracts 8 x strength: 10 there darkens about as 22 here.
        if (row.op == Op::kShadow) {
            // For a channel of 116, the 16-bit form keeps 10 / 32, about 36, and the 32-bit form
            // subtracts 80, leaving 36.
            const std::uint32_t s = frame.sixteen_bit() ? 22 : 10;
            c.strength[0] = c.strength[1] = c.strength[2] = s;
        }
        return c;
    };
    // Compares addresses, not contents, so the caller must pass the element of kRows itself; a
    // copy would be drawn as a plain row.
    if (&row == &kRows[kTintRow]) {
        // The tile's 16-bit palette tinted three ways (a 16-bit service).
        if (!frame.sixteen_bit()) return "";
        const std::uint32_t tints[][3] = {{31, 6, 4}, {6, 31, 8}, {8, 10, 31}, {31, 28, 4}};
        for (std::size_t t = 0; t < 4; ++t) {
            // A fresh copy for each tint: SPR_REPAL changes the palette in the bytes it is given,
            // and repeating it on one buffer would pile the tints up.
            Bytes tinted = tiles;
            SPR_REPAL(tinted.data(), nullptr, 256, tints[t][0], tints[t][1], tints[t][2]);
            const std::int32_t x = 40 + 70 * std::int32_t(t);
            // A result of 0 means the library refused. The phrase returned here completes main's
            // error message, and an empty string means success.
            if (AFF_SPR(tinted.data(), &target, x, mid, 0) == 0) return "tinted tile";
        }
        return "";
    }
    if (row.op == Op::kZoom) {
        const std::uint32_t sizes[] = {16, 28, 44, 64};
        std::int32_t x = 14;
        // x is the left edge of the next sprite, while the call takes its centre. The edges are
        // 14, 38, 74 and 126, with 8 pixels between stars, so the centres are 22, 52, 96 and 158.
        for (std::uint32_t s : sizes) {
            DrawCall c = call(kStar, x + std::int32_t(s / 2), mid);
            c.zoom_width = c.zoom_height = s;
            if (sprtool::draw(sprites.data(), target, c) == 0) return "zoomed star";
            x += std::int32_t(s) + 8;
        }
        // x is now 198, so the 90-pixel orb is centred at 243 and ends at 288, inside the
        // 300-pixel cell. Its 90 x 40 size shows width and height scaled separately.
        DrawCall wide = call(kOrb, x + 45, mid);
        wide.zoom_width = 90;
        wide.zoom_height = 40;
        if (sprtool::draw(sprites.data(), target, wide) == 0) return "zoomed orb";
        return "";
    }
    // Slot and x position of each sprite; the orb appears at both ends, over different parts of
    // the background.
    const std::pair<std::uint32_t, std::int32_t> placed[] = {
        {kOrb, 50}, {kStar, 125}, {kTile, 195}, {kOrb, 262}};
    for (const auto& [slot, x] : placed) {
        if (sprtool::draw(sprites.data(), target, call(slot, x, mid)) == 0) {
            return std::string(sprtool::op_name(row.op)) + " of slot " + std::to_string(slot);
        }
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "gallery.png";
    // Without a second argument the folder comes from SPRDLL_DEMO_BANKS, a macro that has to be
    // defined as a string when this is compiled.
    const std::string banks = argc > 2 ? argv[2] : SPRDLL_DEMO_BANKS;
    const std::size_t rows = std::size(kRows), columns = std::size(kModes);
    // Three columns and nine rows give 132 + 3 * 306 = 1050 by 40 + 9 * 90 = 850 pixels. The last
    // column and row are followed by a gap too.
    Image gallery(kLabelWidth + std::uint32_t(columns) * (kCellWidth + kGap),
                  kHeaderHeight + std::uint32_t(rows) * (kCellHeight + kGap));
    for (std::size_t i = 0; i < gallery.rgba.size(); i += 4) {
        gallery.rgba[i] = 28, gallery.rgba[i + 1] = 30, gallery.rgba[i + 2] = 36;
        gallery.rgba[i + 3] = 255;
    }
    text(gallery, 8, 8, "SPRDLL", 0xFFFFFF, 3);
    const Image background = cell_background();
    try {
        for (std::size_t m = 0; m < columns; ++m) {
            const Mode& mode = kModes[m];
            const Bytes sprites = sprtool::read_file(banks + "/sprites-" + mode.suffix + ".spr");
            // The 32-bit mode gets an empty buffer, which draw_cell never reads because its tint
            // branch returns first.
            Bytes tiles = mode.mode < 2 ? sprtool::read_file(banks + "/tile-" +
                                                             std::string(mode.suffix) + ".spr")
                                        : Bytes{};
            const std::uint32_t x0 = kLabelWidth + std::uint32_t(m) * (kCellWidth + kGap);
            text(gallery, x0 + 4, 16, mode.label, 0xFFE070, 3);
            for (std::size_t r = 0; r < rows; ++r) {
                // Each cell gets its own frame, filled before drawing so that the blending
                // operations have a background to work on.
                Frame frame(mode.mode, kCellWidth, kCellHeight);
                frame.fill(background);
                sprtool::start_library(mode.mode);
                // A refusal comes back as text instead of ending the program, so the library is
                // stopped before main reports it and returns 1.
                const std::string refused = draw_cell(frame, kRows[r], sprites, tiles);
                sprtool::stop_library();
                if (!refused.empty()) {
                    std::fprintf(stderr, "sprdll_demo: the library refused %s in mode %d\n",
                                 refused.c_str(), mode.mode);
                    return 1;
                }
                const std::uint32_t y0 = kHeaderHeight + std::uint32_t(r) * (kCellHeight + kGap);
                blit(gallery, frame.to_image(), x0, y0);
                // draw_cell leaves this cell as bare background and reports success, so the note
                // explains why it is empty.
                if (r == kTintRow && mode.mode >= 2) {
                    text(gallery, x0 + 70, y0 + 36, "16-BIT MODES ONLY", 0xFFFFFF, kScale);
                }
            }
        }
        for (std::size_t r = 0; r < rows; ++r) {
            const std::uint32_t y0 = kHeaderHeight + std::uint32_t(r) * (kCellHeight + kGap);
            // At scale 2 a glyph is 10 pixels high, so subtracting 5 centres the label on its
            // cell. The longest label, 14 characters, ends by x = 120, within the 132-pixel
            // column.
            text(gallery, 8, y0 + kCellHeight / 2 - 5, kRows[r].label, 0xFFFFFF, kScale);
        }
        sprtool::write_png(out, gallery);
    } catch (const sprtool::ToolError& e) {
        std::fprintf(stderr, "sprdll_demo: %s\n", e.what());
        // The error's own code becomes the exit status. No gallery is written if any earlier step
        // fails, since the PNG is saved last.
        return e.code();
    }
    std::printf("gallery written to %s (%u x %u)\n", out.c_str(), gallery.width, gallery.height);
    return 0;
}
