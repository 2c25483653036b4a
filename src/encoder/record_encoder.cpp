/*
 * Lays one sprite out as a byte record. encode_record checks the sprite, writes the fixed fields,
 * reserves the line table and hands over to the paletted or direct line writer, which appends the
 * lines and fills the table as it goes. Places in the record are kept as indexes, not pointers,
 * because the vector may move its storage when it grows.
 */
#include "encoder/record_encoder.h"

#include "encoder/line_encoder.h"
#include "encoder/offsets.h"
#include "encoder/sprite_check.h"

namespace sprdll::encoder {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put_u16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Lines back to back from `data`; table entry y at `table` + 4y.
void encode_paletted_lines(const Sprite& sprite, const BankLayout& layout, Bytes& out,
                           std::size_t table, const std::string& name) {
    const std::size_t data = out.size();
    LineSink sink(layout.source, out, out);
    for (std::size_t y = 0; y < sprite.height; ++y) {
        store_offset(out, table + 4 * y, out.size() - data, name);
        encode_line(sprite.row(y), sprite.width, layout.coding, sink);
    }
}

// Each line is its control offset and pixel stream; the control streams
// follow the last line and each control offset is patched once their place
// is known.
void encode_direct_lines(const Sprite& sprite, const BankLayout& layout, Bytes& out,
                         std::size_t table, const std::string& name) {
    const std::size_t data = out.size();
    Bytes controls;
    std::vector<std::size_t> line_starts(sprite.height);
    std::vector<std::size_t> control_starts(sprite.height);
    LineSink sink(layout.source, out, controls);
    for (std::size_t y = 0; y < sprite.height; ++y) {
        line_starts[y] = out.size();
        control_starts[y] = controls.size();
        store_offset(out, table + 4 * y, out.size() - data, name);
        // Room for the control offset is made before the line is encoded, so that the pixels land
        // right behind it.
        out.resize(out.size() + 4);
        encode_line(sprite.row(y), sprite.width, layout.coding, sink);
    }
    const std::size_t streams = out.size();
    for (std::size_t y = 0; y < sprite.height; ++y) {
        // The control offset counts from its own line's start. With `data` at 16, 16-bit lines of
        // three and one opaque pixels start at 16 and 26 and the streams at 32; each line has two
        // control bytes, so the offsets are 16 and 32 - 26 + 2 = 8.
        store_offset(out, line_starts[y], streams - line_starts[y] + control_starts[y], name);
    }
    out.insert(out.end(), controls.begin(), controls.end());
}

}  // namespace

Bytes encode_record(const Sprite& sprite, const BankLayout& layout, const std::string& name) {
    // Comes first because encode_line takes the pixels as valid for the coding and does not test
    // them.
    check_sprite(sprite, layout, name);
    Bytes out;
    if (layout.default_positions) {
        put_u16(out, sprite.default_x);
        put_u16(out, sprite.default_y);
    }
    put_u16(out, sprite.width);
    put_u16(out, sprite.height);
    put_u16(out, static_cast<std::uint16_t>(sprite.hot_x));
    put_u16(out, static_cast<std::uint16_t>(sprite.hot_y));
    const std::size_t table = out.size();
    out.resize(table + 4 * std::size_t{sprite.height});
    if (is_direct(layout.source)) {
        encode_direct_lines(sprite, layout, out, table, name);
    } else {
        encode_paletted_lines(sprite, layout, out, table, name);
    }
    return out;
}

}  // namespace sprdll::encoder
