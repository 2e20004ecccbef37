#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/colour.h"

namespace lec {

// A box of pixels, both corners included; empty when it holds no pixel.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool empty() const { return right < left || bottom < top; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
    bool intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom &&
               o.top <= bottom;
    }
    PixelBox intersected(const PixelBox& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    // The smallest box holding both.
    void unite(const PixelBox& o) {
        if (o.empty()) {
            return;
        }
        if (empty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
    bool operator==(const PixelBox&) const = default;
};

// Who asks a surface what changed. Each keeps its own box of the pixels
// changed since it last asked: the view that shows the surface (it repaints
// only that), and the code that draws on it (a chart that keeps its
// reference lines on top of what it draws redraws them only there).
enum class ChangeReader { View, Painter };

// A persistent off-screen image in pixels, origin top left: what is drawn
// stays until cleared. Charts draw on it; a view shows it.
class Surface {
public:
    virtual ~Surface() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void clear(Colour background) = 0;
    virtual void point(int x, int y, Colour c) = 0;
    virtual void line(int x1, int y1, int x2, int y2, Colour c) = 0;
    // Inclusive corners, in any order.
    virtual void fillBox(int x1, int y1, int x2, int y2, Colour c) = 0;
    // Text with its top-left corner at x, y.
    virtual void text(int x, int y, std::string_view utf8, Colour c, int pointSize = 8) = 0;
    // The box of the pixels text() would change, on the surface or off it.
    virtual PixelBox textBox(int x, int y, std::string_view utf8, int pointSize = 8) = 0;

    virtual Colour pixel(int x, int y) const = 0;
    // 24-bit uncompressed BMP. False when the file cannot be written.
    virtual bool saveBmp(const std::string& path) const = 0;

    // Bumped by every drawing call, so a view knows when to repaint.
    std::uint64_t generation() const { return generation_; }

    // The box of the pixels changed since `reader` last asked (the whole
    // surface on the first question), and the reader's box starts afresh.
    // A box may hold pixels that were drawn over in their own colour.
    PixelBox takeChanged(ChangeReader reader) {
        PixelBox& box = changed_[static_cast<std::size_t>(reader)];
        return std::exchange(box, PixelBox{}).intersected(bounds());
    }
    PixelBox bounds() const { return {0, 0, width() - 1, height() - 1}; }

protected:
    // Every drawing call reports the box it may have changed (the surface
    // cuts it to its own bounds).
    void touched(const PixelBox& box) {
        ++generation_;
        const PixelBox on = box.intersected(bounds());
        for (PixelBox& changed : changed_) {
            changed.unite(on);
        }
    }
    void touchedAll() { touched(bounds()); }

private:
    std::uint64_t generation_ = 0;
    // Until a reader first asks, everything is new to it (cut to the
    // surface's bounds when taken).
    static constexpr PixelBox kEverything{0, 0, 1 << 30, 1 << 30};
    std::array<PixelBox, 2> changed_{kEverything, kEverything};
};

class SurfaceFactory {
public:
    virtual ~SurfaceFactory() = default;
    virtual std::unique_ptr<Surface> createSurface(int width, int height, Colour background) = 0;
};

}  // namespace lec
