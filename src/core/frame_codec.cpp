/*
 * Converts the FADEC link's two frames to and from bytes. The status frame is 32 fixed fields of
 * five characters each; the command frame is 32 raw bytes followed by CR LF. Every field is
 * formatted and parsed on its own, and the frame functions only cut or join at the fixed widths.
 */
#include "core/frame_codec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lec {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::string formatStatusField(int value) {
    // Clamping keeps the digits at five characters or fewer, so the padding count never goes
    // negative. For example, 123 becomes "  123", 123456 becomes "99999" and -12345 becomes
    // "-9999".
    const std::string digits = std::to_string(std::clamp(value, kStatusFieldMin, kStatusFieldMax));
    return std::string(static_cast<std::size_t>(kStatusFieldWidth) - digits.size(), ' ') + digits;
}

std::string formatStatusFrame(const StatusFields& fields) {
    std::string frame;
    frame.reserve(kStatusFrameLength);
    for (const int value : fields) {
        frame += formatStatusField(value);
    }
    return frame;
}

std::optional<std::int16_t> parseStatusField(std::string_view field) {
    std::size_t begin = 0;
    std::size_t end = field.size();
    // Only spaces and tabs are trimmed; any other character left in the text makes the field fail
    // to convert.
    while (begin < end && isBlank(field[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(field[end - 1])) {
        --end;
    }
    const std::string_view text = field.substr(begin, end - begin);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    double whole = 0;
    // Digits on both sides of the point are counted, so ".5" converts but ".", "-" or an empty
    // field give nullopt.
    int digits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        whole = whole * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    double fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        double weight = 0.1;
        while (pos < text.size() && isDigit(text[pos])) {
            fraction += weight * (text[pos] - '0');
            weight /= 10;
            ++pos;
            ++digits;
        }
    }
    // Trailing text that is not part of the number is rejected, so "12a" and "1.2.3" give nullopt.
    if (digits == 0 || pos != text.size()) {
        return std::nullopt;
    }
    // The sign is applied after rounding, so "2.5" gives 2, "3.5" gives 4 and "-2.5" gives -2.
    double value = std::nearbyint(whole + fraction);  // half to even, the default mode
    if (negative) {
        value = -value;
    }
    // The range is checked before the cast, so a field such as "40000" gives nullopt instead of
    // wrapping.
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

StatusFieldResults parseStatusFrame(std::string_view frame) {
    StatusFieldResults fields{};
    for (int k = 0; k < kStatusFields; ++k) {
        const auto start = static_cast<std::size_t>(k) * kStatusFieldWidth;
        // substr cuts a partial last field short: a read of 157 characters gives field 31 only two
        // characters, and fields past the end stay nullopt.
        if (start < frame.size()) {
            fields[static_cast<std::size_t>(k)] =
                parseStatusField(frame.substr(start, kStatusFieldWidth));
        }
    }
    return fields;
}

std::string formatCommandFrame(const CommandSlots& slots) {
    std::string frame;
    frame.reserve(kCommandFrameLength);
    for (const std::uint8_t value : slots) {
        frame.push_back(static_cast<char>(value));
    }
    frame += "\r\n";
    return frame;
}

std::optional<CommandSlots> parseCommandFrame(std::string_view bytes) {
    if (bytes.size() != static_cast<std::size_t>(kCommandFrameLength) ||
        bytes[kCommandSlots] != '\r' || bytes[kCommandSlots + 1] != '\n') {
        return std::nullopt;
    }
    CommandSlots slots{};
    std::transform(bytes.begin(), bytes.begin() + kCommandSlots, slots.begin(),
                   [](char c) { return static_cast<std::uint8_t>(c); });
    return slots;
}

}  // namespace lec
