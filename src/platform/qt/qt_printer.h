#pragma once

#include <string>
#include <vector>

#include <QDateTime>

#include "platform/printer.h"

namespace lec {

// Collects the document page by page and prints it at endDoc(): on the
// system's default printer, or, on a machine without one, into
// Print-yyyyMMdd-HHmmss.pdf in the application folder. Each page the
// document ended itself comes out on one sheet: the font shrinks from 10
// points to as little as 7 so that the longest page fits; only beyond that
// does a page run on to the next sheet.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(std::string appFolder);

    void printLine(std::string_view utf8) override;
    void newPage() override;
    bool endDoc() override;
    std::string lastDestination() const override { return lastDestination_; }
    std::string failure() const override { return failure_; }

    // The first free name for a document finished at `at`: Print-...pdf,
    // then Print-...-2.pdf, -3 ...
    static std::string pdfPath(const std::string& folder, const QDateTime& at);

private:
    std::string appFolder_;
    std::vector<std::vector<std::string>> pages_{1};
    std::string lastDestination_;
    std::string failure_;
};

}  // namespace lec
