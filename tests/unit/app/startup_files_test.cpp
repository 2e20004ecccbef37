/*
 * Checks the files the start-up creates. It verifies their exact bytes, their order and flags,
 * that each file's reader takes its own defaults back, and which hand-edited contents each reader
 * refuses. Expected bytes show that writeLines ends every line with CRLF. The small helpers build
 * repeated text and line sets with one line changed, so each refusal case differs from a valid
 * file in only the line it names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "access/password_file.h"
#include "alarms/lfc_alarm_files.h"
#include "alarms/qth_alarm_files.h"
#include "alarms/sht_alarm_files.h"
#include "core/power_setpoints.h"
#include "core/startup.h"
#include "maintenance/coefficients_file.h"
#include "maintenance/param_values.h"
#include "platform/text_file.h"
#include "support/rig.h"
#include "support/temp_folder.h"

namespace lec {
namespace {

using namespace power_setpoints;
using namespace qth_alarm_files;
using namespace sht_alarm_files;
using namespace lfc_alarm_files;
using namespace param_values;
using LfcAlarmSettings = lfc_alarm_files::Settings;

using Lines = std::vector<std::string>;

// Joins n copies of s; with n at most 0 it gives an empty string.
std::string times(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

Lines lines(int n, const std::string& line) {
    return Lines(static_cast<std::size_t>(n), line);
}

// at() throws std::out_of_range for an index past the end, so a miswritten case fails loudly
// instead of changing nothing.
Lines with(Lines base, std::size_t index, const std::string& line) {
    base.at(index) = line;
    return base;
}

// The bytes of every file as the start-up creates it.
const std::map<std::string, std::string>& createdBytes() {
    // The map is built once and reused. Coefficients.ini is six blocks of 15 lines (five 1s, five
    // 0s, 4, 2, three 0s), 90 lines in all. ParamSt.ini is 32 lines, with "16" at index 8, "115"
    // at 26 and "15" at 31.
    static const std::map<std::string, std::string> bytes = {
        {"ConsignePW.ini", times(6, "50\r\n")},
        {"StatusHalogen.ini", times(18, "0\r\n")},
        {"ParamComx.ini", times(12, "\"0\"\r\n")},
        {"Consigne.ini", " 220 \r\n"},
        {"ConsSliderLCF.ini", " 130 \r\n 30 \r\n" + times(7, "0\r\n")},
        {"NS.ini", "1.01\r\n0\r\n0\r\n1\r\n"},
        {"TypeFile.ini", times(17, "0\r\n") + " \r\n" + times(11, "0\r\n")},
        {"CocheSelect.ini", "1\r\n"},
        {"Coefficients.ini",
         times(6, times(5, "1\r\n") + times(5, "0\r\n") + "4\r\n2\r\n" + times(3, "0\r\n"))},
        {"StartHalogen.ini", "0\r\n"},
        {"Histo.txt", ""},
        {"ParamSt.ini", times(8, "0\r\n") + "16\r\n" + times(9, "0\r\n") +
                            "50\r\n20\r\n15\r\n3\r\n0\r\n50\r\n35\r\n70\r\n"
                            "115\r\n25\r\n60\r\n0\r\n50\r\n15\r\n"},
        {"Name.inc", "\"bluewing\"\r\n\"harbour\"\r\n"},
        {"ParamLogStart.ini", times(25, "0\r\n") + "1\r\n" + times(10, "0\r\n") + "Calderway\r\n" +
                                  times(3, "255\r\n") + times(3, "0\r\n") + "1\r\n1\r\n" +
                                  times(6, "0\r\n")},
        {"SHTConsigne.ini", "40\r\n"},
        {"SHTPCStatusHal.ini", "1\r\n" + times(10, "0\r\n") + "1\r\n" + times(8, "0\r\n")},
    };
    return bytes;
}

// The files of the start-up as the program lists them (not started).
std::vector<StartupFile> startupFiles() {
    // With startProgram false and no prepare, the program is built and can list its start-up steps
    // before any start-up has run.
    test::Rig rig(test::Rig::Options{.prepare = {}, .startProgram = false});
    return rig.program->startup().files();
}

class CreatedFiles : public ::testing::Test {
protected:
    // Writes the file as the start-up would and reads it back as lines.
    Lines createAndRead(std::function<Lines()> defaults) {
        // Every call reuses the same file name, so each round trip overwrites the last one.
        const std::string path = folder_.file("created");
        EXPECT_TRUE(textfile::writeLines(path, defaults()));
        return textfile::readLines(path).value_or(Lines{});
    }

    test::TempFolder folder_;
};

TEST_F(CreatedFiles, HoldTheirDefaultBytesExactly) {
    const auto files = startupFiles();
    for (const auto& file : files) {
        SCOPED_TRACE(std::string(file.name));
        const auto expected = createdBytes().find(std::string(file.name));
        // Each listed file must have expected bytes, and the size check after the loop rules out
        // extra entries in the map, so the two sets of names must match.
        ASSERT_NE(expected, createdBytes().end());
        const std::string path = folder_.file(std::string(file.name));
        ASSERT_TRUE(textfile::writeLines(path, file.defaults()));
        EXPECT_EQ(textfile::readAll(path), expected->second);
    }
    EXPECT_EQ(createdBytes().size(), files.size());
}

TEST(StartupFileList, KeepsTheStartupOrderAndOnlyThePasswordsInTheSystemFolder) {
    const char* const order[] = {"ConsignePW.ini",    "StatusHalogen.ini", "ParamComx.ini",
                                 "Consigne.ini",      "ConsSliderLCF.ini", "NS.ini",
                                 "TypeFile.ini",      "CocheSelect.ini",   "Coefficients.ini",
                                 "StartHalogen.ini",  "Histo.txt",         "ParamSt.ini",
                                 "Name.inc",          "ParamLogStart.ini", "SHTConsigne.ini",
                                 "SHTPCStatusHal.ini"};
    const auto files = startupFiles();
    ASSERT_EQ(std::size(order), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].name, order[i]);
        // Only Name.inc is both kept in the system folder and private.
        EXPECT_EQ(files[i].inSystemFolder, files[i].name == "Name.inc");
        EXPECT_EQ(files[i].privateFile, files[i].name == "Name.inc");
        // Failing steps are skipped from CocheSelect.ini on.
        EXPECT_EQ(files[i].skipOnFailure, i >= 7) << order[i];
    }
}

TEST_F(CreatedFiles, ReadBackToTheirDefaults) {
    EXPECT_EQ(readAtStartup(createAndRead(power_setpoints::defaultLines)),
              Values({50, 50, 50, 50, 50, 50}));

    const auto qth =
        qth_alarm_files::readStatus(createAndRead(qth_alarm_files::defaultStatusLines));
    ASSERT_TRUE(qth);
    for (const auto& item : *qth) {
        EXPECT_EQ(item, "0");
    }

    EXPECT_EQ(readThreshold(createAndRead(defaultThresholdLines)), 220);
    EXPECT_EQ(lfc_alarm_files::read(createAndRead(lfc_alarm_files::defaultLines)),
              (LfcAlarmSettings{130, 30, {}, false}));

    const auto coefficients =
        coefficients_file::read(createAndRead(coefficients_file::defaultLines));
    ASSERT_TRUE(coefficients);
    EXPECT_EQ(*coefficients, coefficients_file::defaults());
    // Each row has 16 slots, while the file gives 15 lines per LE, so the last slot stays empty.
    const std::array<std::string, 16> perLe = {"1", "1", "1", "1", "1", "0", "0", "0",
                                               "0", "0", "4", "2", "0", "0", "0", ""};
    for (int le = 0; le < kLeCount; ++le) {
        EXPECT_EQ((*coefficients)[static_cast<std::size_t>(le)], perLe) << "LE" << le + 1;
    }
    // Row 6 lies past the LE rows the file fills, so every slot in it stays empty.
    for (const auto& unused : (*coefficients)[6]) {
        EXPECT_EQ(unused, "");
    }

    const auto params = readParamValues(createAndRead(param_values::defaultLines));
    ASSERT_TRUE(params);
    EXPECT_EQ(*params, defaultParamValues());
    EXPECT_EQ((*params)[8], "16");
    EXPECT_EQ((*params)[26], "115");
    EXPECT_EQ((*params)[31], "15");

    EXPECT_EQ(readLevel(createAndRead(defaultLevelLines)), 40);

    const auto sht =
        sht_alarm_files::readStatus(createAndRead(sht_alarm_files::defaultStatusLines));
    ASSERT_TRUE(sht);
    for (std::size_t i = 0; i < sht->size(); ++i) {
        // The default file is "1", ten 0s, "1", then eight 0s, so only items 0 and 11 read as "1".
        EXPECT_EQ((*sht)[i], i == 0 || i == 11 ? "1" : "0") << "item " << i;
    }
}

// --- Readers on hand-edited files ---

// A reader seen as "did it accept these lines".
using Accepts = std::function<bool(const Lines&)>;

template <typename Reader>
Accepts accepts(Reader reader) {
    // Only whether the reader returned a value counts, so readers with different result types can
    // share one case table.
    return [reader](const Lines& l) { return reader(l).has_value(); };
}

struct Case {
    const char* what;
    Accepts reader;
    Lines lines;
    bool readable;
};

TEST(StartupReaders, RefuseWhatTheControlsCannotTake) {
    // Each base is a valid file, and each case changes one or two of its lines or its count.
    const Lines power = lines(6, "50");
    const Lines qth = lines(18, "0");
    const Lines lfc = {" 130 ", " 30 ", "0", "0", "0", "0", "0", "0", "0"};
    const Lines sht = lines(20, "0");
    const auto powerRead = accepts(readAtStartup);
    const auto powerFile = accepts(power_setpoints::read);
    const auto qthRead = accepts(qth_alarm_files::readStatus);
    const auto thresholdRead = accepts(readThreshold);
    const auto lfcRead = accepts(lfc_alarm_files::read);
    const auto coefficientRead = accepts(coefficients_file::read);
    const auto paramRead = accepts(readParamValues);
    const auto levelRead = accepts(readLevel);
    const auto shtRead = accepts(sht_alarm_files::readStatus);

    const Case cases[] = {
        {"ConsignePW: five lines", powerRead, lines(5, "50"), false},
        {"ConsignePW: a letter", powerRead, with(power, 3, "5O"), false},
        {"ConsignePW: a fraction", powerRead, with(power, 1, "50.5"), false},
        {"ConsignePW: first below the slider", powerRead, with(power, 0, "29"), false},
        {"ConsignePW: first above the slider", powerRead, with(power, 0, "131"), false},
        {"ConsignePW: beyond 16 bits", powerRead, with(power, 2, "32768"), false},
        {"ConsignePW: slider ends", powerRead, with(with(power, 0, "30"), 5, "130"), true},
        {"ConsignePW: others outside 30..130", powerRead, with(power, 1, "200"), true},
        {"ConsignePW: blanks around", powerRead, with(power, 0, "  75 "), true},
        // Only the start-up puts the first value on the slider.
        {"ConsignePW file: first off the slider", powerFile, with(power, 0, "200"), true},
        {"ConsignePW file: a fraction", powerFile, with(power, 0, "50.5"), false},
        {"ConsignePW file: five lines", powerFile, lines(5, "50"), false},

        {"StatusHalogen: 17 lines", qthRead, lines(17, "0"), false},
        {"StatusHalogen: a word for an LE", qthRead, with(qth, 0, "yes"), false},
        {"StatusHalogen: a word for a channel", qthRead, with(qth, 7, "True"), false},
        {"StatusHalogen: True for an LE", qthRead, with(qth, 5, "True"), true},
        {"StatusHalogen: reserved text", qthRead, with(qth, 12, "x"), true},

        {"Consigne: empty", thresholdRead, {}, false},
        {"Consigne: a word", thresholdRead, {"abc"}, false},
        {"Consigne: 0", thresholdRead, {"0"}, false},
        {"Consigne: 256", thresholdRead, {"256"}, false},
        {"Consigne: 1", thresholdRead, {" 1 "}, true},
        {"Consigne: 255", thresholdRead, {"255"}, true},

        {"ConsSliderLCF: eight lines", lfcRead, Lines(lfc.begin(), lfc.end() - 1), false},
        {"ConsSliderLCF: Min below 0", lfcRead, with(lfc, 0, "-1"), false},
        {"ConsSliderLCF: Max above 255", lfcRead, with(lfc, 1, "256"), false},
        {"ConsSliderLCF: a word for a box", lfcRead, with(lfc, 4, "x"), false},
        {"ConsSliderLCF: 2 for a box", lfcRead, with(lfc, 8, "2"), true},

        {"Coefficients: 89 lines", coefficientRead, lines(89, "1"), false},
        {"Coefficients: a word", coefficientRead, with(lines(90, "1"), 4, "abc"), true},

        {"ParamSt: 31 values", paramRead, lines(31, "0"), false},
        {"ParamSt: empty", paramRead, {}, false},
        {"ParamSt: 300 and a word", paramRead, with(with(lines(32, "0"), 3, "300"), 4, "x"), true},

        {"SHTConsigne: empty", levelRead, {}, false},
        {"SHTConsigne: a word", levelRead, {"4O"}, false},
        {"SHTConsigne: -1", levelRead, {"-1"}, false},
        {"SHTConsigne: 256", levelRead, {"256"}, false},
        {"SHTConsigne: 0", levelRead, {"0"}, true},
        {"SHTConsigne: 255", levelRead, {"255"}, true},

        {"SHTPCStatusHal: 19 lines", shtRead, lines(19, "0"), false},
        {"SHTPCStatusHal: a word for SHT", shtRead, with(sht, 11, "True"), false},
        {"SHTPCStatusHal: reserved text", shtRead, with(sht, 12, "x"), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reader(c.lines), c.readable) << c.what;
    }
}

TEST(StartupReaders, LfcBoxesTickOnlyOnOne) {
    // Boxes tick when the line's number equals one: " 1 " and "1.0" tick, while "2" and "-1" do
    // not. The last line follows the same rule for the final flag.
    const auto s = lfc_alarm_files::read({"10", "200", "1", "0", "2", " 1 ", "1.0", "-1", "1"});
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (LfcAlarmSettings{10, 200, {true, false, false, true, true, false}, true}));
}

TEST(StartupReaders, ParamValuesTakeTheLastCompleteGroup) {
    Lines file;
    // With 74 values there are two complete groups of 32 (0..31 and 32..63) and 10 left over, so
    // the group 32..63 is taken.
    for (int i = 0; i < 64 + 10; ++i) {
        file.push_back(std::to_string(i));
    }
    const auto values = readParamValues(file);
    ASSERT_TRUE(values);
    EXPECT_EQ((*values)[0], "32");
    EXPECT_EQ((*values)[31], "63");

    // Items, not lines: commas separate values, quotes and surrounding blanks go.
    file = lines(30, "0");
    file.push_back("\"7\", 8 ");
    file.push_back("  9");
    const auto items = readParamValues(file);
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[30], "7");
    EXPECT_EQ((*items)[31], "8");
}

TEST(StartupReaders, KeepTextsAsTheWindowsNeedThem) {
    // Coefficient lines are taken whole, blanks and commas included.
    Lines coefficients = lines(90, "1");
    coefficients[15] = " 1,5 ";
    const auto table = coefficients_file::read(coefficients);
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[1][0], " 1,5 ");

    // Flag items lose their blanks, so the watched-LE rule can compare with "1".
    Lines qth = lines(18, "0");
    qth[2] = " 1 ";
    const auto items = qth_alarm_files::readStatus(qth);
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[2], "1");
}

}  // namespace
}  // namespace lec
