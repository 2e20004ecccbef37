#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lec {

// How far the minor coordinate of a line has moved after `step` steps along
// its major axis: step * minor / major rounded to nearest, halves away from
// the start. This is the pixel the usual error-accumulating Bresenham loop
// picks, computed directly, so that a line reaching far outside a surface
// costs only the steps that land on it. (step and both extents are below
// 2^32, so the product fits in 64 bits.)
inline std::int64_t lineMinorOffset(std::int64_t step, std::int64_t minor, std::int64_t major) {
    const auto product = static_cast<std::uint64_t>(step) * static_cast<std::uint64_t>(minor);
    const auto m = static_cast<std::uint64_t>(major);
    const std::uint64_t whole = product / m;
    const std::uint64_t rest = product % m;
    return static_cast<std::int64_t>(whole + (2 * rest >= m ? 1 : 0));
}

// The pixels of the line from (x1, y1) to (x2, y2), both ends included, that
// lie on a surface of `width` x `height`: plot(x, y) for each. Every surface
// draws its lines through here, so all of them agree pixel for pixel.
template <typename Plot>
void rasterLine(int x1, int y1, int x2, int y2, int width, int height, Plot&& plot) {
    const std::int64_t dx = std::abs(static_cast<std::int64_t>(x2) - x1);
    const std::int64_t dy = std::abs(static_cast<std::int64_t>(y2) - y1);
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;

    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    const std::int64_t start = xMajor ? x1 : y1;
    const int step = xMajor ? sx : sy;
    const std::int64_t limit = (xMajor ? width : height) - 1;

    // The steps whose major coordinate lies on the surface.
    std::int64_t first = step > 0 ? -start : start - limit;
    std::int64_t last = step > 0 ? limit - start : start;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, major);

    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t along = major == 0 ? 0 : lineMinorOffset(i, minor, major);
        const std::int64_t x = xMajor ? x1 + sx * i : x1 + sx * along;
        const std::int64_t y = xMajor ? y1 + sy * along : y1 + sy * i;
        if (x >= 0 && y >= 0 && x < width && y < height) {
            plot(static_cast<int>(x), static_cast<int>(y));
        }
    }
}

}  // namespace lec
