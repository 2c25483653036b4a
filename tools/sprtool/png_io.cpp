/*
 * Converts between PNG data and RGBA images in memory, with libspng doing the coding. Reading
 * checks the signature, then the header, then the pixel count, and only then allocates the image
 * and decodes into it. Writing encodes the whole image to memory before the file is touched.
 * Decoder failures become input errors carrying the file's name, and encoder failures become
 * output errors.
 */
#include "png_io.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <spng.h>

#include "tool_error.h"

namespace sprtool {
namespace {

struct ContextFree {
    // Lets the smart pointer release the context on every way out, including the throws.
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// 1 GiB of RGBA.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

}  // namespace

Image decode_png(const Bytes& png, const std::string& name) {
    // The length is tested first so that the comparison cannot read past the end of a short file.
    if (png.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, png.begin())) {
        throw input_error(name, "not a PNG file");
    }
    Context ctx(spng_ctx_new(0));
    if (!ctx) throw input_error(name, "cannot start the PNG decoder");
    // A checksum mismatch is an error in critical and ancillary chunks alike, so damage is
    // reported rather than skipped.
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    const auto fail = [&](int err) {
        return input_error(name, std::string("damaged or truncated PNG: ") + spng_strerror(err));
    };
    int err = spng_set_png_buffer(ctx.get(), png.data(), png.size());
    spng_ihdr ihdr{};
    if (err == 0) err = spng_get_ihdr(ctx.get(), &ihdr);
    if (err != 0) throw fail(err);
    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32. The test has to come
    // before the image is allocated, because the header alone decides that size.
    if (std::uint64_t{ihdr.width} * ihdr.height > kMaxPixels) {
        throw input_error(name, std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) +
                                    " pixels is too large to load");
    }
    Image image(ihdr.width, ihdr.height);
    std::size_t size = 0;
    err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
    // The decoder writes size bytes into image.rgba, so any disagreement stops here, before
    // decoding.
    if (err == 0 && size != image.rgba.size()) err = SPNG_EOVERFLOW;
    if (err == 0) {
        // SPNG_DECODE_TRNS applies a tRNS chunk, so transparency stored outside an alpha channel
        // also reaches the alpha bytes.
        err = spng_decode_image(ctx.get(), image.rgba.data(), size, SPNG_FMT_RGBA8,
                                SPNG_DECODE_TRNS);
    }
    if (err != 0) throw fail(err);
    return image;
}

Image read_png(const std::string& path) { return decode_png(read_file(path), path); }

Bytes encode_png(const Image& image) {
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) throw ToolError(kExitOutput, "cannot start the PNG encoder");
    // Must be set before encoding, as spng_get_png_buffer below relies on the output having gone
    // to memory.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = image.width;
    ihdr.height = image.height;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int err = spng_set_ihdr(ctx.get(), &ihdr);
    if (err == 0) {
        err = spng_encode_image(ctx.get(), image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG,
                                SPNG_ENCODE_FINALIZE);
    }
    std::size_t length = 0;
    // The caller owns the returned buffer, which is why it is copied into a Bytes and released
    // with std::free rather than left to the context.
    void* buffer = err == 0 ? spng_get_png_buffer(ctx.get(), &length, &err) : nullptr;
    if (err != 0 || buffer == nullptr) {
        std::free(buffer);
        throw ToolError(kExitOutput, std::string("PNG encoding failed: ") + spng_strerror(err));
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    Bytes png(bytes, bytes + length);
    std::free(buffer);
    return png;
}

void write_png(const std::string& path, const Image& image) {
    // Encoding finishes before write_file_atomic is called, so a failed encoding leaves the path
    // as it was.
    write_file_atomic(path, encode_png(image));
}

}  // namespace sprtool
