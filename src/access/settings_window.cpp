/*
 * Builds and runs the software settings window. Each control writes its setting into the shared
 * SoftwareSettings as soon as it is clicked or edited, and showSettings sets every control back
 * from those settings when the window loads. Loading reads the files again and starts the preview
 * timer. Unloading stops the timer and saves both files, and it warns and ends the program when
 * the close box was used after the start password was switched on. ActivDesacLgGraphique and
 * columnRule carry the engine activation and the hide boxes over to the LE table and the
 * six-slider window.
 */
#include "access/settings_window.h"

#include <string>
#include <vector>

#include "access/settings_window_layout.h"
#include "core/channels.h"
#include "core/le_table.h"
#include "core/quit_timers.h"
#include "core/save_report.h"
#include "core/settings_store.h"
#include "operation/six_sliders_window.h"

namespace lec {

using namespace settings_layout;

namespace {

// These entries change the access level, and passwordClicked hides them when the start password is
// switched off.
constexpr const char* kLevelEntries[] = {"mnuStartperatorMode", "mnuStartServMode"};

std::string activationCaption(int le, bool on) {
    return leText(le) + (on ? ", Activated   " : ", Deactivated");
}

std::string shtCaption(int le, bool chosen) {
    return leText(le) + (chosen ? " Activated  " : " Deactivated ");
}

}  // namespace

SettingsWindow::SettingsWindow(Context& context, SixSlidersWindow& sixSliders)
    : context_(context),
      sixSliders_(sixSliders),
      window_(context.forms.create(kName)),
      previewTick_(window_.addTimer(context.platform.scheduler.createTimer("Timer1", kPreviewMs))) {
    // build runs first, so every control that wireControls looks up by name already exists.
    build();
    wireControls();
    context.quitTimers.add(previewTick_);
    previewTick_.setHandler([this] { refreshPreviews(); });
    window_.onLoad = [this] { loaded(); };
    // Returning true lets the close go ahead, and closing_ tells unloaded that the close box was
    // used and not a close from code.
    window_.onCloseRequest = [this] {
        closing_ = true;
        return true;
    };
    window_.onUnload = [this] { unloaded(); };
    context.log.at("mnuParameterVB").onClick = [this] { open(); };
}

void SettingsWindow::wireControls() {
    SoftwareSettings& s = context_.settings.settings();
    for (int i = 0; i < kLeCount; ++i) {
        auto& box = window_.at("Check1", i);
        // at(i) turns the box index into the index of the settings array, and the caption and the
        // main window's rows follow the box at once.
        box.onClick = [this, &s, &box, i] {
            s.LeActivated[at(i)] = box.checked == 1 ? 1 : 0;
            box.caption = activationCaption(i, box.checked == 1);
            ActivDesacLgGraphique();
        };
    }
    for (int k = 0; k <= kNotInstalled; ++k) {
        window_.at("Option1", k).onClick = [this, k] { shtChosen(k); };
    }
    for (std::size_t b = 0; b < std::size(kFlagBoxes); ++b) {
        window_.at(kFlagBoxes[b].name, kFlagBoxes[b].index).onClick = [this, b] { flagClicked(b); };
    }
    auto& minutes = window_.at("Text1");
    // The minutes and the customer name are stored as typed, on every change of the text.
    minutes.onChange = [&s, &minutes] { s.ServiceReturnMinutes = minutes.text; };
    auto& customer = window_.at("Text2");
    customer.onChange = [&s, &customer] { s.CustomerName = customer.text; };
    for (int k = 1; k <= 6; ++k) {
        auto& slider = window_.at("VScroll" + std::to_string(k));
        // Both events are handled, so the settings follow the slider while it is dragged as well
        // as when it is clicked.
        slider.onChange = [this] { colourMoved(); };
        slider.onScroll = [this] { colourMoved(); };
    }
}

void SettingsWindow::reload() {
    window_.unload();
    window_.load();
}

void SettingsWindow::loaded() {
    // storedPassword_ keeps the value from the files, so passwordClicked can tell a switch from
    // off to on apart from a box that was already on.
    context_.settings.load(settings_file::BadLine::Skip);
    storedPassword_ = context_.settings.settings().StartPassword;
    // Both marks start clear on every load, so nothing from an earlier opening leads to a restart.
    restartMark_ = false;
    closing_ = false;
    showSettings();
    ActivDesacLgGraphique();
    previewTick_.start();
}

void SettingsWindow::unloaded() {
    // The previews are repainted only while the window is loaded.
    previewTick_.stop();
    const bool saved = save();
    ActivDesacLgGraphique();
    // A reload or Quit closes from code and leaves closing_ false, so even with restartMark_ set
    // they never end the program; only the close box does.
    const bool restart = closing_ && restartMark_;
    closing_ = false;
    // Settings that could not be stored would be lost by the restart: the
    // program goes on, and ends at the next close that stores them.
    if (restart && saved) {
        // The program ends from the message's callback, after the warning is dismissed; with no
        // endProgram_ set, only the message appears.
        context_.platform.dialogs.message("  Warning", kRestartText, BoxIcon::Warning, [this] {
            if (endProgram_) {
                endProgram_();
            }
        });
    }
}

bool SettingsWindow::save() {
    // saveFiles returns the names of the files it could not write, so an empty list means both
    // were stored.
    const std::vector<std::string> failed = context_.settings.saveFiles();
    for (const auto& name : failed) {
        reportSaveFailure(context_, name);
    }
    return failed.empty();
}

void SettingsWindow::showSettings() {
    const SoftwareSettings& s = context_.settings.settings();
    for (int i = 0; i < kLeCount; ++i) {
        auto& box = window_.at("Check1", i);
        box.checked = s.LeActivated[at(i)] != 0 ? 1 : 0;
        box.caption = activationCaption(i, box.checked == 1);
    }
    showShtOptions();
    for (std::size_t b = 0; b < std::size(kFlagBoxes); ++b) {
        showFlag(b);
    }
    showReturnField();
    window_.at("Text1").text = s.ServiceReturnMinutes;
    window_.at("Text2").text = s.CustomerName;
    // The order matches VScroll1 to VScroll6: text red, green, blue, then background red, green,
    // blue.
    const int parts[] = {s.PanelTextColour.red, s.PanelTextColour.green, s.PanelTextColour.blue,
                         s.PanelBackColour.red, s.PanelBackColour.green, s.PanelBackColour.blue};
    for (int k = 0; k < 6; ++k) {
        window_.at("VScroll" + std::to_string(k + 1)).value = parts[k];
    }
    refreshPreviews();
}

void SettingsWindow::showFlag(std::size_t box) {
    const FlagBox& b = kFlagBoxes[box];
    auto& control = window_.at(b.name, b.index);
    // The member pointer picks the flag this box holds, and any nonzero value shows as checked.
    control.checked = context_.settings.settings().*b.flag != 0 ? 1 : 0;
    control.caption = control.checked == 1 ? b.checked : b.unchecked;
}

void SettingsWindow::showShtOptions() {
    const int chosen = context_.settings.settings().ShtSupervisedLe;
    for (int k = 0; k <= kNotInstalled; ++k) {
        auto& option = window_.at("Option1", k);
        // Only the option whose index equals ShtSupervisedLe is checked. Option 6, "Not
        // Installed", keeps its fixed caption.
        option.checked = k == chosen ? 1 : 0;
        if (k < kNotInstalled) {
            option.caption = shtCaption(k, k == chosen);
        }
    }
}

// The minutes field and its label show only while the return is on.
void SettingsWindow::showReturnField() {
    const bool on = context_.settings.settings().ServiceReturn != 0;
    window_.at("Text1").visible = on;
    window_.at("Label1").visible = on;
}

void SettingsWindow::flagClicked(std::size_t box) {
    const FlagBox& b = kFlagBoxes[box];
    // The flag is set from the box, and showFlag then derives the caption from the stored value.
    context_.settings.settings().*b.flag = window_.at(b.name, b.index).checked == 1 ? 1 : 0;
    showFlag(box);
    if (b.flag == &SoftwareSettings::ServiceReturn) {
        showReturnField();
    } else if (b.flag == &SoftwareSettings::StartPassword) {
        passwordClicked();
    }
}

// Switched on while the files have it off, the start password takes effect
// only through a restart; switched off, the level can no longer be changed.
void SettingsWindow::passwordClicked() {
    // For example, if the files held 0 and the box is checked, restartMark_ is set. If the files
    // held 1, unchecking and checking again sets no mark.
    if (context_.settings.settings().StartPassword == 1) {
        if (storedPassword_ == 0) {
            restartMark_ = true;
        }
        return;
    }
    for (const char* entry : kLevelEntries) {
        context_.log.at(entry).visible = false;
    }
}

void SettingsWindow::shtChosen(int option) {
    context_.settings.settings().ShtSupervisedLe = option;
    showShtOptions();
}

void SettingsWindow::colourMoved() {
    SoftwareSettings& s = context_.settings.settings();
    auto value = [this](int k) { return window_.at("VScroll" + std::to_string(k)).value; };
    s.PanelTextColour = {value(1), value(2), value(3)};
    s.PanelBackColour = {value(4), value(5), value(6)};
}

// The previews read the sliders directly: Colour::rgb is built from VScroll1 to 3 for the text and
// VScroll4 to 6 for the background, and the customer field shows both.
void SettingsWindow::refreshPreviews() {
    auto colour = [this](int first) {
        auto value = [this](int k) { return window_.at("VScroll" + std::to_string(k)).value; };
        return Colour::rgb(value(first), value(first + 1), value(first + 2));
    };
    auto& customer = window_.at("Text2");
    window_.at("Picture1").back = colour(1);
    customer.fore = colour(1);
    window_.at("Picture2").back = colour(4);
    customer.back = colour(4);
}

// Each engine's row in the LE table and the six-slider window follows its activation flag, and the
// headers show while any engine is activated.
void SettingsWindow::ActivDesacLgGraphique() {
    const auto& activated = context_.settings.settings().LeActivated;
    bool any = false;
    for (int i = 0; i < kLeCount; ++i) {
        const bool on = activated[at(i)] != 0;
        context_.table.showRow(i, on);
        sixSliders_.showEngine(i, on);
        any = any || on;
    }
    context_.table.showHeaders(any);
    // The hidden columns stay hidden: no wait for the next second.
    if (context_.channels.AccessLevel != 0) {
        columnRule();
    }
}

void SettingsWindow::columnRule() {
    const SoftwareSettings& s = context_.settings.settings();
    bool any = false;
    for (const Byte on : s.LeActivated) {
        any = any || on != 0;
    }
    for (const auto& c : kHiddenColumns) {
        const bool shown = s.*c.hide == 0;
        context_.table.showColumn(c.column, shown);
        // A title never stands over a table without rows.
        if (!any) {
            context_.table.showColumnTitle(c.column, false);
        }
    }
}

}  // namespace lec
