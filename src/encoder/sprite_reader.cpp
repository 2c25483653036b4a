/*
 * Turns a stored record back into pixels. read_sprite starts from a blank sprite, copies the
 * header fields and default position, and decodes each line through a RowWriter, which turns the
 * decoder's calls into pixels from left to right.
 */
#include "encoder/sprite_reader.h"

#include "bank/line_decoder.h"

namespace sprdll::encoder {
namespace {

// Fills one row of pixels; what lies beyond the row is dropped.
class RowWriter : public bank::LineVisitor {
public:
    RowWriter(Pixel* row, std::size_t width) : row_(row), width_(width) {}

    void skip(std::uint32_t n) { put(n, Pixel::transparent()); }
    void copy(std::uint32_t colour) { put(1, Pixel::opaque(colour)); }
    void blend(std::uint8_t level, std::uint32_t colour) { put(1, Pixel::edge(level, colour)); }
    void shade(std::uint32_t n, std::uint8_t level) { put(n, Pixel::shade(level)); }
    void half_shade(std::uint32_t n) { put(n, Pixel::half_shade()); }

private:
    // Clips at the row's end: with 8 of 10 pixels written, a run of 5 stores 2.
    void put(std::size_t n, const Pixel& pixel) {
        for (; n > 0 && x_ < width_; --n) row_[x_++] = pixel;
    }

    Pixel* row_;
    std::size_t width_;
    std::size_t x_ = 0;
};

}  // namespace

Sprite read_sprite(std::uint32_t flags, const bank::IndexedRecord& indexed) {
    const bank::RecordView& record = indexed.record;
    Sprite sprite = Sprite::blank(record.width(), record.height());
    sprite.hot_x = record.hot_x();
    sprite.hot_y = record.hot_y();
    sprite.default_x = indexed.default_x;
    sprite.default_y = indexed.default_y;
    for (std::uint32_t y = 0; y < record.height(); ++y) {
        // A new writer for each line starts again at x 0. Pixels a line leaves unwritten keep the
        // transparency blank() gave them, which restores the trailing stretch the encoder drops.
        RowWriter writer(sprite.pixels.data() + std::size_t{y} * sprite.width, sprite.width);
        bank::decode_bank_line(flags, record.line(y), writer);
    }
    return sprite;
}

}  // namespace sprdll::encoder
