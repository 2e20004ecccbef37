#include "maintenance/le_settings_window.h"

#include <cstdio>

#include "core/fadec_param_table.h"
#include "core/le_table.h"
#include "core/protocol.h"
#include "core/settings_store.h"
#include "maintenance/fadec_param_window.h"
#include "maintenance/le_settings_window_layout.h"
#include "operation/parameter_read.h"

namespace lec {

using namespace le_settings_layout;

namespace {

std::string listName(int le) {
    return "List" + std::to_string(le + 1);
}
std::string buttonName(int le) {
    return "LireLP" + std::to_string(le + 1);
}

}  // namespace

std::string leSettingsLine(int row, Byte value) {
    char line[32];
    std::snprintf(line, sizeof line, "%02d   %3d", fadec_param::kFirstNumber + row, value);
    return line;
}

LeSettingsWindow::LeSettingsWindow(Context& context, ParameterRead& reads,
                                   FadecParamWindow& paramWindow)
    : window_(context.forms.create("ValeurDesParam")),
      log_(context.log),
      table_(context.table),
      platform_(context.platform),
      channels_(context.channels),
      settings_(context.settings),
      reads_(reads),
      paramWindow_(paramWindow),
      refreshTick_(window_.addTimer(
          context.platform.scheduler.createTimer("Timer1", kRefreshMs, [this] { refresh(); }))),
      layoutTick_(window_.addTimer(
          context.platform.scheduler.createTimer("Timer3", kLayoutMs, [this] { layOut(); }))) {
    build();
    for (int le = 0; le < kLeCount; ++le) {
        window_.at(buttonName(le)).onClick = [this, le] { readClicked(le); };
    }
    // The window shows its columns from the first moment, not only after the
    // first ticks.
    window_.onLoad = [this] {
        layoutTick_.start();
        layOut();
        refresh();
    };
    // Closed is gone: nothing of it ticks any more.
    window_.onUnload = [this] {
        refreshTick_.stop();
        layoutTick_.stop();
    };
    if (forms::Control* menu = log_.find("mnuReadLeSettings")) {
        menu->onClick = [this] { open(); };
    }
    reads_.setView(this);
}

LeSettingsWindow::~LeSettingsWindow() {
    reads_.setView(nullptr);
}

void LeSettingsWindow::open() {
    refreshTick_.start();
    window_.show();
}

void LeSettingsWindow::closeForStart() {
    refreshTick_.stop();
    if (window_.loaded) {
        window_.unload();
    }
}

void LeSettingsWindow::refill(int le) {
    if (window_.loaded) {
        fill(le);
    }
}

void LeSettingsWindow::refresh() {
    for (int le = 0; le < kLeCount; ++le) {
        fill(le);
    }
}

// Row 31 first: list line 3 holds row 28, the SHT limit.
void LeSettingsWindow::fill(int le) {
    auto& list = window_.at(listName(le));
    list.clear();
    for (int row = fadec_param::kRows - 1; row >= 0; --row) {
        list.addItem(leSettingsLine(row, channels_.LeParam[at(row)][at(le)]));
    }
}

void LeSettingsWindow::layOut() {
    const auto& activated = settings_.settings().LeActivated;
    int shown = 0;
    for (int le = 0; le < kLeCount; ++le) {
        auto& list = window_.at(listName(le));
        auto& button = window_.at(buttonName(le));
        const auto& channel = channels_.le[at(le)];
        button.enabled = channel.LePhase == kPhaseOff && channel.LePortOpen == 1;
        const bool show = activated[at(le)] != 0;
        list.visible = show;
        button.visible = show;
        if (show) {
            list.move(kColumnLeft[at(shown)], kListTop);
            button.move(kColumnLeft[at(shown)], kButtonTop);
            ++shown;
        }
    }
    window_.width = windowWidth(shown);
}

void LeSettingsWindow::readClicked(int le) {
    if (channels_.le[at(le)].LePortOpen != 1) {
        // The digit is the engine's number, whatever port it is on.
        platform_.dialogs.message(" Warning ! ",
                                  "The Port Com" + std::to_string(le + 1) + " is not activated ! ",
                                  BoxIcon::Warning);
        return;
    }
    markSelected(le);
    paramWindow_.showSelected(le + 1);
    // In line with the starts' reads: the handshake carries one read at a
    // time, and a read asked for now must not take over one already going.
    reads_.request(
        le, [](ParameterRead::Outcome) {},
        [this, le] { return channels_.le[at(le)].LePortOpen == 1; }, ParameterRead::Purpose::Show);
}

// The same marking as a click on the engine's name label, and nothing more.
void LeSettingsWindow::markSelected(int le) {
    table_.markSelected(le);
}

}  // namespace lec
