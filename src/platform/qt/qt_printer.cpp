/*
 * Buffers the document's lines per page and draws them only at endDoc(). They go to the default
 * printer, or otherwise to a PDF file in the application folder. endDoc() empties the buffer
 * before drawing, so every document, printed or failed, is discarded. The font size is chosen once
 * for the whole document from its longest page.
 */
#include "platform/qt/qt_printer.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace lec {

namespace {

using Pages = std::vector<std::vector<std::string>>;

// Font sizes in half points: 10 points down to 7.
constexpr int kLargestHalfPoints = 20;
// The loop in fittingFont runs from 20 down to 14, that is 10 points to 7 in half-point steps.
constexpr int kSmallestHalfPoints = 14;

bool isEmpty(const Pages& pages) {
    // This holds only when neither a line nor a newPage() came since the last endDoc(). Pages
    // created by newPage() but left empty are not counted as empty.
    return pages.size() == 1 && pages.front().empty();
}

QFont sheetFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    return font;
}

// The largest font, down to the smallest, at which the longest page of the
// document fits on one sheet.
QFont fittingFont(QPrinter& printer, const Pages& pages, int pageHeight) {
    std::size_t longest = 0;
    for (const auto& page : pages) {
        longest = std::max(longest, page.size());
    }
    int halfPoints = kLargestHalfPoints;
    // The smallest size is returned without a test. A page that is still too long then runs on to
    // further sheets in render.
    for (; halfPoints > kSmallestHalfPoints; --halfPoints) {
        const QFontMetrics metrics(sheetFont(halfPoints / 2.0), &printer);
        // Example: 70 lines at a spacing of 90 device pixels need 6300, which must not exceed the
        // viewport height. The product is taken in long long so long pages cannot overflow int.
        if (static_cast<long long>(metrics.lineSpacing()) * static_cast<long long>(longest) <=
            pageHeight) {
            break;
        }
    }
    return sheetFont(halfPoints / 2.0);
}

// One line under the other in a monospaced font, starting a new sheet where
// the document asked for one and where a sheet is full.
bool render(QPrinter& printer, const Pages& pages) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const int pageHeight = painter.viewport().height();
    const QFont font = fittingFont(printer, pages, pageHeight);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = metrics.lineSpacing();

    bool first = true;
    for (const auto& page : pages) {
        // painter.begin() already opened the first sheet, so only each later page asks for a new
        // one.
        if (!first && !printer.newPage()) {
            return false;
        }
        first = false;
        int top = 0;
        for (const auto& line : page) {
            // The test on top > 0 puts at least one line on each sheet, so a line taller than the
            // sheet cannot make this loop open sheets forever.
            if (top > 0 && top + lineHeight > pageHeight) {
                if (!printer.newPage()) {
                    return false;
                }
                top = 0;
            }
            // drawText takes the baseline, so the ascent moves each line down from its top.
            painter.drawText(0, top + metrics.ascent(),
                             QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
            top += lineHeight;
        }
    }
    return painter.end();
}

}  // namespace

QtPrinter::QtPrinter(std::string appFolder) : appFolder_(std::move(appFolder)) {
}

void QtPrinter::printLine(std::string_view utf8) {
    // pages_ is never empty: it starts with one page, and endDoc() reassigns one page.
    pages_.back().emplace_back(utf8);
}

void QtPrinter::newPage() {
    pages_.emplace_back();
}

bool QtPrinter::endDoc() {
    auto pages = std::move(pages_);
    // The next document starts on a fresh single page even if this one fails below.
    pages_.assign(1, {});
    lastDestination_.clear();
    failure_.clear();
    if (isEmpty(pages)) {
        // lastDestination() stays empty in this case.
        return true;  // nothing was printed: no sheet comes out
    }

    // The default printer is looked up again at each endDoc().
    const QPrinterInfo installed = QPrinterInfo::defaultPrinter();
    if (!installed.isNull()) {
        const std::string name = installed.printerName().toStdString();
        QPrinter printer(installed, QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("lecontrol"));
        if (!render(printer, pages)) {
            failure_ = "The printer " + name + " did not take the document";
            return false;
        }
        lastDestination_ = name;
        return true;
    }

    const std::string path = pdfPath(appFolder_, QDateTime::currentDateTime());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setDocName(QStringLiteral("lecontrol"));
    if (!render(printer, pages)) {
        // A file cut short is no document: it must not pass for one.
        QFile::remove(QString::fromStdString(path));
        failure_ = "No printer is installed, and the PDF file " + path + " cannot be written";
        return false;
    }
    lastDestination_ = path;
    return true;
}

std::string QtPrinter::pdfPath(const std::string& folder, const QDateTime& at) {
    const QDir dir(QString::fromStdString(folder));
    // The stem is to the second, so documents finished within the same second get -2, -3 and so
    // on.
    const QString stem = QStringLiteral("Print-") + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n) {
        name = stem + QStringLiteral("-%1.pdf").arg(n);
    }
    return dir.filePath(name).toStdString();
}

}  // namespace lec
