// The three alarm windows' supervision ticks together (QTH, SHT, LFC), with
// six lit engines, every channel watched, reporting on and the windows
// hidden: what the event thread pays every 100 ms for the alarms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "alarms/alarm_windows.h"
#include "alarms/lfc_alarm_window.h"
#include "alarms/qth_alarm_window.h"
#include "alarms/sht_alarm_window.h"
#include "app/program.h"
#include "bench_program.h"
#include "core/settings_store.h"
#include "forms/user_actions.h"
#include "platform/virtual/memory_surface.h"
#include "platform/virtual/recording_dialogs.h"
#include "platform/virtual/recording_printer.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_scheduler.h"
#include "platform/virtual/virtual_serial.h"

namespace {

namespace fs = std::filesystem;

// Registered twice, with the windows hidden and shown. Only the loop body below is timed: the
// ticks and the reading updates that come before them.
void BM_AlarmTicks(benchmark::State& state) {
    const bool shown = state.range(0) != 0;
    {
        lec::bench::BenchProgram bench("alarms");
        lec::Program& program = *bench.program;
        lec::VirtualScheduler& scheduler = bench.scheduler;
        program.start();
        // Lets the started program run 3.2 s of virtual time before its settings and readings are
        // changed.
        scheduler.advance(3200);
        auto& settings = program.settings().settings();
        settings.QthOption = 1;
        settings.ShtSupervisedLe = 0;
        auto& channels = program.channels();
        // Every engine is activated and given the same readings: phase 5, 230 on VIS, IR, RH and
        // AD13, 100 on LFC and 35 on SHT.
        for (int i = 0; i < lec::kLeCount; ++i) {
            settings.LeActivated[static_cast<std::size_t>(i)] = 1;
            auto& le = channels.le[static_cast<std::size_t>(i)];
            le.LePhase = 5;
            le.LeQthCommand = 1;
            le.LeVis = le.LeIr = le.LeRh = le.LeAd13 = 230;
            le.LeLfc = 100;
            le.LeSht = 35;
        }
        auto& windows = program.alarmWindows();
        windows.loadAll();
        auto& log = *program.forms().find("Log");
        // The three alarm menu entries of the Log form are clicked as a user would click them.
        for (const char* entry : {"mnuAlarmHalogen", "mnuAlarmPlateau", "mnuAlarmLFC"}) {
            lec::forms::userClick(log.at(entry));
        }
        auto& qth = windows.qth().form();
        auto& lfc = windows.lfc().form();
        // Four QTH check boxes (0 to 3) and one LFC box per engine are checked.
        for (int j = 0; j < 4; ++j) {
            lec::forms::userCheck(qth.at("Check1", j), true);
        }
        for (int i = 0; i < lec::kLeCount; ++i) {
            lec::forms::userCheck(lfc.at("Check1", i), true);
        }
        // The readings below keep LFC between 100 and 107, which lies between these two scroll
        // values.
        lec::forms::userSetScroll(lfc.at("VScroll1", 0), 30);
        lec::forms::userSetScroll(lfc.at("VScroll1", 1), 200);
        if (shown) {
            windows.qth().open();
            windows.sht().form().show();
            lfc.show();
        }
        int n = 0;
        for (auto _ : state) {
            // Readings move with every frame; none crosses a limit.
            const auto wobble = static_cast<lec::Byte>(n++ & 7);
            for (auto& le : channels.le) {
                le.LeLfc = static_cast<lec::Byte>(100 + wobble);
                le.LeSht = static_cast<lec::Byte>(30 + wobble);
                le.LeVis = static_cast<lec::Byte>(230 + wobble);
            }
            windows.qth().tick();
            windows.sht().tick();
            windows.lfc().tick();
        }
    }
}
// Arg(0) and Arg(1) make two runs, reported as shown:0 and shown:1.
BENCHMARK(BM_AlarmTicks)->ArgName("shown")->Arg(0)->Arg(1);

}  // namespace
