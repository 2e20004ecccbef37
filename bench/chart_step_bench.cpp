// One step of a trend chart, the heaviest kind: a lit engine (both reference
// levels redrawn with their values), every trace due (SHT and motor on),
// values moving at each step, scrolling on. On the memory surface of the
// tests and on the Qt surface the program draws on.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QGuiApplication>

#include <filesystem>
#include <memory>
#include <string>

#include "app/program.h"
#include "bench_program.h"
#include "core/settings_store.h"
#include "platform/qt/qt_surface.h"
#include "platform/virtual/memory_surface.h"
#include "platform/virtual/recording_dialogs.h"
#include "platform/virtual/recording_printer.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_scheduler.h"
#include "platform/virtual/virtual_serial.h"
#include "records/trend_charts.h"

namespace {

namespace fs = std::filesystem;

// Fonts need a GUI application; off screen unless told otherwise.
void ensureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "lec_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

void BM_ChartStep(benchmark::State& state) {
    const bool qt = state.range(0) != 0;
    std::unique_ptr<lec::SurfaceFactory> surfaces;
    if (qt) {
        ensureGuiApplication();
        surfaces = std::make_unique<lec::QtSurfaceFactory>();
    } else {
        surfaces = std::make_unique<lec::MemorySurfaceFactory>();
    }
    {
        lec::bench::BenchProgram bench("charts", surfaces.get());
        lec::Program& program = *bench.program;
        lec::VirtualScheduler& scheduler = bench.scheduler;
        program.start();
        scheduler.advance(3200);
        auto& settings = program.settings().settings();
        settings.HideSht = 1;
        settings.MotorRpmControl = 1;
        auto& le = program.channels().le[0];
        le.LePhase = 5;
        le.LeGraphRef27 = 25;
        le.LeGraphRef29 = 40;
        le.LeGraphColumn = 6;
        auto& charts = program.trendCharts();
        charts.LeGraphPhaseSeen[0] = 5;
        unsigned n = 0;
        for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
            const auto v = static_cast<lec::Byte>(100 + (n++ * 37U) % 50);
            le.LeLpc = le.LeLfc = le.LeVis = le.LeIr = le.LeRh = v;
            le.LeMat = le.LeSht = static_cast<lec::Byte>(v / 3);
            le.LeMotorDa = v;
            charts.step(0);
        }
    }
}
BENCHMARK(BM_ChartStep)->Arg(0)->Arg(1)->ArgName("qt");

}  // namespace
