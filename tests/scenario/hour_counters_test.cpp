#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/software_settings.h"
#include "maintenance/hour_counters_window.h"
#include "platform/text_file.h"
#include "scenario/engine_fixture.h"
#include "scenario/link_fixture.h"
#include "simulator/fadec_model.h"

namespace lec::test {
namespace {

constexpr Colour kCodeRight = Colour::rgb(0, 255, 0);
constexpr Colour kOrange = Colour::rgb(255, 192, 128);

Rig::Options activated(const std::vector<int>& engines) {
    SoftwareSettings settings;
    for (int n : engines) {
        settings.LeActivated[at(n - 1)] = 1;
    }
    return withSettings(settings);
}

std::string value(int n, int item) {
    return std::string("Usures.") + HourCountersWindow::kValueLabels[n - 1] + "(" +
           std::to_string(item) + ")";
}

// The FADEC's idle frame: phase 0, ready for an answer.
StatusFields idle() {
    StatusFields f{};
    f[30] = 123;
    return f;
}

// With a FADEC end of our own on LE-1: the request goes out in every answer
// until the counter frame comes, which the window shows and which ends it.
TEST(HourCounters, ReadAsksUntilTheCounterFrameAndShowsBitsAndHours) {
    LinkFixture f(activated({1}));
    f.send(idle());
    f.rig.run(2100);  // the port test keeps an answering port
    f.rig.click("Log.mnuArdwUptime");
    f.rig.run(HourCountersWindow::kRefreshMs);
    EXPECT_EQ(f.caption(value(1, 0)), "00000000");
    f.received.clear();

    f.rig.click("Usures.ReadCDM(0)");
    f.send(idle());
    f.send(idle());
    auto answers = f.answers();
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) {
        EXPECT_EQ(LinkFixture::byteAt(answer, 12), 5);
        EXPECT_EQ(LinkFixture::byteAt(answer, 31), 4);
    }

