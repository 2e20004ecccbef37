// fadec-sim reads fault commands from whoever writes to its standard input:
// whatever the lines, each is a command, nothing, or a reason, and applying
// the commands leaves a board that goes on sending frames.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/virtual/virtual_scheduler.h"
#include "simulator/fadec_model.h"
#include "simulator/fault_commands.h"

namespace {

using namespace lec::sim;

struct NullPort : FadecPort {
    void write(std::string_view) override {}
    void setReceiver(std::function<void(std::string_view)>) override {}
};

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    lec::VirtualScheduler scheduler;
    NullPort port;
    FadecModel model(scheduler, port);
    std::string_view rest = input;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        for (const auto& parsed :
             {fault_commands::parse(line, 6), fault_commands::parseOption(line, 6)}) {
            if (const auto* reason = std::get_if<std::string>(&parsed)) {
                check(!reason->empty());
            } else if (const auto* command = std::get_if<fault_commands::Command>(&parsed)) {
                check(command->engine >= 1 && command->engine <= 6);
                fault_commands::apply(*command, model);
            }
        }
        scheduler.advance(250);
    }
    model.clearFaults();
    const auto sent = model.statusFramesSent();
    scheduler.advance(FadecModel::kFrameIntervalMs);
    check(model.statusFramesSent() > sent);
    return 0;
}
