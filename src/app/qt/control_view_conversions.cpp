// The model's units and values in Qt's terms: twips and pixels, the mirrored
// scroll bars, colours, fonts (with the faces that draw the original's fonts),
// captions without accelerator marks and the editors' line ends.
#include "app/qt/control_view.h"

#include <cmath>
#include <string_view>

namespace lec {

using forms::Control;

namespace {

// The faces the windows name and the faces that draw them: chosen by measuring
// every caption of every window against its control at the designed size.
// Liberation Sans has Arial's metrics and comes within a few per cent of MS
// Sans Serif's widths (DejaVu Sans runs 15-20 % wider and wraps captions);
// Liberation Mono has Courier New's metrics.
struct FontAlias {
    std::string_view from;
    const char* to;
};
constexpr FontAlias kFontAliases[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

}  // namespace

int TwipScale::pixelsX(int twips) const {
    return static_cast<int>(std::lround(static_cast<double>(twips) / x));
}

int TwipScale::pixelsY(int twips) const {
    return static_cast<int>(std::lround(static_cast<double>(twips) / y));
}

QRect TwipScale::pixels(int left, int top, int width, int height) const {
    return {pixelsX(left), pixelsY(top), pixelsX(width), pixelsY(height)};
}

int scrollToQt(const Control& bar, int modelValue) {
    return bar.min <= bar.max ? modelValue : bar.min + bar.max - modelValue;
}

int scrollFromQt(const Control& bar, int qtValue) {
    return scrollToQt(bar, qtValue);  // the mirror is its own inverse
}

QColor toQColor(Colour colour) {
    const Colour plain = resolveColour(colour);
    return {plain.red(), plain.green(), plain.blue()};
}

QFont toQFont(const forms::Font& font) {
    QString family = QString::fromStdString(font.name);
    for (const FontAlias& alias : kFontAliases) {
        if (family.compare(
                QLatin1String(alias.from.data(), static_cast<qsizetype>(alias.from.size())),
                Qt::CaseInsensitive) == 0) {
            family = QString::fromLatin1(alias.to);
            break;
        }
    }
    QFont q;
    // The family alone, so that another installed face cannot take its place.
    q.setFamilies({family});
    q.setPointSizeF(font.size > 0 ? font.size : 8.25);
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    return q;
}

QString plainCaption(const std::string& caption) {
    const QString in = QString::fromStdString(caption);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == u'&') {
            if (i + 1 < in.size() && in[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += in[i];
    }
    return out;
}

QString toEditorText(const std::string& text) {
    QString q = QString::fromStdString(text);
    q.remove(u'\r');
    return q;
}

std::string fromEditorText(const QString& text) {
    QString q = text;
    q.replace(u'\n', QStringLiteral("\r\n"));
    return q.toStdString();
}

}  // namespace lec
