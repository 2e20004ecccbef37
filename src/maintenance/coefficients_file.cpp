/*
 * Converts Coefficients.ini between its flat list of lines and the per-engine coefficient table,
 * and tells whether a text is a plain decimal number. Reading and writing walk the same order,
 * each engine's rows in turn. A table written by lines therefore reads back entry for entry.
 */
#include "maintenance/coefficients_file.h"

#include <array>

namespace lec::coefficients_file {

namespace {

constexpr std::array<std::string_view, kRows> kDefaults = {"1", "1", "1", "1", "1", "0", "0", "0",
                                                           "0", "0", "4", "2", "0", "0", "0"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<LeCoefficientTable> read(const Lines& lines) {
    constexpr std::size_t kLines = std::size_t{kLeCount} * kRows;
    // Lines past kLeCount x kRows are ignored. Fewer lines give no table at all, never a partial
    // one.
    if (lines.size() < kLines) {
        return std::nullopt;
    }
    LeCoefficientTable table;  // every entry an empty text
    std::size_t next = 0;
    for (int le = 0; le < kLeCount; ++le) {
        for (int row = 0; row < kRows; ++row) {
            // Each line is kept as it is, number or not; isNumber is checked only where the text
            // is used.
            table[at(le)][at(row)] = lines[next++];
        }
    }
    return table;
}

LeCoefficientTable defaults() {
    LeCoefficientTable table;  // every entry an empty text
    for (int le = 0; le < kLeCount; ++le) {
        for (int row = 0; row < kRows; ++row) {
            table[at(le)][at(row)] = kDefaults[at(row)];
        }
    }
    return table;
}

Lines lines(const LeCoefficientTable& table) {
    Lines out;
    for (int le = 0; le < kLeCount; ++le) {
        for (int row = 0; row < kRows; ++row) {
            out.push_back(table[at(le)][at(row)]);
        }
    }
    return out;
}

Lines defaultLines() {
    return lines(defaults());
}

bool isNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && blank(text[i])) {
        ++i;
    }
    while (end > i && blank(text[end - 1])) {
        --end;
    }
    // The text allows at most one sign, then digits, an optional point and more digits, with at
    // least one digit in all. "3." and ".5" pass; ".", "+" and any exponent do not.
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    int digits = 0;
    for (; i < end && isDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < end && text[i] == '.') {
        for (++i; i < end && isDigit(text[i]); ++i) {
            ++digits;
        }
    }
    return digits > 0 && i == end;
}

}  // namespace lec::coefficients_file
