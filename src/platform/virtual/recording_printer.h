#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/printer.h"

namespace lec {

// A printer that keeps what it was sent, page by page, for tests to read.
class RecordingPrinter : public Printer {
public:
    struct Document {
        std::vector<std::vector<std::string>> pages;
    };

    void printLine(std::string_view utf8) override;
    void newPage() override;
    bool endDoc() override;
    std::string lastDestination() const override { return "recording"; }
    std::string failure() const override { return failure_; }

    // Every following document fails with `reason`, as a printer that is
    // missing or refuses would make it fail; "" lets them through again.
    void failWith(std::string reason) { failWith_ = std::move(reason); }

    // Every document that endDoc() sent, oldest first.
    const std::vector<Document>& documents() const { return documents_; }
    // The document being built, when a line or page has been sent since the
    // last endDoc().
    const std::optional<Document>& current() const { return current_; }

private:
    Document& building();

    std::vector<Document> documents_;
    std::optional<Document> current_;
    std::string failWith_;
    std::string failure_;
};

}  // namespace lec
