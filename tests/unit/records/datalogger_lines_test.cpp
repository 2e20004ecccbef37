/*
 * Tests how the datalogger builds its text output. The header is a four-line block built from the
 * chosen sensors and separator. Each pass gives one record line, with raw or physical values. A
 * chosen name gives one file path per engine. SensorSets are built by only() from a list of
 * sensors, and sensorValues turns one channel reading into the Values that recordLine lays out in
 * header order.
 */
#include "records/datalogger_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lec::datalogger {
namespace {

using Lines = std::vector<std::string>;

SensorSet only(std::initializer_list<Sensor> chosen) {
    SensorSet set{};
    for (Sensor s : chosen) {
        // at() maps a Sensor to its index in the set; sensors not listed stay false.
        set[at(s)] = true;
    }
    return set;
}

const SensorSet kAll = only({kLpc, kLfc, kVis, kIr, kRh, kLos, kSht, kMat});

TEST(DataloggerHeader, EveryFieldEndsWithTheSeparatorButMatsWhichEndsTheLine) {
    const struct {
        SensorSet sensors;
        char separator;
        const char* names;
        const char* units;
    } cases[] = {
        {only({kLpc, kLfc, kMat}), ',', "[CNT ],[Date],[Time],[LPC ],[LFC ],[MAT ]",
         "[CNT ],[Date],[Time],[AU  ],[%   ],[\u00B0C/F]"},
        {only({kLpc}), ';', "[CNT ];[Date];[Time];[LPC ];", "[CNT ];[Date];[Time];[AU  ];"},
        {only({kMat}), ';', "[CNT ];[Date];[Time];[MAT ]", "[CNT ];[Date];[Time];[\u00B0C/F]"},
        {kAll, ',', "[CNT ],[Date],[Time],[LPC ],[LFC ],[VIS ],[IR  ],[RH  ],[LOS ],[SHT ],[MAT ]",
         "[CNT ],[Date],[Time],[AU  ],[%   ],[W/m2],[%   ],[%   ],[We  ],[\u00B0C/F],"
         "[\u00B0C/F]"},
        {only({kVis, kSht}), ';', "[CNT ];[Date];[Time];[VIS ];[SHT ];",
         "[CNT ];[Date];[Time];[W/m2];[\u00B0C/F];"},
        {SensorSet{}, ',', "[CNT ],[Date],[Time],", "[CNT ],[Date],[Time],"},
    };
    for (const auto& c : cases) {
        // The block is an empty line, the names, the units and a line with one blank. When MAT is
        // not chosen, the last field still ends with the separator.
        EXPECT_EQ(headerBlock(c.sensors, c.separator), (Lines{"", c.names, c.units, " "}))
            << c.names;
    }
}

// LE1 reading LPC 118, LFC 42, VIS 200, IR 30, RH 55, SHT 25, MAT 64, with
// the physical texts the decoder keeps for an LPC coefficient of 0.5.
LeChannel lit() {
    // Raw and physical values differ for LPC, SHT and MAT, so each case shows which kind was used.
    LeChannel c;
    c.LeLpc = 118;
    c.LeLfc = 42;
    c.LeVis = 200;
    c.LeIr = 30;
    c.LeRh = 55;
    c.LeSht = 25;
    c.LeMat = 64;
    c.LeLpcText = "59";
    c.LeLfcText = "42";
    c.LeVisText = "200";
    c.LeIrText = "30";
    c.LeRhText = "55";
    c.LeShtText = "250";
    c.LeMatText = "640";
    return c;
}

TEST(DataloggerRecord, FieldsFollowTheHeaderAndTheMatValueEndsWithOneBlank) {
    const struct {
        SensorSet sensors;
        char separator;
        bool physical;
        const char* line;
    } cases[] = {
        {only({kLpc, kLfc, kMat}), ',', false, "7,09.12.2026,14:05:33,118,42,64 "},
        {only({kLpc, kLfc, kMat}), ';', true, "7;09.12.2026;14:05:33;59;42;640 "},
        {only({kLpc}), ';', false, "7;09.12.2026;14:05:33;118;"},
        {only({kLpc}), ',', true, "7,09.12.2026,14:05:33,59,"},
        {kAll, ',', false, "7,09.12.2026,14:05:33,118,42,200,30,55,500,25,64 "},
        {kAll, ';', true, "7;09.12.2026;14:05:33;59;42;200;30;55;500;250;640 "},
        {only({kLos, kSht}), ',', true, "7,09.12.2026,14:05:33,500,250,"},
        {only({kMat}), ';', false, "7;09.12.2026;14:05:33;64 "},
    };
    for (const auto& c : cases) {
        // The second argument sets the LOS value: 50 gives 500 in both raw and physical mode, as
        // the LOS cases show.
        const Values values = sensorValues(lit(), 50, c.physical);
        EXPECT_EQ(recordLine(7, "09.12.2026", "14:05:33", values, c.sensors, c.separator), c.line);
    }
}

TEST(DataloggerRecord, ThePassNumberIsWrittenWholeBeyondThirtyTwoBits) {
    const Values values = sensorValues(lit(), 130, false);
    // 5,000,000,000 is larger than 2^32 (4,294,967,296). 130 gives LOS 1300.
    EXPECT_EQ(recordLine(5000000000ULL, "d", "t", values, only({kLos}), ','),
              "5000000000,d,t,1300,");
}

TEST(DataloggerFiles, TheEngineFilesAreTheChosenNameWithTheEngineBeforeTheExtension) {
    const struct {
        const char* chosen;
        const char* extension;
        const char* path;
        const char* le1;
        const char* le6;
    } cases[] = {
        {"/a/Datalogger/run1", ".csv", "/a/Datalogger/run1.csv", "/a/Datalogger/run1_LE1.csv",
         "/a/Datalogger/run1_LE6.csv"},
        {"/a/Datalogger/run1.csv", ".csv", "/a/Datalogger/run1.csv", "/a/Datalogger/run1_LE1.csv",
         "/a/Datalogger/run1_LE6.csv"},
        {"/a/Datalogger/RUN1.CSV", ".csv", "/a/Datalogger/RUN1.CSV", "/a/Datalogger/RUN1_LE1.csv",
         "/a/Datalogger/RUN1_LE6.csv"},
        {"/a/Datalogger/run1.txt", ".csv", "/a/Datalogger/run1.txt.csv",
         "/a/Datalogger/run1.txt_LE1.csv", "/a/Datalogger/run1.txt_LE6.csv"},
        // An extension inside the folder's name is no part of the file's.
        {"/a.csv/Datalogger/run1", ".csv", "/a.csv/Datalogger/run1.csv",
         "/a.csv/Datalogger/run1_LE1.csv", "/a.csv/Datalogger/run1_LE6.csv"},
        {"/a/Datalogger/my.csv.old", ".csv", "/a/Datalogger/my.csv.old.csv",
         "/a/Datalogger/my.csv.old_LE1.csv", "/a/Datalogger/my.csv.old_LE6.csv"},
        {"/a/Datalogger/week 12", ".txt", "/a/Datalogger/week 12.txt",
         "/a/Datalogger/week 12_LE1.txt", "/a/Datalogger/week 12_LE6.txt"},
    };
    for (const auto& c : cases) {
        // The extension is added unless the name already ends in it, in any letter case. A
        // different extension such as ".txt" stays and gets ".csv" added after it.
        EXPECT_EQ(withExtension(c.chosen, c.extension), c.path) << c.chosen;
        const auto engines = enginePaths(c.chosen, c.extension);
        EXPECT_EQ(engines[0], c.le1) << c.chosen;
        EXPECT_EQ(engines[5], c.le6) << c.chosen;
        // Passing the already extended path gives the same engine paths, so applying it twice
        // changes nothing. engines[0] is LE1 and engines[5] is LE6.
        EXPECT_EQ(enginePaths(c.path, c.extension), engines) << c.chosen;
    }
}

}  // namespace
}  // namespace lec::datalogger
