#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "maintenance/coefficients_file.h"
#include "platform/text_file.h"
#include "scenario/link_fixture.h"

namespace lec::test {
namespace {

using Coefficients = std::vector<std::pair<int, const char*>>;

// An installation with these software settings and, for LE-1, these
// conversion coefficients (row, text; the other rows as created).
Rig::Options installation(const SoftwareSettings& settings, Coefficients coefficients = {}) {
    Rig::Options options;
    options.prepare = [coefficients](const std::string& folder) {
        LeCoefficientTable table = coefficients_file::defaults();
        for (const auto& [row, text] : coefficients) {
            table[0][static_cast<std::size_t>(row)] = text;
        }
        ASSERT_TRUE(
            textfile::writeLines(textfile::join(folder, std::string(coefficients_file::kFileName)),
                                 coefficients_file::lines(table)));
    };
    return withSettings(settings, options);
}

// The software settings with the coefficient view on (1) or off (0).
SoftwareSettings view(int on) {
    SoftwareSettings settings;
    settings.LeActivated[0] = 1;
    settings.CoefficientView = on;
    return settings;
}

// Phase 0, ready for a command frame.
StatusFields idle() {
    StatusFields f{};
    f[30] = 123;
    return f;
}

// LE-1 started from its Start label, its FADEC answering the read with a
// table whose row 28 (the highest SHT) is `maxSht`: the start keeps it.
void startWithMaxSht(LinkFixture& f, int maxSht) {
    f.send(idle());
    f.rig.click("Log.Label26(0)");
    f.rig.click("Log.Label27(0)");
    f.rig.click("BoiteStartTest.CmdNormal");
    f.send(idle());
    ASSERT_EQ(LinkFixture::byteAt(f.answers().back(), 0), 2) << "the read request";
    StatusFields table = idle();
    table[0] = 2;
    table[28] = maxSht;
    f.send(table);
    ASSERT_TRUE(f.rig.runUntil([&] { return f.le0().LeCommand == 1; }, 5000));
    ASSERT_EQ(f.le0().LeMaxSht, maxSht);
}

std::vector<std::string> list4(LinkFixture& f) {
    return f.rig.control("Log.List4").items;
}

// The FADEC-side lines only: the SHT alarm window judges the same sensor on
// the PC side, with its own level.
std::vector<std::string> fadecLines(LinkFixture& f) {
    std::vector<std::string> lines;
    for (const auto& item : list4(f)) {
        if (item.find("(PC)") == std::string::npos) {
            lines.push_back(item);
        }
    }
    return lines;
}

// Raw values in the cells: the coefficient view off.
class StatusFrameTest : public ::testing::Test, public LinkFixture {
protected:
    StatusFrameTest() : LinkFixture(installation(view(0))) {}
};

TEST(StatusFrameViews, ALitFrameFillsTheRowInBothViews) {
    const Coefficients coefficients = {{0, "2"},   {1, "0.5"}, {2, "3"},
                                       {3, "0.1"}, {4, "1"},   {10, "4"}};
    struct Case {
        int view;
        const char* lpc;
        const char* lfc;
        const char* vis;
        const char* ir;
        const char* rh;
        const char* vcc;
    };
    const Case cases[] = {
        {0, "100", "80", "40", "50", "60", "30"},
        {1, "200", "40", "120", "50", "6", "1.20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.view));
        LinkFixture f(installation(view(c.view), coefficients));
        f.send(LinkFixture::lit());
        EXPECT_EQ(f.rig.dump("Log.Label29(0)"),
                  "Log.Label29(0) label caption=\"5\" visible=1 enabled=1 fore=&H80000012& "
                  "back=&H00C0FFFF& left=2160 top=0 width=480 height=315\n");
        EXPECT_EQ(f.caption("Log.Label11(0)"), "9");
        EXPECT_EQ(f.caption("Log.Label40(0)"), "45");
        EXPECT_EQ(f.caption("Log.Label41(0)"), "31");
        EXPECT_EQ(f.caption("Log.Label39(0)"), "17");
        EXPECT_EQ(f.caption("Log.Label36(0)"), "---");
        EXPECT_EQ(f.caption("Log.Label31(0)"), c.lpc);
        EXPECT_EQ(f.caption("Log.Label32(0)"), c.lfc);
        EXPECT_EQ(f.caption("Log.Label33(0)"), c.vis);
        EXPECT_EQ(f.caption("Log.Label34(0)"), c.ir);
        EXPECT_EQ(f.caption("Log.Label35(0)"), c.rh);
        EXPECT_EQ(f.caption("Log.Label37(0)"), c.vcc);
        // The logger's texts are scaled whatever the view.
        EXPECT_EQ(f.le0().LeLpcText, "200");
        EXPECT_EQ(f.le0().LeRhText, "6");
        EXPECT_EQ(f.le0().LeMatText, "450");
        EXPECT_EQ(f.le0().LeShtText, "310");
        // The other engines' rows are untouched.
        EXPECT_EQ(f.caption("Log.Label29(1)"), "---");
    }
}

TEST(StatusFrameViews, MissingSensorsShowDashesForShtAndZeroForVisIrRh) {
    auto frame = LinkFixture::lit();
    frame[11] = 255;
    frame[16] = 255;
    frame[17] = 255;
    frame[18] = 255;
    for (int on : {0, 1}) {
        SCOPED_TRACE("view " + std::to_string(on));
        LinkFixture f(installation(view(on), {{2, "3"}}));
        f.send(frame);
        EXPECT_EQ(f.caption("Log.Label41(0)"), "---");
        EXPECT_EQ(f.caption("Log.Label33(0)"), "0");
        EXPECT_EQ(f.caption("Log.Label34(0)"), "0");
        EXPECT_EQ(f.caption("Log.Label35(0)"), "0");
        EXPECT_EQ(f.le0().LeSht, 255);
        EXPECT_EQ(f.le0().LeShtText, "2550");
        EXPECT_EQ(f.le0().LeVisText, "765");
    }
}

TEST_F(StatusFrameTest, ABadFieldSkipsOnlyItsOwnEffects) {
    send(lit());
    auto f = lit();
    f[1] = 4;
    f[10] = 50;
    f[18] = 70;
    std::string text = formatStatusFrame(f);
    text.replace(13 * 5, 5, " 1x2 ");  // LFC does not convert
    text.replace(12 * 5, 5, "  300");  // LPC converts but does not fit its byte
    sendText(text);

    EXPECT_EQ(channels().LeRecord[0][13], 80) << "the slot keeps the last good value";
    EXPECT_EQ(le0().LeLfc, 80);
    EXPECT_EQ(caption("Log.Label32(0)"), "80");
    EXPECT_EQ(le0().LeLpc, 100);
    EXPECT_EQ(caption("Log.Label31(0)"), "100");
    // Everything else of the frame counts, and it is still answered.
    EXPECT_EQ(caption("Log.Label29(0)"), "4");
    EXPECT_EQ(caption("Log.Label40(0)"), "50");
    EXPECT_EQ(caption("Log.Label35(0)"), "70");
    ASSERT_EQ(answers().size(), 2u);
    EXPECT_EQ(byteAt(answers()[1], 13), 80);
}

TEST_F(StatusFrameTest, ACounterFrameLeavesMeasurementsAndSetsTheModeBack) {
    // The hour-counter window loads itself, unseen, for the first counter frame.
    forms::Form& counters = rig.form("Usures");
    send(lit());
    EXPECT_FALSE(counters.loaded);
    le0().LeMode = 4;
    le0().LeRequestCode = 5;

    auto f = lit();
    f[31] = 5;
    f[10] = 47;
    f[26] = 18;
    for (int k = 13; k <= 21; ++k) {
        f[static_cast<std::size_t>(k)] = k;
    }
    send(f);

    for (const char* cell : {"Log.Label31(0)", "Log.Label32(0)", "Log.Label33(0)", "Log.Label34(0)",
                             "Log.Label35(0)", "Log.Label37(0)"}) {
        EXPECT_NE(caption(cell), "13") << cell;
    }
    EXPECT_EQ(caption("Log.Label31(0)"), "100");
    EXPECT_EQ(caption("Log.Label35(0)"), "60");
    EXPECT_EQ(le0().LeLfc, 80);
    EXPECT_EQ(caption("Log.Label40(0)"), "47");
    EXPECT_EQ(caption("Log.Label39(0)"), "18");
    EXPECT_EQ(le0().LeMode, 0);
    EXPECT_EQ(channels().LeRecord[0][31], 0);
    ASSERT_TRUE(counters.loaded);
    EXPECT_EQ(counters.at("Label25", 0).caption, "00001101");
    EXPECT_EQ(counters.at("Label25", 10).caption, "00010101");
    // The answer carries the normal mode again.
    ASSERT_EQ(answers().size(), 2u);
    EXPECT_EQ(byteAt(answers()[1], 31), 0);
}

TEST_F(StatusFrameTest, AParameterFrameFillsTheTableAndChangesNoCell) {
    // A supervision tick first: the detail area and thermometer then show the
    // lit frame, and the parameter frame must not move them either.
    send(lit(), kExchangeMs + 500);
    const std::string before = rig.dump("Log");
    StatusFields f{};
    for (int k = 0; k < 32; ++k) {
        f[static_cast<std::size_t>(k)] = 200 + k / 2;
    }
    f[0] = 2;
    f[30] = 123;
    send(f);

    EXPECT_EQ(channels().LeParam[0][0], 2);
    EXPECT_EQ(channels().LeParam[29][0], 214);
    EXPECT_EQ(channels().LeParam[29][1], 0);
    EXPECT_EQ(le0().LeBank, 0);
    EXPECT_EQ(channels().TransferMessage, "Reading the settings on LE1 went well ! ");
    EXPECT_TRUE(rig.form("Log").timer("Timer44")->running());
    EXPECT_EQ(le0().LePhase, 5);
    EXPECT_EQ(answers().size(), 2u) << "a parameter frame is answered too";
    // Only the Ready cell may have moved.
    auto withoutReady = [](std::string dump) {
        const auto at = dump.find("Log.Label30(0)");
        return dump.erase(at, dump.find('\n', at) - at);
    };
    EXPECT_EQ(withoutReady(rig.dump("Log")), withoutReady(before));
}

TEST_F(StatusFrameTest, PhaseSixStartsTheRestCountdownOncePhaseZeroStopsIt) {
    auto f = lit();
    f[1] = 6;
    send(f);
    Timer& rest = *rig.form("Log").timer("Timer36");
    EXPECT_TRUE(rest.running());
    EXPECT_EQ(le0().RestCountdown, 60);
    rig.run(2000);
    EXPECT_EQ(le0().RestCountdown, 58);
    send(f);
    send(f);
    EXPECT_EQ(le0().RestCountdown, 58) << "seen again: not restarted";

    f[1] = 0;
    send(f);
    EXPECT_FALSE(rest.running());
    EXPECT_EQ(le0().RestArmed, 0);
    f[1] = 6;
    send(f);
    EXPECT_EQ(le0().RestCountdown, 60);
    EXPECT_TRUE(rest.running());
}

TEST(StatusFrameCells, AnEngineOutOfPhaseZeroShowsItsStartAndStopCells) {
    LinkFixture f;
    f.rig.click("Log.Label26(1)");  // LE-2 selected: LE-1's cells are hidden
    forms::Form& log = f.rig.form("Log");
    ASSERT_FALSE(log.at("Label27", 0).visible);
    f.send(idle());
    EXPECT_FALSE(log.at("Label27", 0).visible) << "phase 0";
    f.send(LinkFixture::lit());
    EXPECT_TRUE(log.at("Label27", 0).visible);
    EXPECT_TRUE(log.at("Label28", 0).visible);
}

TEST_F(StatusFrameTest, StopReportsAndFanErrorsSetTheStopCommand) {
    struct Case {
        int phase;
        int startStop;
        int error;
        int command;
        std::size_t listed;
    };
    const Case cases[] = {
        {5, 0, 7, 0, 1},  // reported, nothing else
        {5, 0, 4, 2, 1},  // a fan error stops
        {5, 2, 0, 2, 0},  // the FADEC's own stop is adopted
        {0, 2, 0, 0, 0},  // ... but not in phase 0
    };
    for (const auto& c : cases) {
        LinkFixture fixture;
        auto f = lit();
        f[1] = c.phase;
        f[2] = c.startStop;
        f[9] = c.error;
        fixture.send(f);
        fixture.send(f);
        SCOPED_TRACE("error " + std::to_string(c.error) + " stop " + std::to_string(c.startStop));
        EXPECT_EQ(fixture.le0().LeCommand, c.command);
        EXPECT_EQ(fixture.rig.control("Log.List4").items.size(), c.listed) << "listed once";
    }
}

// LE-1 supervised for the SHT alarm and activated, or as a case says.
SoftwareSettings shtSupervision(int supervised = 0, int activated = 1) {
    SoftwareSettings settings;
    settings.ShtSupervisedLe = supervised;
    settings.LeActivated[0] = static_cast<Byte>(activated);
    return settings;
}

TEST(StatusFrameAlarms, TheShtAlarmComparesStrictlyAndLatches) {
    LinkFixture f(installation(shtSupervision()));
    f.rig.click("Log.mnuAlarmPlateau");
    startWithMaxSht(f, 40);
    auto frame = LinkFixture::lit();
    frame[11] = 40;
    f.send(frame);
    EXPECT_TRUE(fadecLines(f).empty()) << "equal to the maximum is no alarm";
    frame[11] = 41;
    f.send(frame);
    f.send(frame);
    ASSERT_EQ(fadecLines(f).size(), 1u);
    EXPECT_EQ(fadecLines(f)[0], "LE1  Alarm SHT (FADEC) ");
    EXPECT_EQ(f.caption("Log.mnuAlarmPlateau"), "SHT (FADEC and PC) *");
    EXPECT_EQ(f.caption("BoiteDialogue.Label2"), "LE1 SHT (FADEC and PC)");
    EXPECT_TRUE(f.rig.form("BoiteDialogue").visible);
    EXPECT_EQ(f.le0().FadecShtLatch, 1);
    EXPECT_NE(f.rig.fileBytes("Histo.txt").find("LE1  Alarm SHT (FADEC) "), std::string::npos);
}

TEST(StatusFrameAlarms, TheShtAlarmNeedsPhaseFiveTheMenuTheEngineAndASensor) {
    struct Case {
        const char* why;
        int phase;
        int menu;
        int supervised;
        int activated;
        int sht;
    };
    // "not activated": LE-1 is deactivated in the settings window once lit.
    const Case cases[] = {
        {"phase 4", 4, 1, 0, 1, 41},    {"menu off", 5, 0, 0, 1, 41},
        {"other LE", 5, 1, 1, 1, 41},   {"not activated", 5, 1, 0, 0, 41},
        {"no sensor", 5, 1, 0, 1, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LinkFixture f(installation(shtSupervision(c.supervised)));
        if (c.menu == 1) {
            f.rig.click("Log.mnuAlarmPlateau");
        }
        startWithMaxSht(f, 40);
        if (c.activated == 0) {
            f.rig.click("Log.mnuParameterVB");
            f.rig.check("ParamLogicielVB.Check1(0)", false);
        }
        auto frame = LinkFixture::lit();
        frame[1] = c.phase;
        frame[11] = c.sht;
        f.send(frame);
        EXPECT_TRUE(fadecLines(f).empty());
        EXPECT_EQ(f.le0().FadecShtLatch, 0);
    }
}

TEST(StatusFramePowerTest, PhaseFiveLoadsTheSetPointOncePerStay) {
    Rig::Options options;
    options.prepare = [](const std::string& folder) {
        textfile::writeLines(folder + "/ConsignePW.ini", {"50", "60", "70", "80", "90", "100"});
    };
    LinkFixture f(options);
    f.send(LinkFixture::lit());
    EXPECT_EQ(f.le0().LePowerSet, 50);
    EXPECT_EQ(f.caption("Log.Label15(0)"), "500 We");
    EXPECT_EQ(f.le0().PowerSetLoaded, 1);
    EXPECT_EQ(f.channels().PowerSetFile[5], 100);

    textfile::writeLines(f.rig.path("ConsignePW.ini"), {"70", "60", "70", "80", "90", "100"});
    f.send(LinkFixture::lit());
    EXPECT_EQ(f.le0().LePowerSet, 50) << "read once per stay in phase 5";
}

// Each engine reads its own line: only an engine whose line is missing or
// damaged keeps the set-point it has, and only it is told, once a stay.
TEST(StatusFramePowerTest, AnUnreadableLineKeepsItsEngineSetPointAndSaysSoOnce) {
    struct Case {
        const char* why;
        std::optional<std::vector<std::string>> lines;  // nullopt: the file removed
        int setPoint;
        bool told;
        int le6File;  // PowerSetFile of LE-6 after the load
    };
    const Case cases[] = {
        {"file removed", std::nullopt, 77, true, 100},
        {"own line damaged", std::vector<std::string>{"7x", "60", "70", "80", "90", "95"}, 77, true,
         95},
        {"short, own line there", std::vector<std::string>{"50", "60", "70"}, 50, false, 100},
        {"another line damaged", std::vector<std::string>{"55", "60", "70", "80", "90", "abc"}, 55,
         false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // LE-1's first stay in phase 5 takes 77 from the file; a stop has the
        // next stay read it again.
        Rig::Options options;
        options.prepare = [](const std::string& folder) {
            textfile::writeLines(folder + "/ConsignePW.ini", {"77", "60", "70", "80", "90", "100"});
        };
        LinkFixture f(options);
        f.send(LinkFixture::lit());
        ASSERT_EQ(f.le0().LePowerSet, 77);
        f.rig.click("Log.Label28(0)");
        if (c.lines) {
            textfile::writeLines(f.rig.path("ConsignePW.ini"), *c.lines);
        } else {
            std::remove(f.rig.path("ConsignePW.ini").c_str());
        }
        const auto boxes = f.rig.dialogs.openBoxes().size();
        f.send(LinkFixture::lit());
        f.send(LinkFixture::lit());
        EXPECT_EQ(f.le0().LePowerSet, c.setPoint);
        EXPECT_EQ(f.caption("Log.Label15(0)"), std::to_string(c.setPoint * 10) + " We");
        EXPECT_EQ(f.channels().PowerSetFile[5], c.le6File);
        EXPECT_EQ(f.rig.dialogs.openBoxes().size(), boxes + (c.told ? 1 : 0));
        EXPECT_EQ(f.rig.fileBytes("Histo.txt").find("LE1  ConsignePW.ini unreadable") !=
                      std::string::npos,
                  c.told);
        // What goes out in phase 5 is the set-point in force.
        ASSERT_FALSE(f.answers().empty());
        EXPECT_EQ(LinkFixture::byteAt(f.answers().back(), 4), c.setPoint);
    }
}

}  // namespace
}  // namespace lec::test
