#pragma once

#include "operation/parameter_read.h"

#include <string>

#include "core/channels.h"
#include "core/context.h"
#include "core/le_table.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

class FadecParamWindow;

// One line of an engine's parameter list: the parameter number (32 + `row`)
// as two digits, three blanks, the value right-aligned in three characters.
// Its last two characters read back as the value modulo 100, which is what a
// start keeps of the SHT limit and the ignition timings.
std::string leSettingsLine(int row, Byte value);

// The Read LE Settings window `ValeurDesParam`: the parameter tables `LeParam`
// of the activated engines side by side, as last written to or read from
// each FADEC, and a read button per engine. It exists from its menu entry
// until it is closed; every start closes it.
class LeSettingsWindow : public TableView {
public:
    static constexpr int kRefreshMs = 1200;  // Timer1
    static constexpr int kLayoutMs = 300;    // Timer3

    LeSettingsWindow(Context& context, ParameterRead& reads, FadecParamWindow& paramWindow);
    ~LeSettingsWindow() override;
    LeSettingsWindow(const LeSettingsWindow&) = delete;
    LeSettingsWindow& operator=(const LeSettingsWindow&) = delete;

    forms::Form& form() { return window_; }

    // The menu entry "Read LE Settings".
    void open();
    // A start closes the window (its refresh stops with it).
    void closeForStart() override;
    // Closed as by its close box.
    void close() { closeForStart(); }
    // A start has read LE index `le`'s table: its list shows it at once,
    // when the window is there.
    void refill(int le) override;

private:
    // The controls as designed (le_settings_window_layout.cpp).
    void build();
    // Timer1: the six lists from LeParam.
    void refresh();
    // Timer3: the activated engines' columns packed from the left, the read
    // buttons enabled, the window's width.
    void layOut();
    void fill(int le);
    void readClicked(int le);
    void markSelected(int le);

    forms::Form& window_;
    forms::Form& log_;
    LeTable& table_;
    Platform& platform_;
    Channels& channels_;
    SettingsStore& settings_;
    ParameterRead& reads_;
    FadecParamWindow& paramWindow_;
    Timer& refreshTick_;  // Timer1: fills the six lists from LeParam every 1.2 s
    Timer& layoutTick_;   // Timer3: packs the activated engines' columns, every 300 ms
};

}  // namespace lec
