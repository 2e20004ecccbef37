/*
 * Checks the two frame codecs. In a status frame, each of kStatusFields numbers is written
 * right-aligned in five characters and parsed back field by field into an optional int. In a
 * command frame, kCommandSlots raw bytes are followed by CR LF; commandSlotsOf turns a 35-entry
 * int16 row into those slots only when every sent slot fits in a byte. The round-trip tests feed
 * each format function's output to its parse function, so a change on either side shows as a
 * mismatch.
 */
#include "core/frame_codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace lec {
namespace {

struct FieldCase {
    int value;
    const char* text;
};

// Values outside -9999..99999 are clamped to the nearest end, so 100000 and INT_MAX give 99999 and
// INT_MIN gives -9999, and a field never spills into its neighbour.
TEST(StatusFrameFormat, FieldsAreRightAlignedInFiveCharacters) {
    const FieldCase cases[] = {
        {0, "    0"},
        {7, "    7"},
        {123, "  123"},
        {255, "  255"},
        {32767, "32767"},
        {99999, "99999"},
        {-5, "   -5"},
        {-9999, "-9999"},
        // Too wide for five characters: the nearest value that fits.
        {100000, "99999"},
        {2147483647, "99999"},
        {-10000, "-9999"},
        {-2147483647 - 1, "-9999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatStatusField(c.value), c.text) << c.value;
    }
}

TEST(StatusFrameFormat, FrameIsTheFieldsInSlotOrder) {
    StatusFields fields{};
    for (int k = 0; k < kStatusFields; ++k) {
        fields[static_cast<std::size_t>(k)] = k * 1000 - 5;  // -5 .. 30995: every width
    }
    const std::string frame = formatStatusFrame(fields);
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(kStatusFrameLength));
    for (int k = 0; k < kStatusFields; ++k) {
        EXPECT_EQ(std::stoi(frame.substr(static_cast<std::size_t>(k) * 5, 5)), k * 1000 - 5) << k;
    }
    // The first two fields are -5 and 995, which pad to "   -5" and "  995".
    EXPECT_EQ(frame.substr(0, 10), "   -5  995");
}

// A field may carry blanks or tabs around it, a sign and leading zeros. A fraction is rounded with
// halves going to the even number, so 12.5 gives 12 and 13.5 gives 14. Values above 32767, such as
// 40000, give no value, and so does anything with stray characters, a hex prefix or an exponent.
TEST(StatusFrameParse, AFieldConvertsAsAWholeNumberOrNotAtAll) {
    struct Case {
        const char* field;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"  123", 123},   {"00042", 42},   {"    0", 0},  {"   -5", -5}, {"+0007", 7},
        {"12   ", 12},    {" 12.5", 12},   {" 13.5", 14}, {"  2.4", 2},  {"32767", 32767},
        {"-9999", -9999}, {"99999", {}},   {"40000", {}}, {"     ", {}}, {"", {}},
        {" 1 2 ", {}},    {"12a  ", {}},   {"  -  ", {}}, {"  .  ", {}}, {"0x1F ", {}},
        {"1e3  ", {}},    {"\t\t 7\t", 7},
    };
    for (const auto& c : cases) {
        const auto got = parseStatusField(c.field);
        SCOPED_TRACE(std::string("field \"") + c.field + "\"");
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(*got, *c.value);
        }
    }
}

TEST(StatusFrameParse, FieldsAreCutEveryFiveCharactersAndAShortReadLeavesTheRestOut) {
    std::string frame;
    for (int k = 0; k < kStatusFields; ++k) {
        std::string text = std::to_string(k * 10);
        frame += std::string(5 - text.size(), ' ') + text;
    }
    // Field 3 becomes non-numeric, and the loop below expects only that field to be lost while its
    // neighbours still parse.
    frame.replace(3 * 5, 5, "  x  ");  // one garbled field
    auto fields = parseStatusFrame(frame);
    for (int k = 0; k < kStatusFields; ++k) {
        if (k == 3) {
            EXPECT_FALSE(fields[3].has_value());
        } else {
            EXPECT_EQ(fields[static_cast<std::size_t>(k)], k * 10) << "field " << k;
        }
    }

    // A short read: field 30 ("  300") keeps three characters, field 31 none.
    fields = parseStatusFrame(frame.substr(0, 153));
    EXPECT_EQ(fields[30], 3);
    EXPECT_FALSE(fields[31].has_value());
}

