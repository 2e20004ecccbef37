// The data logger's writing pass with six lit engines and every sensor: six
// records, each appended, flushed and synced to the disk on the event thread,
// once a minute at most.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/program.h"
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
    const fs::path folder =
        fs::temp_directory_path() / ("lec-bench-logger-" + std::to_string(::getpid()));
    fs::create_directories(folder / "Datalogger");
    {
        lec::VirtualScheduler scheduler;
        lec::VirtualClock clock(scheduler, lec::DateTime{2026, 12, 11, 9, 30, 0});
        lec::RecordingDialogs dialogs;
        lec::RecordingPrinter printer;
        lec::MemorySurfaceFactory surfaces;
        lec::VirtualSerialHub serial(scheduler);
        lec::Platform platform{scheduler, clock,  dialogs,         printer,
                               surfaces,  serial, folder.string(), (folder / "system").string()};
        platform.quit = [](int) {};
        lec::Program program(platform);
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
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_DataloggerPassSixLitEngines)->Unit(benchmark::kMillisecond);

}  // namespace
