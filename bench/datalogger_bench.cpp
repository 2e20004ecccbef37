// The data logger's writing pass with six lit engines and every sensor: six
// records, each appended, flushed and synced to the disk on the event thread,
// once a minute at most.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/program.h"
#include "bench_program.h"
#include "core/protocol.h"
#include "platform/virtual/memory_surface.h"
#include "platform/virtual/recording_dialogs.h"
#include "platform/virtual/recording_printer.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_scheduler.h"
#include "platform/virtual/virtual_serial.h"
#include "records/datalogger.h"

namespace {

namespace fs = std::filesystem;

void BM_DataloggerPassSixLitEngines(benchmark::State& state) {
    {
        lec::bench::BenchProgram bench("logger");
        lec::Program& program = *bench.program;
        lec::VirtualScheduler& scheduler = bench.scheduler;
        const fs::path folder = bench.folder.path();
        fs::create_directories(folder / "Datalogger");
        program.start();
        scheduler.advance(200);
        // Lit engines without FADECs: the pass reads only the tables.
        for (int le = 0; le < lec::kLeCount; ++le) {
            program.settings().settings().LeActivated[lec::at(le)] = 1;
            program.channels().le[lec::at(le)].LePhase = lec::kPhaseLit;
        }
        lec::DataLogger& logger = program.dataLogger();
        lec::DataLogChoices& choices = logger.choices();
        choices.LogFileType = 1;
        choices.LogSensorSelected.fill(0);
        for (int k = 0; k < lec::datalogger::kSensors; ++k) {
            choices.LogSensorSelected[lec::at(k)] = 1;
        }
        logger.chooseInterval(0);
        logger.setFilePath((folder / "Datalogger" / "run1.csv").string());
        logger.start();
        logger.pass();  // the header blocks
        for (auto _ : state) {
            logger.pass();
        }
        state.counters["records"] = static_cast<double>(lec::kLeCount);
    }
}
BENCHMARK(BM_DataloggerPassSixLitEngines)->Unit(benchmark::kMillisecond);

}  // namespace
