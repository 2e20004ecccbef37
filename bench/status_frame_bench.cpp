// The handling of one status frame on the whole program: fields, derived
// values, the row of the LE table, the alarm checks and the send timer. Six
// engines at five frames a second each must leave the event thread idle.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/frame_route.h"
#include "app/program.h"
#include "bench_program.h"
#include "core/frame_codec.h"
#include "platform/virtual/memory_surface.h"
#include "platform/virtual/recording_dialogs.h"
#include "platform/virtual/recording_printer.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_scheduler.h"
#include "platform/virtual/virtual_serial.h"

namespace {

namespace fs = std::filesystem;

lec::StatusFields litFrame(int lpc) {
    lec::StatusFields f{};
    f[1] = 5;
    f[5] = 9;
    f[10] = 45;
    f[11] = 31;
    f[12] = lpc;
    f[13] = 80;
    f[15] = 30;
    f[16] = 40;
    f[17] = 50;
    f[18] = 60;
    f[26] = 17;
    f[30] = 123;
    return f;
}

void BM_StatusFrameFields(benchmark::State& state) {
    const std::string frame = lec::formatStatusFrame(litFrame(100));
    for (auto _ : state) {
        benchmark::DoNotOptimize(lec::parseStatusFrame(frame));
    }
}
BENCHMARK(BM_StatusFrameFields);

void BM_StatusFrameHandled(benchmark::State& state) {
    {
        lec::bench::BenchProgram bench("status");
        lec::Program& program = *bench.program;
        lec::VirtualScheduler& scheduler = bench.scheduler;
        program.start();
        scheduler.advance(3200);
        program.settings().settings().CoefficientView = 1;
        program.channels().le[0].PowerSetLoaded = 1;
        // Two frames in turn, so every cell really changes.
        const std::string frames[2] = {lec::formatStatusFrame(litFrame(100)),
                                       lec::formatStatusFrame(litFrame(101))};
        int n = 0;
        for (auto _ : state) {
            program.frameRoute().statusFrame(0, frames[n++ & 1]);
        }
    }
}
BENCHMARK(BM_StatusFrameHandled);

}  // namespace
