/*
 * Checks that QtPrinter, when no printer is installed, turns a document into a PDF in the folder
 * it is given. Each test prints lines and pages, calls endDoc, then reads the file at
 * lastDestination back as text through pdfTotext via pdfPages and linesOf. The fixture skips when
 * a default printer exists or pdftotext is absent, and gives each test a fresh temporary folder.
 * The tests cover page breaks, long pages, write failures, distinct files per document, empty
 * documents and how file names are numbered.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/qt/qt_printer.h"

namespace lec {
namespace {

// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfPages(const std::string& path) {
    // pdftotext writes to standard output ("-") with -layout; a timeout after 30 s or a non-zero
    // exit returns an empty list, so the caller's page-count assertion fails instead of the test
    // hanging.
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return {};
    }
    // pdftotext ends each page with a form feed, so two pages "a\fb\f" split into "a", "b" and an
    // empty piece, which the next step drops to leave 2 pages.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();  // the form feed after the last page
    }
    return pages;
}

// Blank lines are dropped and kept lines trimmed, so layout spacing does not matter: "  x \n\n y"
// gives {"x", "y"}, and "   indented" compares as "indented".
QStringList linesOf(const QString& page) {
    QStringList out;
    for (const QString& l : page.split('\n')) {
        if (!l.trimmed().isEmpty()) {
            out << l.trimmed();
        }
    }
    return out;
}

class QtPrinterPdf : public ::testing::Test {
protected:
    void SetUp() override {
        // With a default printer the document would go to that printer instead of becoming a PDF,
        // so there would be nothing to read back.
        if (!QPrinterInfo::defaultPrinter().isNull()) {
            GTEST_SKIP() << "a printer is installed: documents would go to it";
        }
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            GTEST_SKIP() << "pdftotext is missing";
        }
        ASSERT_TRUE(dir_.isValid());
    }

    std::string folder() const { return dir_.path().toStdString(); }

    QTemporaryDir dir_;
};

TEST_F(QtPrinterPdf, PrintsLinesAndPagesIntoAPdfInTheAppFolder) {
    QtPrinter printer(folder());
    printer.printLine("LE-1 hours 1234");
    printer.printLine("LE-2 h\xC3\xB6urs 56");  // non-ASCII survives
    printer.printLine("   indented");
    printer.newPage();
    printer.printLine("second page");
    printer.printLine("end");
    printer.endDoc();

    const std::string path = printer.lastDestination();
    const QFileInfo info(QString::fromStdString(path));
    ASSERT_TRUE(info.exists()) << path;
    EXPECT_EQ(info.absolutePath(), QFileInfo(dir_.path()).absoluteFilePath());
    // The name must be exactly Print-, eight digits, a dash, six digits and .pdf, matching the
    // date-and-time form that pdfPath produces in the numbering test.
    EXPECT_TRUE(QRegularExpression(R"(^Print-\d{8}-\d{6}\.pdf$)").match(info.fileName()).hasMatch())
        << info.fileName().toStdString();

    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    // The second line was printed as UTF-8 bytes and must come back as "höurs", so the encoding
    // survives the whole trip into the PDF.
    EXPECT_EQ(linesOf(pages[0]), (QStringList{"LE-1 hours 1234", "LE-2 höurs 56", "indented"}));
    EXPECT_EQ(linesOf(pages[1]), (QStringList{"second page", "end"}));
}

TEST_F(QtPrinterPdf, APageTooLongEvenAtTheSmallestFontRunsOnToTheNextSheet) {
    QtPrinter printer(folder());
    QStringList sent;
    // 250 lines on one page is more than a sheet can hold even at the smallest font, so the page
    // has to continue onto further sheets; joined back together, the sheets must give every line,
    // in order.
    for (int i = 1; i <= 250; ++i) {
        sent << QStringLiteral("line %1").arg(i);
        printer.printLine(sent.back().toStdString());
    }
    printer.endDoc();

    const QStringList pages = pdfPages(printer.lastDestination());
    ASSERT_GE(pages.size(), 2);
    QStringList got;
    for (const QString& page : pages) {
        // 120 is a loose upper bound above the roughly 95 lines expected, so the check catches a
        // page that was not split without depending on exact font metrics.
        EXPECT_LE(linesOf(page).size(), 120) << "a sheet holds about 95 lines at 7 points";
        got << linesOf(page);
    }
    EXPECT_EQ(got, sent);
}

// 84 lines must fit on one sheet, so pages[0] holds exactly the first page and newPage alone
// starts pages[1].
TEST_F(QtPrinterPdf, EachPageOfEightyFourLinesComesOutOnOneSheet) {
    QtPrinter printer(folder());
    QStringList first;
    QStringList second;
    for (int i = 1; i <= 84; ++i) {
        first << QStringLiteral("first %1").arg(i);
        printer.printLine(first.back().toStdString());
    }
    printer.newPage();
    second << QStringLiteral("second 1");
    printer.printLine(second.back().toStdString());
    ASSERT_TRUE(printer.endDoc());

    const QStringList pages = pdfPages(printer.lastDestination());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(linesOf(pages[0]), first);
    EXPECT_EQ(linesOf(pages[1]), second);
}

TEST_F(QtPrinterPdf, AFolderThatCannotBeWrittenFailsWithItsReasonAndLeavesNoFile) {
    // A file where the folder should be: no file can be made in it, whatever
    // the rights of the user running the test.
    const QString notAFolder = dir_.filePath(QStringLiteral("app"));
    {
        // The file "app" is created and then closed at the end of this block; it only has to exist
        // so that the folder path is taken by a file.
        QFile f(notAFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QtPrinter printer(notAFolder.toStdString());
    printer.printLine("never");
    EXPECT_FALSE(printer.endDoc());
    EXPECT_EQ(printer.lastDestination(), "");
    const std::string failure = printer.failure();
    // The failure text has to name both the cause and the folder that could not be used.
    EXPECT_NE(failure.find("No printer is installed"), std::string::npos) << failure;
    EXPECT_NE(failure.find(notAFolder.toStdString()), std::string::npos) << failure;
    // The blocker file is still the only entry in the folder, so a failed endDoc leaves no partial
    // PDF behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"app"});

    // A second printer pointed at a usable folder succeeds with an empty failure(), so the failure
    // above belongs to that one printer and does not carry over.
    QtPrinter fine(folder());
    fine.printLine("one");
    EXPECT_TRUE(fine.endDoc());
    EXPECT_EQ(fine.failure(), "");
}

TEST_F(QtPrinterPdf, EachDocumentIsAFileOfItsOwn) {
    QtPrinter printer(folder());
    printer.printLine("one");
    printer.endDoc();
    const std::string first = printer.lastDestination();
    printer.printLine("two");
    printer.endDoc();
    const std::string second = printer.lastDestination();
    // Both documents are likely to be finished within the same second, yet the second must not
    // reuse or overwrite the first file.
    ASSERT_NE(first, second);
    // value(0) gives an empty string when extraction failed, so the comparison fails instead of
    // indexing past the end of an empty list.
    EXPECT_EQ(linesOf(pdfPages(first).value(0)), QStringList{"one"});
    EXPECT_EQ(linesOf(pdfPages(second).value(0)), QStringList{"two"});
}

TEST_F(QtPrinterPdf, EmptyDocumentPrintsNothing) {
    QtPrinter printer(folder());
    // endDoc with nothing printed still reports success, but it makes no file and sets no
    // destination.
    EXPECT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastDestination(), "");
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST(QtPrinter, PdfNameTakesTheNextFreeNumber) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
    const std::string folder = dir.path().toStdString();
    const auto name = [&] {
        // pdfPath is given the time explicitly, so the names it returns are fixed and can be
        // compared exactly.
        return QFileInfo(QString::fromStdString(QtPrinter::pdfPath(folder, at))).fileName();
    };
    EXPECT_EQ(name(), "Print-20260304-050607.pdf");
    // Empty files are enough to mark names as taken; with the plain name and -2 both taken, the
    // next name is -3.
    for (const char* taken : {"Print-20260304-050607.pdf", "Print-20260304-050607-2.pdf"}) {
        QFile f(dir.filePath(taken));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(name(), "Print-20260304-050607-3.pdf");
}

}  // namespace
}  // namespace lec
