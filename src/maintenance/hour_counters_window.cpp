/*
 * Drives the hour-counter window. The constructor builds the controls, wires the timers and
 * clicks, and hooks the main window's menu entry to open it. Loading puts the no-value text in
 * every value label, starts the 200 ms refresh, and loads the access codes once after 50 ms. The
 * refresh shows only the activated engines' columns and switches between reading (Check1 unticked)
 * and resetting (Check1 ticked). Read and reset clicks only set a channel's request code and mode;
 * the answering counter frame comes in through counterFrame, which writes three byte rows and an
 * hours row for each counter.
 */
#include "maintenance/hour_counters_window.h"

#include <string>

#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/settings_store.h"
#include "link/status_fields.h"

namespace lec {

namespace {

constexpr int kCounters = 3;
// Counter c's byte b is row 4*c+b of an engine's value labels and its hours are row 4*c+3, so the
// magnetron's hours are row 11.
constexpr int kRowsPerCounter = 4;  // L, M, H, hours
// Every value label gets this caption on load, so a column never read shows it.
constexpr const char* kNoValue = "00000000";
// These labels are shown and hidden with the reset section.
constexpr const char* kStep1Labels[] = {"LabelWrite", "LabelSelection", "LabelErase"};

// Reset button c asks request 2 (S-Lamp), 3 (H-Lamp) or 4 (magnetron).
constexpr Byte kResetRequests[kCounters] = {kRequestResetSLamp, kRequestResetHLamp,
                                            kRequestResetMagnetron};

}  // namespace

HourCountersWindow::HourCountersWindow(Context& context)
    : context_(context),
      form_(context.forms.create("Usures")),
      channels_(context.channels),
      codesDelay_(form_.addTimer(context.platform.scheduler.createTimer("Timer1", kCodesDelayMs))),
      refreshTick_(form_.addTimer(context.platform.scheduler.createTimer("Timer5", kRefreshMs))),
      restoreDelay_(form_.addTimer(context.platform.scheduler.createTimer("Timer8", kRestoreMs))) {
    build();
    wireControls();
    // All three timers go to the quit-timer list.
    for (Timer* timer : {&codesDelay_, &refreshTick_, &restoreDelay_}) {
        context.quitTimers.add(*timer);
    }
    // The menu entry may be absent; the window then has no menu hook to open it.
    if (forms::Control* menu = context.log.find("mnuArdwUptime")) {
        menu->onClick = [this] { open(); };
    }
}

HourCountersWindow::~HourCountersWindow() = default;

void HourCountersWindow::wireControls() {
    // Stopping first makes the delay fire once per load; onLoad starts it again.
    codesDelay_.setHandler([this] {
        codesDelay_.stop();
        loadCodes();
    });
    refreshTick_.setHandler([this] { refresh(); });
    restoreDelay_.setHandler([this] { restoreResetButtons(); });
    for (int le = 0; le < kLeCount; ++le) {
        readButtons_[at(le)]->onClick = [this, le] { readClicked(le); };
        selection_[at(le)]->onClick = [this, le] { selectionClicked(le); };
    }
    for (int c = 0; c < kCounters; ++c) {
        resetButtons_[at(c)]->onClick = [this, c] { resetClicked(c); };
    }
    form_.onLoad = [this] { onLoad(); };
    form_.onUnload = [this] { onUnload(); };
}

// A new window: nothing read, nothing selected, no code known until Timer1.
void HourCountersWindow::onLoad() {
    // With the codes empty until loadCodes runs, no reset button can turn green.
    codes_ = {};
    check1_->checked = 0;
    for (int le = 0; le < kLeCount; ++le) {
        for (int row = 0; row < kCounters * kRowsPerCounter; ++row) {
            auto& value = form_.at(kValueLabels[le], row);
            value.caption = kNoValue;
            value.fore = colours::kButtonText;
        }
    }
    // Refreshing at once sets what shows before the first 200 ms tick.
    refresh();
    codesDelay_.start();
    refreshTick_.start();
}

void HourCountersWindow::onUnload() {
    codesDelay_.stop();
    refreshTick_.stop();
    restoreDelay_.stop();
}

void HourCountersWindow::loadCodes() {
    codes_ = counter_codes_file::load(context_.platform.systemFolder);
}

void HourCountersWindow::refresh() {
    const auto& activated = context_.settings.settings().LeActivated;
    for (int le = 0; le < kLeCount; ++le) {
        // An engine's heading, Read button and twelve value labels show only when its LeActivated
        // entry is nonzero.
        const bool on = activated[at(le)] != 0;
        headings_[at(le)]->visible = on;
        readButtons_[at(le)]->visible = on;
        for (int row = 0; row < kCounters * kRowsPerCounter; ++row) {
            form_.at(kValueLabels[le], row).visible = on;
        }
    }
    const bool resetOn = check1_->checked == 1;
    for (int le = 0; le < kLeCount; ++le) {
        // Read is disabled while the reset section is ticked, and otherwise enabled only when the
        // engine's LeSynchro equals kSynchroReady.
        readButtons_[at(le)]->enabled = !resetOn && channels_.le[at(le)].LeSynchro == kSynchroReady;
        // Selection buttons show only in reset mode and for activated engines; selected() also
        // checks visibility, so a deactivated engine drops out of resets even if its button stays
        // orange.
        selection_[at(le)]->visible = resetOn && activated[at(le)] != 0;
    }
    resetSection(resetOn);
}

// The reset section with "Activated" ticked or not.
void HourCountersWindow::resetSection(bool activated) {
    for (const char* name : kStep1Labels) {
        form_.at(name).visible = activated;
    }
    for (int c = 0; c < kCounters; ++c) {
        form_.at("Arrow", c).visible = activated;
        codeBoxes_[at(c)]->enabled = activated;
        resetButtons_[at(c)]->enabled = activated;
    }
    if (activated) {
        // The restore timer holds the colours of a reset just asked.
        if (!restoreDelay_.running()) {
            for (int c = 0; c < kCounters; ++c) {
                const bool right =
                    counter_codes_file::matches(codeBoxes_[at(c)]->text, codes_[at(c)]);
                resetButtons_[at(c)]->back = right ? kCodeRight : colours::kButtonFace;
            }
        }
        return;
    }
    // Unticking returns every reset and selection button to the face colour and empties the code
    // boxes, so the codes must be typed again.
    for (int c = 0; c < kCounters; ++c) {
        resetButtons_[at(c)]->back = colours::kButtonFace;
        codeBoxes_[at(c)]->text.clear();
    }
    for (forms::Control* button : selection_) {
        button->back = colours::kButtonFace;
    }
}

void HourCountersWindow::readClicked(int le) {
    auto& channel = channels_.le[at(le)];
    // Only the channel is marked here; the answer arrives later through counterFrame.
    channel.LeRequestCode = kRequestCounters;
    channel.LeMode = kModeRequest;
}

void HourCountersWindow::selectionClicked(int le) {
    auto& button = *selection_[at(le)];
    // Each click flips the engine between selected (orange) and not.
    button.back = button.back == kOrange ? colours::kButtonFace : kOrange;
}

// Only an engine whose button shows can be part of a reset.
bool HourCountersWindow::selected(int le) const {
    const forms::Control& button = *selection_[at(le)];
    return button.visible && button.back == kOrange;
}

void HourCountersWindow::resetClicked(int counter) {
    auto& button = *resetButtons_[at(counter)];
    // A wrong code, or a button still orange from the last reset, makes the click do nothing.
    if (button.back != kCodeRight) {
        return;
    }
    // Without at least one selected engine, nothing is sent and the button stays green.
    bool any = false;
    for (int le = 0; le < kLeCount; ++le) {
        any = any || selected(le);
    }
    if (!any) {
        return;
    }
    // Orange marks the sent reset. Two seconds later restoreResetButtons clears it, and the next
    // refresh makes the button green again if its code still matches.
    button.back = kOrange;
    for (int le = 0; le < kLeCount; ++le) {
        if (selected(le)) {
            auto& channel = channels_.le[at(le)];
            channel.LeRequestCode = kResetRequests[counter];
            channel.LeMode = kModeRequest;
        }
    }
    restoreDelay_.start();
}

void HourCountersWindow::restoreResetButtons() {
    for (forms::Control* button : resetButtons_) {
        button->back = colours::kButtonFace;
    }
    // Stopping makes the restore run once, and running() false lets resetSection recolour the
    // buttons.
    restoreDelay_.stop();
}

// A byte the FADEC sent outside 0..255 leaves its label, and its counter's
// hours, as they were.
void HourCountersWindow::counterFrame(int le, const HourCounterBytes& counters) {
    // An engine index outside 0..kLeCount-1 is dropped.
    if (le < 0 || le >= kLeCount) {
        return;
    }
    if (!form_.loaded) {
        // Loading before writing lets onLoad's reset to the no-value text come first, so the
        // values written below stay for the next opening.
        form_.load();  // unseen until the next opening
    }
    const auto isByte = [](int value) { return value >= 0 && value <= 255; };
    for (int c = 0; c < kCounters; ++c) {
        bool whole = true;
        // Counter c uses bytes 3c..3c+2 for rows L, M and H; counter 1 takes bytes 3, 4 and 5 into
        // rows 4, 5 and 6, with its hours in row 7.
        for (int b = 0; b < 3; ++b) {
            const int value = counters.bytes[at(3 * c + b)];
            if (!isByte(value)) {
                whole = false;
                continue;
            }
            form_.at(kValueLabels[le], kRowsPerCounter * c + b).caption =
                status::Dec_Bin(static_cast<std::uint8_t>(value));
        }
        // Hours are computed, and coloured kHours, only when all three bytes are in range.
        if (whole) {
            auto& hours = form_.at(kValueLabels[le], kRowsPerCounter * c + 3);
            hours.caption = std::to_string(status::counterHours(counters.bytes[at(3 * c)],
                                                                counters.bytes[at(3 * c + 1)],
                                                                counters.bytes[at(3 * c + 2)]));
            hours.fore = kHours;
        }
    }
}

}  // namespace lec
