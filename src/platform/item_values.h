#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Values out of the items of a settings file, as the readers of those files
// take them. Where the program read a file with a sequential `Input #`, a
// reader first splits every line into items the same way
// (textfile::splitItems: commas separate items, quotes are removed, blanks
// around an item are dropped); these helpers then say whether an item holds
// what a control can take.
namespace lec::items {

using Lines = std::vector<std::string>;

// Every item of every line, in order, as a sequential `Input #` takes them.
Lines itemsOf(const Lines& lines);

// Optional sign, then digits; blanks around allowed, nothing else. Nine digits
// at most: more cannot be meant for any control.
std::optional<long long> wholeNumber(std::string_view item);
std::optional<int> wholeNumberIn(std::string_view item, int min, int max);

// A decimal number and nothing else (sign, digits, a fraction), blanks around
// allowed: what a flag item must hold for its value to be taken.
std::optional<double> decimalNumber(std::string_view item);

// What a check mark accepts: a number, or the words of a yes/no value.
bool isCheckText(std::string_view item);

// The first item, a whole number in min..max.
std::optional<int> singleValue(const Lines& lines, int min, int max);

// The first `N` items as texts, each checked by `valid(index, text)`.
template <std::size_t N, typename Valid>
std::optional<std::array<std::string, N>> textItems(const Lines& lines, Valid valid) {
    const Lines all = itemsOf(lines);
    if (all.size() < N) {
        return std::nullopt;
    }
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) {
        if (!valid(i, all[i])) {
            return std::nullopt;
        }
        out[i] = all[i];
    }
    return out;
}

// `count` copies of `line`.
inline Lines repeated(std::string_view line, int count) {
    return Lines(static_cast<std::size_t>(count), std::string(line));
}

}  // namespace lec::items