    StatusFields counters = idle();
    counters[31] = 5;
    const int bytes[9] = {150, 2, 1, 59, 0, 0, 239, 255, 255};
    for (int k = 0; k < 9; ++k) {
        counters[at(13 + k)] = bytes[k];
    }
    f.send(counters);
    const std::vector<std::string> shown = {"10010110", "00000010", "00000001", "1034",
                                            "00111011", "00000000", "00000000", "0",
                                            "11101111", "11111111", "11111111", "262143"};
    for (int item = 0; item < 12; ++item) {
        EXPECT_EQ(f.caption(value(1, item)), shown[at(item)]) << "item " << item;
    }
    EXPECT_EQ(f.rig.control(value(1, 3)).fore, HourCountersWindow::kHours);
    EXPECT_NE(f.rig.control(value(1, 2)).fore, HourCountersWindow::kHours);
    // The answer to the counter frame no longer asks; the code stays.
    answers = f.answers();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(LinkFixture::byteAt(answers[2], 31), 0);
    EXPECT_EQ(LinkFixture::byteAt(answers[2], 12), 5);
    // Its readings are not measurements.
    EXPECT_EQ(f.le0().LeLfc, 0);
}

// LE-1 and LE-2 on the demo cabinet, the window open with codes of its own.
struct ResetCabinet {
    EngineFixture f{{1, 2}, activated({1, 2})};
    ResetCabinet() {
        EXPECT_TRUE(textfile::writeLines(f.rig.platform.systemFolder + "/SWord.inx",
                                         {"Lamp7", "Halo9", "Magn3"}));
        f.rig.click("Log.mnuArdwUptime");
        f.rig.check("Usures.Check1", true);
        f.run(HourCountersWindow::kRefreshMs);
    }
    void type(int counter, const std::string& code) {
        f.rig.set("Usures.Text1(" + std::to_string(counter) + ")", code);
        f.run(HourCountersWindow::kRefreshMs);
    }
    forms::Control& resetButton(int counter) {
        return f.control("Usures.Activation(" + std::to_string(counter) + ")");
    }
    // Frames to FADEC n that asked for request `code`.
    int requests(int n, int code) {
        int count = 0;
        for (const auto& frame : f.framesTo(n)) {
            count += frame[31] == 4 && frame[12] == code ? 1 : 0;
        }
        return count;
    }
};

TEST(HourCounters, TheCodeInAnotherLetterCaseResetsTheCounterOnEverySelectedEngine) {
    ResetCabinet c;
    c.type(0, "lAMP7");
    EXPECT_EQ(c.resetButton(0).back, kCodeRight);
    EXPECT_EQ(c.resetButton(1).back, colours::kButtonFace);
    c.f.rig.click("Usures.BoutonErase(0)");
    c.f.rig.click("Usures.BoutonErase(1)");
    EXPECT_EQ(c.f.control("Usures.BoutonErase(1)").back, kOrange);

    c.f.rig.click("Usures.Activation(0)");
    EXPECT_EQ(c.resetButton(0).back, kOrange);
    c.f.run(1000);
    for (int n : {1, 2}) {
        EXPECT_GT(c.requests(n, 2), 0) << "LE" << n;
        EXPECT_EQ(c.f.fadec(n).counterMinutes(sim::HourCounter::SLamp), 0) << "LE" << n;
        EXPECT_GT(c.f.fadec(n).counterMinutes(sim::HourCounter::HLamp), 0) << "LE" << n;
        // The FADEC's answer shows in the table.
        EXPECT_EQ(c.f.control(value(n, 3)).caption, "0") << "LE" << n;
        EXPECT_EQ(c.f.le(n).LeMode, 0) << "LE" << n;
    }
    EXPECT_EQ(c.resetButton(0).back, kOrange) << "held for 2 s";
    c.f.run(1200);
    EXPECT_EQ(c.resetButton(0).back, kCodeRight);
}

TEST(HourCounters, NoEngineSelectedOrAWrongCodeSendsNothing) {
    ResetCabinet c;
    c.type(1, "Halo9");
    c.type(2, "Magn4");
    c.f.rig.click("Usures.Activation(1)");  // right code, no engine
    c.f.rig.click("Usures.BoutonErase(0)");
    c.f.rig.click("Usures.Activation(2)");  // wrong code, LE-1 selected
    c.f.run(1000);
    EXPECT_EQ(c.resetButton(1).back, kCodeRight);
    EXPECT_EQ(c.resetButton(2).back, colours::kButtonFace);
    for (int code : {3, 4}) {
        EXPECT_EQ(c.requests(1, code) + c.requests(2, code), 0) << "request " << code;
    }

    // Unticking "Activated" empties the codes and drops the selection.
    c.f.rig.check("Usures.Check1", false);
    c.f.run(HourCountersWindow::kRefreshMs);
    EXPECT_EQ(c.f.control("Usures.Text1(1)").text, "");
    EXPECT_FALSE(c.f.control("Usures.Text1(1)").enabled);
    EXPECT_EQ(c.f.control("Usures.BoutonErase(0)").back, colours::kButtonFace);
    EXPECT_FALSE(c.f.control("Usures.BoutonErase(0)").visible);
}

TEST(HourCounters, ReadNeedsASynchronisedLinkAndTheResetSectionOff) {
    EngineFixture f{{1, 2}, activated({1, 2, 3})};
    f.fadec(2).setUnsynchronised(true);
    f.run(500);
    f.rig.click("Log.mnuArdwUptime");
    f.run(HourCountersWindow::kRefreshMs);
    EXPECT_TRUE(f.control("Usures.ReadCDM(0)").enabled);
    EXPECT_FALSE(f.control("Usures.ReadCDM(1)").enabled);
    EXPECT_FALSE(f.control("Usures.ReadCDM(2)").enabled) << "no port";
    EXPECT_FALSE(f.control("Usures.ReadCDM(3)").visible) << "not activated";
    EXPECT_FALSE(f.control("Usures.LabelLe(3)").visible);

    f.rig.check("Usures.Check1", true);
    f.run(HourCountersWindow::kRefreshMs);
    EXPECT_FALSE(f.control("Usures.ReadCDM(0)").enabled);
    EXPECT_TRUE(f.control("Usures.BoutonErase(2)").visible);
    EXPECT_FALSE(f.control("Usures.BoutonErase(3)").visible);
}

// A counter frame for a closed window creates it unseen; the next opening
// shows what came, and a window closed and opened again starts afresh.
TEST(HourCounters, ACounterFrameWhileClosedIsShownAtTheNextOpening) {
    EngineFixture f{{1}, activated({1})};
    f.rig.click("Log.mnuArdwUptime");
    f.run(HourCountersWindow::kRefreshMs);
    f.rig.click("Usures.ReadCDM(0)");
    f.rig.close("Usures");
    ASSERT_TRUE(f.runUntil([&] { return f.le(1).LeMode == 0; }, 2000));
    EXPECT_FALSE(f.rig.form("Usures").visible);

    f.rig.click("Log.mnuArdwUptime");
    EXPECT_EQ(f.control(value(1, 0)).caption, "10010110");
    EXPECT_EQ(f.control(value(1, 3)).caption, "1034");

    f.rig.close("Usures");
    f.rig.click("Log.mnuArdwUptime");
    EXPECT_EQ(f.control(value(1, 3)).caption, "00000000");
}

}  // namespace
}  // namespace lec::test
