/*
 * Turns parameter value texts into numbers only where a rule asks for it: a byte to send, an entry
 * check against two bounds, a hint's bound, and a speed from a row. The reading of ParamSt.ini
 * flattens every line into one item list before grouping, so line breaks carry no meaning beyond
 * separating items. None of the functions keeps state; each works only from its arguments and the
 * parameter table.
 */
#include "maintenance/param_values.h"

#include <algorithm>
#include <cmath>

#include "link/status_fields.h"
#include "platform/text_file.h"

namespace lec::param_values {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text starts, after blanks and a sign, with a number: one that
// parseNumber could not hold is too large, not absent.
bool startsWithNumber(std::string_view text) {
    // Only one leading dot is skipped, so ".5" and "-.5" count as numbers, while "..5" or "+-5" do
    // not.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
    }
    return i < text.size() && isDigit(text[i]);
}

}  // namespace

std::optional<Byte> sentByte(std::string_view text) {
    const auto number = textfile::parseNumber(text);
    if (!number) {
        // A text that looks numeric yet did not parse is taken as too large and refused; any other
        // unparsable text, such as "" or "abc", is sent as 0.
        if (startsWithNumber(text)) {
            return std::nullopt;
        }
        return Byte{0};
    }
    // The default rounding mode rounds half to even, as the original's
    // conversion to a byte did (2.5 -> 2, 3.5 -> 4).
    const double rounded = std::nearbyint(*number);
    // Written as a negated range test so that a NaN result also gives nullopt; for example 255.4
    // rounds to 255 and passes, 255.6 rounds to 256 and is refused.
    if (!(rounded >= 0.0 && rounded <= 255.0)) {
        return std::nullopt;
    }
    return static_cast<Byte>(rounded);
}

std::string speedFromRow(std::string_view rowText) {
    return status::numberText(textfile::parseNumber(rowText).value_or(0.0) * 100.0);
}

Entry checkEntry(std::string_view entry, double min, double max) {
    // Tested before the bounds, so "-5" or "12.5" is NotDigits rather than OutOfRange; an empty
    // entry passes this test and is then read as 0.
    if (!std::all_of(entry.begin(), entry.end(), isDigit)) {
        return Entry::NotDigits;
    }
    // Digits only: a number too long for a double is above any maximum.
    const auto value = entry.empty() ? std::optional<double>(0.0) : textfile::parseNumber(entry);
    if (!value || *value < min || *value > max) {
        return Entry::OutOfRange;
    }
    return Entry::Accepted;
}

double hintBound(std::string_view hint) {
    return textfile::parseNumber(hint).value_or(0.0);
}

std::optional<ParamValues> readParamValues(const std::vector<std::string>& lines) {
    std::vector<std::string> all;
    for (const auto& line : lines) {
        for (auto& item : textfile::splitItems(line)) {
            all.push_back(std::move(item));
        }
    }
    // Integer division drops a trailing partial group: with 70 items and 32 rows, groups is 2, the
    // copy starts at item 32, and items 64 to 69 are ignored.
    const std::size_t groups = all.size() / fadec_param::kRows;
    if (groups == 0) {
        return std::nullopt;
    }
    ParamValues values;
    const auto first = all.begin() + static_cast<std::ptrdiff_t>((groups - 1) * fadec_param::kRows);
    std::copy_n(first, fadec_param::kRows, values.begin());
    return values;
}

ParamValues defaultParamValues() {
    ParamValues values;
    for (int row = 0; row < fadec_param::kRows; ++row) {
        values[at(row)] = fadec_param::defaultText(row);
    }
    return values;
}

std::vector<std::string> defaultLines() {
    const ParamValues values = defaultParamValues();
    return {values.begin(), values.end()};
}

std::vector<std::string> fileValues(const std::vector<std::string>& lines) {
    // With no complete group, the lines are split a second time and every item is returned for the
    // first rows, so the caller can tell how many are missing.
    if (const auto group = readParamValues(lines)) {
        return {group->begin(), group->end()};
    }
    std::vector<std::string> items;
    for (const auto& line : lines) {
        for (auto& item : textfile::splitItems(line)) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace lec::param_values
