/*
 * Splits the lines of a settings file into items and checks each item's form character by
 * character before its value is taken. Whole numbers are converted here. Decimal numbers are only
 * checked here and then converted by textfile::parseNumber. singleValue and textItems both read
 * the items in the order itemsOf gives.
 */
#include "platform/item_values.h"

#include <algorithm>

#include "platform/text_file.h"

namespace lec::items {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    // Example: "  12 " gives first 2 and last 3, so substr(2, 2) is "12".
    return s.substr(first, last - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Only ASCII letters are lowered. Because both ranges are given, texts of different lengths
    // compare unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

Lines itemsOf(const Lines& lines) {
    Lines all;
    for (const auto& line : lines) {
        auto more = textfile::splitItems(line);
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

std::optional<long long> wholeNumber(std::string_view item) {
    const auto text = trimmed(item);
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    const std::size_t digits = text.size() - i;
    // A lone sign leaves no digits and is refused. The nine-digit cap keeps the value under 10^9,
    // so the later cast to int cannot overflow.
    if (digits == 0 || digits > 9) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    // text[0] exists here because at least one digit was found.
    return text[0] == '-' ? -value : value;
}

std::optional<int> wholeNumberIn(std::string_view item, int min, int max) {
    const auto v = wholeNumber(item);
    if (!v || *v < min || *v > max) {
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

std::optional<double> decimalNumber(std::string_view item) {
    const auto text = trimmed(item);
    const auto n =
        std::count_if(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9'); });
    const std::size_t signs = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    const std::size_t points = std::count(text.begin(), text.end(), '.');
    // Every character must be a digit, the leading sign or the single point. "+1.5" counts 2 + 1 +
    // 1 = 4, its length. A sign anywhere else leaves the sum short and is refused. "1." and ".5"
    // pass.
    if (n == 0 || points > 1 || static_cast<std::size_t>(n) + signs + points != text.size()) {
        return std::nullopt;
    }
    return textfile::parseNumber(text);
}

bool isCheckText(std::string_view item) {
    const auto text = trimmed(item);
    // Words match regardless of case. A number of any value also counts as check text.
    return decimalNumber(text).has_value() || equalsIgnoringCase(text, "True") ||
           equalsIgnoringCase(text, "False");
}

std::optional<int> singleValue(const Lines& lines, int min, int max) {
    const Lines all = itemsOf(lines);
    if (all.empty()) {
        return std::nullopt;
    }
    // Only the first item is looked at. If it is out of range, the result is empty whatever
    // follows.
    return wholeNumberIn(all[0], min, max);
}

}  // namespace lec::items
