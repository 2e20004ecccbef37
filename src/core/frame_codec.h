#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The two frames of the FADEC link, as bytes on the wire, and the one codec of
// each in both directions: the program and the FADEC model both go through
// them. The FADEC sends a status frame of 32 decimal fields, five characters
// each, with no marker and no checksum; the PC answers with 32 raw bytes
// followed by CR LF. What the slots mean is in core/protocol.h and
// core/slots.h.
namespace lec {

// Both frames carry slots 0 to 31 of the exchange record.
inline constexpr int kFrameSlots = 32;

inline constexpr int kStatusFields = kFrameSlots;
inline constexpr int kStatusFieldWidth = 5;
inline constexpr int kStatusFrameLength = kStatusFields * kStatusFieldWidth;  // 160
inline constexpr int kCommandSlots = kFrameSlots;
inline constexpr int kCommandFrameLength = kCommandSlots + 2;  // 34: the slots, CR, LF

// What a field of five characters can carry: five digits, or a minus and four.
inline constexpr int kStatusFieldMax = 99999;
inline constexpr int kStatusFieldMin = -9999;

using StatusFields = std::array<int, kStatusFields>;
// A status frame as read: field k, or nullopt when it did not convert.
using StatusFieldResults = std::array<std::optional<std::int16_t>, kStatusFields>;
using CommandSlots = std::array<std::uint8_t, kCommandSlots>;

// --- Status frame, FADEC to PC ---

// One field as the FADEC prints it: right-aligned in five characters, blanks
// in front ("  123", "   -5"). A value that needs more room is sent as the
// nearest one that fits (99999 or -9999), so a frame always keeps its 160
// characters and its fields stay where the PC cuts them.
std::string formatStatusField(int value);
std::string formatStatusFrame(const StatusFields& fields);

// One field converted as a whole number: blanks around it are allowed, then an
// optional sign, digits and an optional fraction (rounded half to even). A
// field that is empty, holds anything else or lies outside -32768..32767 has
// no value.
std::optional<std::int16_t> parseStatusField(std::string_view field);
// Field k is characters 5k..5k+4 of what was read; a short read leaves the
// fields past its end without a value.
StatusFieldResults parseStatusFrame(std::string_view frame);

// --- Command frame, PC to FADEC ---

// Exactly 34 bytes: the 32 slots, then CR LF. The slots are binary, so a CR
// or LF among them is a value like any other.
std::string formatCommandFrame(const CommandSlots& values);
// Anything but such 34 bytes is nullopt.
std::optional<CommandSlots> parseCommandFrame(std::string_view bytes);

// The slots of a command frame from the first 32 entries of an exchange
// record's row; nullopt when one of them does not fit in a byte.
template <typename Row>
std::optional<CommandSlots> commandSlotsOf(const Row& row) {
    static_assert(std::tuple_size_v<Row> >= static_cast<std::size_t>(kCommandSlots));
    CommandSlots bytes{};
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const int value = row[k];
        if (value < 0 || value > 255) {
            return std::nullopt;
        }
        bytes[k] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

}  // namespace lec
