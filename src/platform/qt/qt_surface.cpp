#include "platform/qt/qt_surface.h"

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "platform/line_raster.h"
#include "platform/text_file.h"

namespace lec {

namespace {

QColor qtColour(Colour c) {
    const Colour plain = resolveColour(c);
    return QColor(plain.red(), plain.green(), plain.blue());
}

// Hard edges everywhere: charts are compared pixel by pixel and saved as BMP.
void beginCrisp(QPainter& p, Colour c) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QPen pen(qtColour(c));
    pen.setWidth(1);
    p.setPen(pen);
}

// Writes pixels of `image` without a painter; taken for one drawing call
// (the image may share its pixels with a copy between calls).
class Pixels {
public:
    explicit Pixels(QImage& image) : bits_(image.bits()), stride_(image.bytesPerLine()) {}
    void set(int x, int y, QRgb rgb) {
        reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * stride_)[x] = rgb;
    }

private:
    uchar* bits_;
    qsizetype stride_;
};

PixelBox shifted(const PixelBox& box, int dx, int dy) {
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

}  // namespace

// Texts kept ready to draw; more than this and the store starts afresh.
constexpr std::size_t kStencilsKept = 64;

QtSurface::QtSurface(int width, int height, Colour background)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    image_.fill(qtColour(background));
    touchedAll();
}

void QtSurface::clear(Colour background) {
    image_.fill(qtColour(background));
    touchedAll();
}

void QtSurface::point(int x, int y, Colour c) {
    if (image_.valid(x, y)) {
        Pixels(image_).set(x, y, qtColour(c).rgb());
    }
    touched({x, y, x, y});
}

// Straight into the pixels, as the memory surface of the tests draws them:
// a chart step draws a dozen segments, and a painter for each costs more
// than the segment.
void QtSurface::line(int x1, int y1, int x2, int y2, Colour c) {
    const QRgb rgb = qtColour(c).rgb();
    Pixels pixels(image_);
    rasterLine(x1, y1, x2, y2, image_.width(), image_.height(),
               [&](int x, int y) { pixels.set(x, y, rgb); });
    touched({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

void QtSurface::fillBox(int x1, int y1, int x2, int y2, Colour c) {
    // Straight into the pixels: boxes are drawn on every status frame, and a
    // painter costs far more than the few pixels it would fill.
    const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                            QPoint(std::max(x1, x2), std::max(y1, y2)))
                          .intersected(image_.rect());
    const QRgb rgb = qtColour(c).rgb();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + box.left(), row + box.right() + 1, rgb);
    }
    touched({box.left(), box.top(), box.right(), box.bottom()});
}

const QtSurface::Stencil& QtSurface::stencil(std::string_view utf8, int pointSize) {
    auto key = std::make_pair(std::string(utf8), std::max(pointSize, 1));
    if (auto found = stencils_.find(key); found != stencils_.end()) {
        return found->second;
    }
    if (stencils_.size() >= kStencilsKept) {
        stencils_.clear();
    }
    // The face the windows draw MS Sans Serif with (picture boxes print in
    // it too): DejaVu Sans ran the I/O view's lines past the panel's edge.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(key.second);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Drawn once on a clear image of the surface's resolution, with room for
    // glyphs that reach out of their advance on either side.
    const QFontMetrics metrics(font, &image_);
    const int pad = metrics.maxWidth() + 2;
    QImage ink(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + 2 * pad,
               QImage::Format_ARGB32);
    ink.setDotsPerMeterX(image_.dotsPerMeterX());
    ink.setDotsPerMeterY(image_.dotsPerMeterY());
    ink.fill(Qt::transparent);
    {
        QPainter p(&ink);
        beginCrisp(p, colours::kBlack);
        p.setFont(font);
        p.drawText(pad, pad + QFontMetrics(font, &ink).ascent(), text);
    }
    Stencil s;
    for (int y = 0; y < ink.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(row[x]) != 0) {
                s.pixels.emplace_back(x - pad, y - pad);
                s.box.unite({x - pad, y - pad, x - pad, y - pad});
            }
        }
    }
    return stencils_.emplace(std::move(key), std::move(s)).first->second;
}

void QtSurface::text(int x, int y, std::string_view utf8, Colour c, int pointSize) {
    const QRgb rgb = qtColour(c).rgb();
    const Stencil& ink = stencil(utf8, pointSize);
    Pixels pixels(image_);
    for (const QPoint& p : ink.pixels) {
        if (image_.valid(x + p.x(), y + p.y())) {
            pixels.set(x + p.x(), y + p.y(), rgb);
        }
    }
    touched(shifted(ink.box, x, y));
}

PixelBox QtSurface::textBox(int x, int y, std::string_view utf8, int pointSize) {
    return shifted(stencil(utf8, pointSize).box, x, y);
}

Colour QtSurface::pixel(int x, int y) const {
    if (!image_.valid(x, y)) {
        return Colour{0xFFFFFFFFu};
    }
    const QRgb p = image_.pixel(x, y);
    return Colour::rgb(qRed(p), qGreen(p), qBlue(p));
}

bool QtSurface::saveBmp(const std::string& path) const {
    // Made in memory and written as every file of the program is: beside the
    // target under a temporary name the next start knows and removes if the
    // program dies meanwhile, synced, and renamed over it, so that a reader
    // never sees half a picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image_.save(&buffer, "BMP")) {
        return false;
    }
    return textfile::writeAll(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::unique_ptr<Surface> QtSurfaceFactory::createSurface(int width, int height, Colour background) {
    return std::make_unique<QtSurface>(width, height, background);
}

}  // namespace lec
