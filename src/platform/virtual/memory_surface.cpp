/*
 * Keeps a surface as a vector of packed colour values, row by row from the top, and records texts
 * in a list instead of drawing them. Each drawing call resolves its colour, writes only pixels
 * inside the bounds and reports the box it may have changed through touched(), so the view and the
 * painter each learn what changed. saveBmp turns the pixels into a 24-bit BMP and hands the bytes
 * to textfile::writeAll, which replaces the file through a temporary one.
 */
#include "platform/virtual/memory_surface.h"

#include <algorithm>
#include <cstdlib>

#include "platform/line_raster.h"
#include "platform/text_file.h"

namespace lec {

namespace {

// Writes the lowest `bytes` bytes of `value`, least significant first: putLe(out, 54, 4) appends
// 36 00 00 00.
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// A negative size becomes 0, which gives an empty pixel vector and an empty bounds().
MemorySurface::MemorySurface(int width, int height, Colour background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              resolveColour(background).value) {
}

void MemorySurface::clear(Colour background) {
    std::fill(pixels_.begin(), pixels_.end(), resolveColour(background).value);
    // Clearing also forgets the recorded texts.
    texts_.clear();
    touchedAll();
}

void MemorySurface::point(int x, int y, Colour c) {
    if (inside(x, y))
        set(x, y, resolveColour(c).value);
    // Reported even off the surface; touched() cuts the box to nothing then, and only the
    // generation moves.
    touched({x, y, x, y});
}

void MemorySurface::line(int x1, int y1, int x2, int y2, Colour c) {
    // The box spanning both end points, reported before the line is rasterised.
    touched({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    const std::uint32_t value = resolveColour(c).value;
    rasterLine(x1, y1, x2, y2, width_, height_, [&](int x, int y) { set(x, y, value); });
}

void MemorySurface::fillBox(int x1, int y1, int x2, int y2, Colour c) {
    touched({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    const std::uint32_t value = resolveColour(c).value;
    const int left = std::max(std::min(x1, x2), 0);
    // Clamped to the surface; a box wholly outside leaves left > right or top > bottom, and the
    // loops do nothing. fillBox(-5, 2, 3, 4) on a width of 10 fills x 0..3.
    const int right = std::min(std::max(x1, x2), width_ - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), height_ - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            set(x, y, value);
    }
}

void MemorySurface::text(int x, int y, std::string_view utf8, Colour c, int pointSize) {
    texts_.push_back({x, y, std::string(utf8), c, pointSize});
    touched(textBox(x, y, utf8, pointSize));
}

// Texts are only recorded, not rasterised, so the box is the single pixel at the text's corner.
PixelBox MemorySurface::textBox(int x, int y, std::string_view /*utf8*/, int /*pointSize*/) {
    return {x, y, x, y};
}

Colour MemorySurface::pixel(int x, int y) const {
    // Off the surface reads as black.
    if (!inside(x, y))
        return colours::kBlack;
    return Colour{pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)]};
}

std::string MemorySurface::bmpBytes() const {
    constexpr std::uint32_t kHeaderSize = 14 + 40;
    constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dpi, as the screen
    const auto w = static_cast<std::uint32_t>(width_);
    const auto h = static_cast<std::uint32_t>(height_);
    // Each BMP row is padded to a multiple of 4 bytes: a width of 3 gives 9 bytes, rounded to 12.
    const std::uint32_t rowSize = (w * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = rowSize * h;

    std::string out;
    out.reserve(kHeaderSize + imageSize);
    // BITMAPFILEHEADER
    out += "BM";
    putLe(out, kHeaderSize + imageSize, 4);
    putLe(out, 0, 4);  // reserved
    putLe(out, kHeaderSize, 4);
    // BITMAPINFOHEADER; a positive height means the rows run bottom-up.
    putLe(out, 40, 4);
    putLe(out, w, 4);
    putLe(out, h, 4);
    putLe(out, 1, 2);   // planes
    putLe(out, 24, 2);  // bits per pixel
    putLe(out, 0, 4);   // BI_RGB: uncompressed
    putLe(out, imageSize, 4);
    putLe(out, kPixelsPerMetre, 4);
    putLe(out, kPixelsPerMetre, 4);
    putLe(out, 0, 4);  // colours used
    putLe(out, 0, 4);  // important colours

    // The rows written in place (a chart picture is 400 kB, and a week of
    // charts saves tens of thousands).
    std::size_t at = out.size();
    out.resize(kHeaderSize + imageSize, '\0');
    // Rows from the bottom up, to match the positive height; each pixel as blue, green, red.
    for (int y = height_ - 1; y >= 0; --y) {
        const std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * w;
        for (std::uint32_t x = 0; x < w; ++x) {
            const Colour c{row[x]};
            out[at++] = static_cast<char>(c.blue());
            out[at++] = static_cast<char>(c.green());
            out[at++] = static_cast<char>(c.red());
        }
        at += rowSize - w * 3;  // padding, already zero
    }
    return out;
}

bool MemorySurface::saveBmp(const std::string& path) const {
    return textfile::writeAll(path, bmpBytes());
}

std::unique_ptr<Surface> MemorySurfaceFactory::createSurface(int width, int height,
                                                             Colour background) {
    return std::make_unique<MemorySurface>(width, height, background);
}

}  // namespace lec
