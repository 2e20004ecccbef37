/*
 * Tests reading and writing the datalogger's two line-based settings files. The type file holds a
 * file type, 16 sensor flags, a path and 11 interval flags. The numbers file holds a spare number
 * and a separator flag. Each test checks that what is written reads back the same, and that a bad
 * or missing item falls back to its own default while the rest still parse and complete turns
 * false.
 */
#include "records/datalogger_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lec::datalogger_files {
namespace {

// TypeFile.ini with the given file type, sensor flags 0..15, path and
// interval flags 0..10 as lines.
Lines typeFile(const std::string& type, const Lines& sensors, const std::string& path,
               const Lines& intervals) {
    // The lines go in file order: type, sensors, path, intervals, which is 29 lines when both
    // lists are full.
    Lines lines = {type};
    lines.insert(lines.end(), sensors.begin(), sensors.end());
    lines.push_back(path);
    lines.insert(lines.end(), intervals.begin(), intervals.end());
    return lines;
}

const Lines kSixteenOff(16, "0");
const Lines kElevenOff(11, "0");

TEST(DataloggerTypeFile, WhatStartWritesReadsBackTheSame) {
    Choices c;
    c.fileType = 3;
    c.sensors[0] = 1;
    c.sensors[7] = 1;
    c.sensors[12] = 1;  // a hidden box: stored all the same
    c.filePath = "/srv/lab/Datalogger/week 12, oven 2.csv";
    c.intervals[7] = 1;
    const Lines lines = choicesLines(c);
    Lines sensors = kSixteenOff;
    sensors[0] = sensors[7] = sensors[12] = "1";
    Lines intervals = kElevenOff;
    intervals[7] = "1";
    EXPECT_EQ(lines, typeFile("3", sensors, "/srv/lab/Datalogger/week 12, oven 2.csv", intervals));
    // Reading the written lines gives back exactly the same Choices, flag 12 included.
    EXPECT_EQ(readChoices(lines), c);

    // Defaults go both ways: the default lines read as a default Choices, and a default Choices
    // writes the default lines.
    EXPECT_EQ(readChoices(defaultTypeLines()), Choices{});
    EXPECT_EQ(choicesLines(Choices{}), defaultTypeLines()) << "no file: a single blank";
}

TEST(DataloggerTypeFile, ItemsThatAreNoNumbersTakeTheirDefaultsAlone) {
    Lines sensors = kSixteenOff;
    sensors[1] = " 1 ";
    sensors[2] = "\"1\"";
    sensors[3] = "2";  // a number, but not 1: off
    sensors[4] = "yes";
    Lines intervals = kElevenOff;
    intervals[10] = "1";
    intervals[0] = "";
    const struct {
        const char* what;
        Lines lines;
        int type;
        std::array<int, kSensorFlags> sensors;
        const char* path;
        int interval10;
        bool complete;
    } cases[] = {
        {"blanks and quotes",
         typeFile(" 2 ", sensors, "  /d/run1.txt ", kElevenOff),
         2,
         {0, 1, 1, 0},
         "/d/run1.txt",
         0,
         false},
        {"a type out of range", typeFile("4", kSixteenOff, " ", intervals), 0, {}, "", 1, false},
        {"a type that is text",
         typeFile("csv", kSixteenOff, "/d/x.csv", kElevenOff),
         0,
         {},
         "/d/x.csv",
         0,
         false},
        {"cut after the path",
         Lines(typeFile("1", kSixteenOff, "/d/x.csv", {})),
         1,
         {},
         "/d/x.csv",
         0,
         false},
        {"empty", Lines{}, 0, {}, "", 0, false},
    };
    // " 2 " trims to type 2, and quoted "1" still counts as on. Type 4 is out of range and text is
    // not a number, so both fall back to type 0. A blank path trims to empty. A file cut short
    // keeps what it had.
    for (const auto& c : cases) {
        const Choices read = readChoices(c.lines);
        EXPECT_EQ(read.fileType, c.type) << c.what;
        EXPECT_EQ(read.sensors, c.sensors) << c.what;
        EXPECT_EQ(read.filePath, c.path) << c.what;
        EXPECT_EQ(read.intervals[10], c.interval10) << c.what;
        EXPECT_EQ(read.complete, c.complete) << c.what;
    }
}

TEST(DataloggerNumbersFile, TheSpareNumberIsKeptAsWrittenAndTheSeparatorIsZeroOrOne) {
    const struct {
        Lines lines;
        const char* spare;
        int separator;
        bool complete;
    } cases[] = {
        {defaultNumbersLines(), "0", 1, true}, {{"", "", " 2.50 ", " 0 "}, "2.50", 0, true},
        {{"", "", "x", "0"}, "0", 0, false},   {{"1.01", "0", "0", "2"}, "0", 1, false},
        {{"1.01", "0", "0"}, "0", 1, false},   {{}, "0", 1, false},
    };
    // " 2.50 " is trimmed to "2.50" and " 0 " gives separator 0. "x" falls back to "0", separator
    // "2" falls back to 1, and three lines or none mark the file incomplete.
    for (const auto& c : cases) {
        const Numbers n = readNumbers(c.lines);
        EXPECT_EQ(n.spare, c.spare);
        EXPECT_EQ(n.separator, c.separator);
        EXPECT_EQ(n.complete, c.complete);
    }
    // The writer leaves the first two lines blank and puts the spare number and separator in lines
    // three and four.
    EXPECT_EQ(numbersLines({"2.50", 0, true}), (Lines{"", "", "2.50", "0"}));
}

}  // namespace
}  // namespace lec::datalogger_files
