// Writes the gallery's source images: anti-aliased shapes (4 x 4 samples
// per pixel) with soft shadow masks, and an opaque tile of greys for the
// palette tint.
//
//   sprdll_demo_images FOLDER
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "png_io.h"
#include "tool_error.h"

namespace {

using sprtool::Image;
using Shape = std::function<bool(double, double)>;  // inside, in pixel units

constexpr double kPi = 3.14159265358979323846;

// Coverage of each pixel by `inside`, 0 to 1.
double coverage(const Shape& inside, std::uint32_t x, std::uint32_t y) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
    }
    return hits / 16.0;
}

std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

// The shape with colour(x, y) and its coverage as alpha.
Image draw(std::uint32_t size, const Shape& inside,
           const std::function<void(double, double, double*)>& colour) {
    Image image(size, size);
    for (std::uint32_t y = 0; y < size; ++y) {
        for (std::uint32_t x = 0; x < size; ++x) {
            const double a = coverage(inside, x, y);
            if (a == 0) continue;
            double rgb[3];
            colour(x + 0.5, y + 0.5, rgb);
            std::uint8_t* p = image.pixel(x, y);
            for (int c = 0; c < 3; ++c) p[c] = byte(rgb[c]);
            p[3] = byte(a * 255);
        }
    }
    return image;
}

// A soft shadow: the shape moved by (dx, dy) and blurred, as mask alpha.
Image shadow(std::uint32_t size, const Shape& inside, double dx, double dy, double strength) {
    Image mask(size, size);
    constexpr int kRadius = 3;
    for (std::uint32_t y = 0; y < size; ++y) {
        for (std::uint32_t x = 0; x < size; ++x) {
            double sum = 0;
            int n = 0;
            for (int by = -kRadius; by <= kRadius; ++by) {
                for (int bx = -kRadius; bx <= kRadius; ++bx, ++n) {
                    sum += inside(x + 0.5 - dx + bx, y + 0.5 - dy + by);
                }
            }
            mask.pixel(x, y)[3] = byte(strength * 255 * sum / n);
        }
    }
    return mask;
}

void write(const std::string& dir, const char* name, const Image& image) {
    sprtool::write_png(dir + "/" + name, image);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sprdll_demo_images FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    try {
        // A lit orb: a disc shaded as a sphere lit from the top left.
        const Shape orb = [](double x, double y) { return std::hypot(x - 22, y - 22) < 17.5; };
        write(dir, "orb.png", draw(48, orb, [](double x, double y, double* rgb) {
                  const double nx = (x - 22) / 17.5, ny = (y - 22) / 17.5;
                  const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
                  const double light = std::max(0.0, -0.5 * nx - 0.6 * ny + 0.62 * nz);
                  const double highlight = std::pow(light, 24) * 200;
                  rgb[0] = 40 + 190 * light + highlight;
                  rgb[1] = 70 + 120 * light + highlight;
                  rgb[2] = 160 + 95 * light + highlight;
              }));
        write(dir, "orb-shadow.png", shadow(48, orb, 5, 6, 0.8));

        // A five-pointed star, gold to orange from top to bottom.
        const Shape star = [](double x, double y) {
            const double dx = x - 20, dy = y - 21;
            const double r = std::hypot(dx, dy), a = std::atan2(dy, dx) + kPi / 2;
            const double sector = std::fmod(a + 10 * kPi, 2 * kPi / 5) - kPi / 5;
            const double edge = 17 * std::cos(kPi / 5) / std::cos(sector) * 0.45 +
                                17 * (1 - std::abs(sector) / (kPi / 5)) * 0.55;
            return r < edge;
        };
        write(dir, "star.png", draw(44, star, [](double, double y, double* rgb) {
                  rgb[0] = 255;
                  rgb[1] = 230 - 2.6 * y;
                  rgb[2] = 60 - y;
              }));
        write(dir, "star-shadow.png", shadow(44, star, 4, 5, 0.7));

        // A tile of greys, opaque, with a round window: the palette tint
        // keeps each grey's brightness.
        const Shape window = [](double x, double y) { return std::hypot(x - 16, y - 16) < 6; };
        Image tile(32, 32);
        for (std::uint32_t y = 0; y < 32; ++y) {
            for (std::uint32_t x = 0; x < 32; ++x) {
                if (window(x + 0.5, y + 0.5)) continue;
                std::uint8_t* p = tile.pixel(x, y);
                const bool border = x < 2 || y < 2 || x > 29 || y > 29;
                const std::uint8_t grey =
                    border ? 250 : static_cast<std::uint8_t>(90 + 20 * ((x / 4 + y / 4) % 4));
                p[0] = p[1] = p[2] = grey;
                p[3] = 255;
            }
        }
        write(dir, "tile.png", tile);
        write(dir, "tile-shadow.png", shadow(32, [](double x, double y) {
                  return x > 0 && y > 0 && x < 32 && y < 32;
              }, 4, 4, 0.6));
    } catch (const sprtool::ToolError& e) {
        std::fprintf(stderr, "sprdll_demo_images: %s\n", e.what());
        return 1;
    }
    return 0;
}
