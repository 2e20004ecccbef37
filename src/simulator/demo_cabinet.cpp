/*
 * Builds the six demo FADECs and turns script words after "sim" into actions on them. The
 * constructor gives each engine a device port on its hub line and a FadecModel with its own
 * config. simAction checks the FADEC number, then handles field, release and silent itself and
 * passes any other action to faultAction, which uses the fault_commands parser.
 */
#include "simulator/demo_cabinet.h"

#include <charconv>
#include <stdexcept>
#include <variant>

#include "simulator/fault_commands.h"

namespace lec::sim {

namespace {

std::optional<int> integer(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Only a whole word of digits, optionally led by '-', that fits in an int passes; "12x", "+3",
    // "" or an overflowing number give nullopt.
    if (ec != std::errc() || ptr != end || word.empty()) {
        return std::nullopt;
    }
    return value;
}

// A status field number 0..31, or why not.
std::optional<std::string> fieldError(const std::optional<int>& field) {
    if (!field || *field < 0 || *field >= kStatusFields) {
        return "sim: field number must be 0..31";
    }
    return std::nullopt;
}

}  // namespace

FadecConfig demoFadecConfig(int n, const DemoCabinet::Options& options) {
    FadecConfig config;
    config.name = "FADEC" + std::to_string(n);
    // With the default seed 1, FADEC 3 gets seed 3.
    config.seed = options.seed + static_cast<std::uint32_t>(n - 1);
    config.eager = options.eager;
    const std::int64_t k = n - 1;
    // Worked in 64 bits: FADEC 2 (k = 1) gets 67487, 26693 and 71131 minutes.
    config.counterMinutes = {62070 + 5417 * k, 24960 + 1733 * k, 65010 + 6121 * k};
    return config;
}

DemoCabinet::DemoCabinet(Scheduler& scheduler, VirtualSerialHub& hub)
    : DemoCabinet(scheduler, hub, Options{}) {
}

DemoCabinet::DemoCabinet(Scheduler& scheduler, VirtualSerialHub& hub, Options options) {
    for (int n = 1; n <= kFadecs; ++n) {
        // The line's device end is connected before the port is built on it.
        VirtualSerialLine& line = hub.line(n);
        line.connectDevice();
        Engine& e = engines_[static_cast<std::size_t>(n - 1)];
        e.port = std::make_unique<DeviceFadecPort>(line.device());
        // The model keeps a reference to the port; Engine declares port first, so the model is
        // destroyed before the port it uses.
        e.model = std::make_unique<FadecModel>(scheduler, *e.port, demoFadecConfig(n, options));
    }
}

DemoCabinet::~DemoCabinet() = default;

FadecModel& DemoCabinet::fadec(int n) {
    if (n < 1 || n > kFadecs) {
        throw std::out_of_range("no demo FADEC " + std::to_string(n));
    }
    return *engines_[static_cast<std::size_t>(n - 1)].model;
}

std::optional<std::string> DemoCabinet::simAction(const std::vector<std::string>& words) {
    if (words.size() < 2) {
        return "sim needs a FADEC number and an action";
    }
    const std::optional<int> n = integer(words[0]);
    if (!n || *n < 1 || *n > kFadecs) {
        return "sim: FADEC number must be 1..6";
    }
    // Cannot throw here: n was checked against 1..kFadecs just above.
    FadecModel& model = fadec(*n);
    const std::string& action = words[1];

    if (action == "field") {
        if (words.size() != 4) {
            return "sim N field K VALUE: needs a field and a value";
        }
        const std::optional<int> field = integer(words[2]);
        // Checks both that the word parsed and that it lies in 0..31.
        if (auto error = fieldError(field)) {
            return error;
        }
        const std::optional<int> value = integer(words[3]);
        if (!value) {
            return "sim: value must be a whole number";
        }
        model.force(*field, *value);
        return std::nullopt;
    }
    if (action == "release") {
        if (words.size() != 3) {
            return "sim N release K: needs a field";
        }
        const std::optional<int> field = integer(words[2]);
        if (auto error = fieldError(field)) {
            return error;
        }
        model.release(*field);
        return std::nullopt;
    }
    if (action == "silent" && (words.size() != 3 || (words[2] != "on" && words[2] != "off"))) {
        if (words.size() != 3 || (words[2] != "0" && words[2] != "1")) {
            return "sim N silent: needs 0 or 1";
        }
        model.setSilent(words[2] == "1");
        return std::nullopt;
    }
    return faultAction(words);
}

// The faults fadec-sim takes on its standard input, in the same words; the
// FADECs here have no device to pull out.
std::optional<std::string> DemoCabinet::faultAction(const std::vector<std::string>& words) {
    // The demo engines live on in-memory lines, so plug and unplug are refused before parsing.
    if (words[1] == "plug" || words[1] == "unplug") {
        return "sim: the demo FADECs cannot be unplugged";
    }
    // All the words, the FADEC number included, are joined with spaces, as fadec-sim reads a line
    // from its standard input.
    std::string line;
    for (const std::string& word : words) {
        line += word + " ";
    }
    const auto parsed = fault_commands::parse(line, kFadecs);
    // The parser checks the engine number against kFadecs, so the fadec() call here does not
    // throw.
    if (const auto* command = std::get_if<fault_commands::Command>(&parsed)) {
        fault_commands::apply(*command, fadec(command->engine));
        return std::nullopt;
    }
    if (const auto* reason = std::get_if<std::string>(&parsed)) {
        return "sim: " + *reason;
    }
    // Reached only if the parse result holds neither a command nor a reason.
    return std::string("sim needs a FADEC number and an action");
}

}  // namespace lec::sim