// Both directions of each codec, as the program and the FADEC model use them:
// what one side writes, the other reads back as the same values.
TEST(FrameCodec, StatusFieldsReadBackAsTheFadecWroteThem) {
    struct Case {
        int sent;
        std::optional<int> read;  // nullopt: the field carries no value for the PC
    };
    // Format clamps -10000 and INT_MIN to -9999, which reads back. 32768 and above are written,
    // but they read as no value because parsing accepts nothing over 32767.
    const Case cases[] = {
        {0, 0},         {7, 7},          {123, 123},       {255, 255},  {-5, -5},    {-9999, -9999},
        {32767, 32767}, {-10000, -9999}, {INT_MIN, -9999}, {32768, {}}, {99999, {}}, {INT_MAX, {}},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // The case's value in every slot in turn, its neighbours distinct.
        for (int slot = 0; slot < kStatusFields; ++slot) {
            StatusFields fields{};
            for (int n = 0; n < kStatusFields; ++n) {
                // Each neighbour holds its own index, so a field read from the wrong slot shows up
                // as a wrong value.
                fields[static_cast<std::size_t>(n)] = n;
            }
            fields[static_cast<std::size_t>(slot)] = cases[k].sent;
            const std::string frame = formatStatusFrame(fields);
            ASSERT_EQ(frame.size(), static_cast<std::size_t>(kStatusFrameLength));
            const StatusFieldResults read = parseStatusFrame(frame);
            for (int n = 0; n < kStatusFields; ++n) {
                const auto expected = n == slot ? cases[k].read : std::optional<int>(n);
                const auto& got = read[static_cast<std::size_t>(n)];
                ASSERT_EQ(got.has_value(), expected.has_value()) << cases[k].sent << " in " << slot;
                if (got) {
                    EXPECT_EQ(*got, *expected) << cases[k].sent << " in " << slot;
                }
            }
        }
    }
}

TEST(FrameCodec, CommandFramesReadBackAsThePcWroteThem) {
    // Every byte value in some slot, CR, LF, XON and XOFF among them; the
    // record's row carries three more slots that never travel.
    using Row = std::array<std::int16_t, 35>;
    struct Case {
        const char* what;
        Row row;
    };
    std::vector<Case> cases;
    cases.push_back({"zeros", Row{}});
    // Runs of kCommandSlots consecutive values, starting at 0, step through the byte range so that
    // every value from 0 to 255 lands in some slot.
    for (int first = 0; first < 256; first += kCommandSlots) {
        Row row{};
        for (int k = 0; k < kCommandSlots; ++k) {
            row[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(first + k);
        }
        row[32] = -1;  // beyond the frame: not sent, not judged
        row[34] = 999;
        cases.push_back({"a run of byte values", row});
    }
    for (const auto& c : cases) {
        // commandSlotsOf must not fail on -1 in entry 32 or 999 in entry 34, since those entries
        // are not sent.
        const auto slots = commandSlotsOf(c.row);
        ASSERT_TRUE(slots.has_value()) << c.what;
        const std::string bytes = formatCommandFrame(*slots);
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kCommandFrameLength)) << c.what;
        const auto read = parseCommandFrame(bytes);
        ASSERT_TRUE(read.has_value()) << c.what;
        for (int k = 0; k < kCommandSlots; ++k) {
            EXPECT_EQ((*read)[static_cast<std::size_t>(k)], c.row[static_cast<std::size_t>(k)])
                << c.what << ", slot " << k;
        }
        // Formatting the parsed slots again must give the same bytes, so the codec is checked in
        // both directions.
        EXPECT_EQ(formatCommandFrame(*read), bytes) << c.what;
    }
}

// A single out-of-byte value among the sent slots, below 0 or above 255, makes commandSlotsOf
// return no slots at all.
TEST(FrameCodec, ARowWithASlotOutsideAByteMakesNoFrame) {
    const struct {
        int slot;
        std::int16_t value;
    } cases[] = {{0, -1}, {2, 256}, {31, 300}, {12, -32768}};
    for (const auto& c : cases) {
        std::array<std::int16_t, 35> row{};
        row[static_cast<std::size_t>(c.slot)] = c.value;
        EXPECT_FALSE(commandSlotsOf(row).has_value()) << c.value << " in slot " << c.slot;
    }
}

TEST(CommandFrameFormat, RoundTripKeepsEveryByteValue) {
    // CR, LF, XON, XOFF and the high bytes travel as plain values.
    CommandSlots slots{};
    const std::uint8_t values[] = {0, 13, 10, 17, 19, 123, 127, 128, 255};
    for (std::size_t k = 0; k < slots.size(); ++k) {
        // Values cycle through the list by slot, so slot 7 holds values[7] = 128, which is checked
        // below as an unsigned byte.
        slots[k] = values[k % std::size(values)];
    }
    const std::string frame = formatCommandFrame(slots);
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(kCommandFrameLength));
    // CR and LF follow the 32 slot bytes; a slot holding 13 or 10 does not end the frame early.
    EXPECT_EQ(frame.substr(32), "\r\n");
    EXPECT_EQ(static_cast<std::uint8_t>(frame[7]), 128);
    const auto parsed = parseCommandFrame(frame);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, slots);
}

TEST(CommandFrameFormat, RejectsAnythingButThirtyTwoBytesAndCrLf) {
    const std::string good = formatCommandFrame(CommandSlots{});
    struct Case {
        const char* why;
        std::string bytes;
    };
    // Parsing takes exactly 34 bytes whose last two are CR then LF. Any other length or ending is
    // refused, including a 34-character text of blanks.
    const Case cases[] = {
        {"empty", ""},
        {"one byte short", good.substr(1)},
        {"one byte long", good + "\n"},
        {"LF CR", std::string(32, '\0') + "\n\r"},
        {"no LF", std::string(32, '\0') + "\r\r"},
        {"no CR", std::string(32, '\0') + "\n\n"},
        {"status text", std::string(34, ' ')},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(parseCommandFrame(c.bytes).has_value()) << c.why;
    }
    EXPECT_TRUE(parseCommandFrame(good).has_value());
}

}  // namespace
}  // namespace lec
