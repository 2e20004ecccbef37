#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "simulator/fadec_model.h"

// Faults switched on and off while simulated FADECs run, one command a line:
//
//   <engine> silent on|off               sends nothing
//   <engine> unsync on|off               field 30 carries 0: never answered
//   <engine> garble <field> [<text>] on  field carries <text> (default ?#x!*)
//   <engine> garble <field> off
//   <engine> force <field> <value> on    field carries <value> in every frame
//   <engine> force <field> off
//   <engine> error <code> on             FADEC error code in slot 9
//   <engine> error off
//   <engine> split <first> <pause-ms> on each frame in two pieces
//   <engine> split off
//   <engine> drop <count> [<at>] on      the next frame only loses characters
//   <engine> drop off
//   <engine> insert <text> [<at>] on     the next frame only gets characters
//   <engine> insert off
//   <engine> clear                       every fault off
//   <engine> unplug | plug               the device pulled out, plugged back
//
// An "off" may repeat the arguments of its "on", so a line is switched off by
// changing its last word. Words are separated by blanks; a line with nothing
// but blanks is no command.
namespace lec::sim::fault_commands {

enum class Fault { Silent, Unsync, Garble, Force, Error, Split, Drop, Insert, Clear, Unplug, Plug };

struct Command {
    int engine = 0;
    Fault fault = Fault::Clear;
    bool on = false;
    int field = 0;     // garble, force
    int value = 0;     // force: the value; error: the code; split: the first piece; drop: the count
    int extra = 0;     // split: the pause in ms; drop, insert: the position
    std::string text;  // garble, insert

    bool operator==(const Command&) const = default;
};

// Nothing to do (a blank or comment line), a command, or why the line is not one.
struct Empty {
    bool operator==(const Empty&) const = default;
};
using Parsed = std::variant<Empty, Command, std::string>;

// `engines` is the highest engine number that exists.
Parsed parse(std::string_view line, int engines);

// The command-line form of a fault switched on at start: the words of a line
// joined by ':' and without the final "on" (`2:silent`, `1:force:27:300`).
// Plugging and "off" make no sense there and are refused.
Parsed parseOption(std::string_view option, int engines);

// Applies a fault command to its engine's model; Unplug and Plug concern the
// port, not the board, and change nothing here.
void apply(const Command& command, FadecModel& model);

}  // namespace lec::sim::fault_commands
