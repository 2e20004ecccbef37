/*
 * Turns a fault line, typed on standard input or given as a start option, into a Command, and
 * applies a Command to one FadecModel. split cuts the line into words; parseWords checks the
 * engine number, finds the fault's row in kGrammar and reads the remaining words in the order that
 * row lists. parseOption rewrites ENGINE:FAULT:ARGS into the same words and appends "on" for
 * switched faults, so both paths share parseWords. apply maps a Command onto the model's fault
 * setters; plug and unplug change nothing on the model here.
 */
#include "simulator/fault_commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "core/frame_codec.h"

namespace lec::sim::fault_commands {

namespace {

using Words = std::vector<std::string_view>;

// Blanks, tabs, CR and LF all separate words; a line of only blanks, or an empty one, yields no
// words.
Words split(std::string_view line) {
    Words words;
    constexpr std::string_view kBlanks = " \t\r\n";
    for (;;) {
        const auto begin = line.find_first_not_of(kBlanks);
        if (begin == std::string_view::npos) {
            return words;
        }
        line.remove_prefix(begin);
        // When no blank follows, find_first_of gives npos and the min turns it into the line's
        // length, so the last word runs to the end.
        const auto end = std::min(line.find_first_of(kBlanks), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
}

// The whole word must be a decimal int: "12x" stops early, and a value outside int's range sets an
// error code, so both give nullopt.
std::optional<int> number(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (word.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

struct Grammar {
    std::string_view name;
    Fault fault;
    bool switched;             // ends with on|off
    std::string_view onArgs;   // what follows the name in an "on" line
    std::size_t onMin, onMax;  // how many arguments an "on" line takes
    // Lets "garble 3 off" and "force 3 off" name the field they release without repeating the text
    // or value.
    std::size_t offKeys;       // how many of them an "off" line needs
};

// Arguments, in the order they are written: F field, V value, X extra, T text.
constexpr std::array kGrammar{
    Grammar{"silent", Fault::Silent, true, "", 0, 0, 0},
    Grammar{"unsync", Fault::Unsync, true, "", 0, 0, 0},
    Grammar{"garble", Fault::Garble, true, "FT", 1, 2, 1},
    Grammar{"force", Fault::Force, true, "FV", 2, 2, 1},
    Grammar{"error", Fault::Error, true, "V", 1, 1, 0},
    Grammar{"split", Fault::Split, true, "VX", 2, 2, 0},
    Grammar{"drop", Fault::Drop, true, "VX", 1, 2, 0},
    Grammar{"insert", Fault::Insert, true, "TX", 1, 2, 0},
    Grammar{"clear", Fault::Clear, false, "", 0, 0, 0},
    Grammar{"unplug", Fault::Unplug, false, "", 0, 0, 0},
    Grammar{"plug", Fault::Plug, false, "", 0, 0, 0},
};

// Optional arguments are those past onMin, so the garble row ("FT", 1, 2) reads "garble FIELD
// [TEXT] on|off" and the split row ("VX", 2, 2) reads "split FIRST PAUSE-MS on|off".
std::string usageOf(const Grammar& g) {
    std::string usage = std::string(g.name);
    for (std::size_t i = 0; i < g.onArgs.size(); ++i) {
        const bool optional = i >= g.onMin;
        std::string arg;
        switch (g.onArgs[i]) {
            case 'F':
                arg = "FIELD";
                break;
            case 'V':
                arg = g.fault == Fault::Force   ? "VALUE"
                      : g.fault == Fault::Error ? "CODE"
                      : g.fault == Fault::Split ? "FIRST"
                                                : "COUNT";
                break;
            case 'X':
                arg = g.fault == Fault::Split ? "PAUSE-MS" : "AT";
                break;
            default:
                arg = "TEXT";
                break;
        }
        usage += optional ? " [" + arg + "]" : " " + arg;
    }
    return usage + (g.switched ? " on|off" : "");
}

// Reads one argument into the command, or says why it cannot.
std::optional<std::string> take(char kind, std::string_view word, Command& c) {
    // Any word is taken as text, even one that reads as a number.
    if (kind == 'T') {
        c.text = std::string(word);
        return std::nullopt;
    }
    const auto n = number(word);
    if (!n) {
        return "'" + std::string(word) + "' is not a whole number";
    }
    switch (kind) {
        case 'F':
            if (*n < 0 || *n >= kStatusFields) {
                return "field must be 0.." + std::to_string(kStatusFields - 1);
            }
            c.field = *n;
            return std::nullopt;
        case 'V':
            // Force takes any value; an error code may be 0 or more; the split, drop and insert
            // counts must be at least 1.
            if (c.fault != Fault::Force && *n < (c.fault == Fault::Error ? 0 : 1)) {
                return c.fault == Fault::Error ? "code must not be negative"
                                               : "count must be 1 or more";
            }
            c.value = *n;
            return std::nullopt;
        default:
            // The X argument is a pause for split and a position for drop and insert; neither may
            // be negative.
            if (*n < 0) {
                return c.fault == Fault::Split ? "pause must not be negative"
                                               : "position must not be negative";
            }
            c.extra = *n;
            return std::nullopt;
    }
}

Parsed parseWords(const Words& words, int engines) {
    if (words.empty()) {
        return Empty{};
    }
    const auto engine = number(words[0]);
    if (!engine || *engine < 1 || *engine > engines) {
        return "engine must be 1.." + std::to_string(engines);
    }
    if (words.size() < 2) {
        return std::string("a fault must follow the engine");
    }
    const auto* g = std::find_if(kGrammar.begin(), kGrammar.end(),
                                 [&](const Grammar& e) { return e.name == words[1]; });
    if (g == kGrammar.end()) {
        return "unknown fault '" + std::string(words[1]) + "'";
    }
    Command c;
    c.engine = *engine;
    c.fault = g->fault;
    // Words after the engine and the fault name; the trailing on|off is taken off below.
    std::size_t argCount = words.size() - 2;
    if (g->switched) {
        const std::string_view last = words.back();
        // A switched fault needs at least one word after its name, and that last word must be on
        // or off: "1 silent" alone gets the usage text.
        if (words.size() < 3 || (last != "on" && last != "off")) {
            return "usage: ENGINE " + usageOf(*g);
        }
        c.on = last == "on";
        --argCount;
    }
    // An off line may give exactly the key arguments or the full on form: "1 force 3 off" (1 =
    // offKeys) and "1 force 3 7 off" both fit, while "1 force off" (0 arguments) does not.
    const bool fits = c.on || !g->switched ? argCount >= g->onMin && argCount <= g->onMax
                                           : argCount == g->offKeys ||
                                                 (argCount >= g->onMin && argCount <= g->onMax);
    if (!fits) {
        return "usage: ENGINE " + usageOf(*g);
    }
    // Every row's onMax equals its onArgs length, so each accepted argument has a kind to read it.
    for (std::size_t i = 0; i < argCount; ++i) {
        if (auto error = take(g->onArgs[i], words[i + 2], c)) {
            return std::string(g->name) + ": " + *error;
        }
    }
    if (!c.on) {
        // An "off" keeps only what names the fault.
        const Command key{c.engine, c.fault, false, c.field};
        return key;
    }
    return c;
}

}  // namespace

// A blank line parses to Empty rather than to an error.
Parsed parse(std::string_view line, int engines) {
    return parseWords(split(line), engines);
}

Parsed parseOption(std::string_view option, int engines) {
    std::string line(option);
    // Colons become blanks, so "2:force:3:99" gives the words 2, force, 3, 99, then "on" is
    // appended below.
    std::replace(line.begin(), line.end(), ':', ' ');
    Words words = split(line);
    if (words.empty()) {
        return std::string("a fault needs ENGINE:FAULT");
    }
    if (words.size() >= 2 && (words[1] == "plug" || words[1] == "unplug")) {
        return std::string("plug and unplug are only for standard input");
    }
    const std::string_view last = words.back();
    if (last == "on" || last == "off") {
        return std::string("a fault given at start is on: leave out on|off");
    }
    // With fewer than two words no row matches and nothing is appended; parseWords then reports
    // the missing fault.
    const auto* g = std::find_if(kGrammar.begin(), kGrammar.end(), [&](const Grammar& e) {
        return words.size() >= 2 && e.name == words[1];
    });
    if (g != kGrammar.end() && g->switched) {
        words.emplace_back("on");
    }
    return parseWords(words, engines);
}

void apply(const Command& c, FadecModel& model) {
    switch (c.fault) {
        case Fault::Silent:
            model.setSilent(c.on);
            break;
        case Fault::Unsync:
            model.setUnsynchronised(c.on);
            break;
        case Fault::Garble:
            // Off releases the field whatever text the line carried.
            if (!c.on) {
                model.ungarble(c.field);
            } else if (c.text.empty()) {
                model.garble(c.field);
            } else {
                model.garble(c.field, c.text);
            }
            break;
        case Fault::Force:
            if (c.on) {
                model.force(c.field, c.value);
            } else {
                model.release(c.field);
            }
            break;
        case Fault::Error:
            // Off writes 0, which the model reports as no error.
            model.setErrorCode(c.on ? c.value : 0);
            break;
        case Fault::Split:
            // Off passes 0 as the first piece, which ends splitting.
            model.splitFrames(c.on ? c.value : 0, c.on ? c.extra : 0);
            break;
        case Fault::Drop:
            model.dropCharacters(c.on ? c.value : 0, c.extra);
            break;
        case Fault::Insert:
            model.insertCharacters(c.on ? c.text : std::string(), c.extra);
            break;
        case Fault::Clear:
            model.clearFaults();
            break;
        case Fault::Unplug:
        // These two reach apply but leave the model untouched.
        case Fault::Plug:
            break;
    }
}

}  // namespace lec::sim::fault_commands
