#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/program.h"
#include "platform/virtual/memory_surface.h"
#include "platform/virtual/recording_dialogs.h"
#include "platform/virtual/recording_printer.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_scheduler.h"
#include "platform/virtual/virtual_serial.h"

namespace lec::bench {

// A scratch folder of this process, removed with everything in it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("lec-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The whole program on the virtual platform, in a scratch folder of its own,
// drawing on `surfaces` (memory surfaces when none is given). Not started.
class BenchProgram {
public:
    explicit BenchProgram(const std::string& name, SurfaceFactory* surfaces = nullptr)
        : folder(name),
          clock(scheduler, DateTime{2026, 12, 11, 9, 30, 0}),
          serial(scheduler),
          platform{scheduler,
                   clock,
                   dialogs,
                   printer,
                   surfaces != nullptr ? *surfaces : memorySurfaces,
                   serial,
                   folder.path().string(),
                   folder.file("system")} {
        platform.quit = [](int) {};
        program = std::make_unique<Program>(platform);
    }

    ScratchFolder folder;  // first in, last out: the program's files go with it
    VirtualScheduler scheduler;
    VirtualClock clock;
    RecordingDialogs dialogs;
    RecordingPrinter printer;
    MemorySurfaceFactory memorySurfaces;
    VirtualSerialHub serial;
    Platform platform;
    std::unique_ptr<Program> program;
};

}  // namespace lec::bench
