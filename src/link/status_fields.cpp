/*
 * Turns the numbers of a status frame into the texts the LE table and logger show. Coefficient
 * texts are read as finite numbers, and numbers are written in their shortest form up to 15
 * significant digits. Hour counters are built from their three bytes.
 */
#include "link/status_fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text_file.h"

namespace lec::status {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

std::optional<double> coefficientValue(std::string_view text) {
    std::size_t end = text.size();
    // Only trailing blanks and tabs are cut here; a result that is infinite or NaN counts as no
    // number.
    while (end > 0 && isBlank(text[end - 1])) {
        --end;
    }
    const auto value = textfile::parseNumber(text.substr(0, end));
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::string numberText(double value) {
    if (value == 0) {
        return "0";  // also for -0
    }
    // As printf's "%.15g" writes it, without going through printf.
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string vccText(double scaled) {
    const std::string number = numberText(scaled);
    return number.substr(0, 1) + "." + number.substr(1);
}

std::string Dec_Bin(std::uint8_t value) {
    std::string bits;
    int rest = value;
    // Each weight from 128 down to 1 is subtracted when it fits: 5 gives "00000101".
    for (int weight = 128; weight >= 1; weight /= 2) {
        if (rest >= weight) {
            bits += '1';
            rest -= weight;
        } else {
            bits += '0';
        }
    }
    return bits;
}

long counterHours(int minutes, int low, int high) {
    // 125 minutes, low 3, high 1: 125 / 60 = 2, plus 4 x (3 + 256 x 1) = 1036, gives 1038 hours;
    // the part hour is dropped.
    return minutes / 60 + 4L * (low + 256L * high);
}

}  // namespace lec::status
