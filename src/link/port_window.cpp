/*
 * Runs the COM-port configuration window. build lays out one label, number field and Activated box
 * for each light engine; onLoad resets them and fills them from the port file; OK saves the fields
 * to that file and to the shared channels, calls the activate callback, then unloads the window.
 * Two timers defer work: one copies the All-activated box to every row, and the other repeatedly
 * checks the typed port numbers.
 */
#include "link/port_window.h"

#include <string>

#include "core/quit_timers.h"
#include "core/save_report.h"
#include "forms/user_actions.h"
#include "platform/text_file.h"

namespace lec {

namespace {

using forms::Kind;

// After a click on the All-activated box, this one-shot reads the box's state, copies it to every
// row, then stops itself.
constexpr int kAllActivatedDelayMs = 50;
// While it runs, this timer repeats every 100 ms. It is started by onLoad and by each edit of a
// number field, and stopped on a refused number, on unload, and through the quit timers.
constexpr int kPortCheckMs = 100;

// Layout in twips: one row a light engine under the two column titles.
constexpr int kRowTop = 480;
constexpr int kRowPitch = 420;
constexpr int kNameLeft = 240;
constexpr int kFieldLeft = 1080;
constexpr int kBoxLeft = 2040;

}  // namespace

PortWindow::PortWindow(Context& context, std::function<void()> activate)
    : context_(context),
      platform_(context.platform),
      channels_(context.channels),
      activate_(std::move(activate)),
      window_(context.forms.create("ConfigurationRS232")),
      allActivatedDelay_(
          window_.addTimer(platform_.scheduler.createTimer("Timer1", kAllActivatedDelayMs))),
      portCheck_(window_.addTimer(platform_.scheduler.createTimer("Timer2", kPortCheckMs))) {
    build();
    context.quitTimers.add(portCheck_);
    allActivatedDelay_.setHandler([this] { applyAllActivated(); });
    portCheck_.setHandler([this] { checkPortNumbers(); });
    window_.onLoad = [this] { onLoad(); };
    // The window's timers go with it.
    window_.onUnload = [this] {
        allActivatedDelay_.stop();
        portCheck_.stop();
    };
}

void PortWindow::build() {
    window_.setSize(3735, 4470);
    window_.back = colours::kPaleBlue;
    window_.border = forms::BorderStyle::FixedSingle;
    window_.minButton = false;
    window_.maxButton = false;
    window_.showInTaskbar = false;
    window_.centred = true;

    auto& portTitle = window_.add(Kind::Label, "Label1");
    portTitle.caption = "COMx";
    portTitle.back = colours::kPaleBlue;
    portTitle.alignment = forms::Alignment::Center;
    portTitle.setGeometry(kFieldLeft, 120, 735, 255);
    auto& selectionTitle = window_.add(Kind::Label, "Label2");
    selectionTitle.caption = "Selection";
    selectionTitle.back = colours::kPaleBlue;
    selectionTitle.setGeometry(kBoxLeft, 120, 1215, 255);

    for (int i = 0; i < kLeCount; ++i) {
        const int top = kRowTop + i * kRowPitch;
        auto& name = window_.add(Kind::Label, "Label3", i);
        name.caption = leCaption(i);
        name.back = colours::kPaleBlue;
        name.setGeometry(kNameLeft, top + 30, 735, 255);

        auto& field = window_.add(Kind::TextBox, "Text1", i);
        field.alignment = forms::Alignment::Center;
        field.back = colours::kWindowBackground;
        field.fore = colours::kWindowText;
        field.setGeometry(kFieldLeft, top, 735, 315);
        // Each edit restarts the periodic check, so a typed 15 is caught within about 100 ms.
        field.onChange = [this] { portCheck_.start(); };

        auto& box = window_.add(Kind::CheckBox, "Check1", i);
        box.caption = "Activated";
        box.back = colours::kPaleBlue;
        box.setGeometry(kBoxLeft, top + 30, 1215, 255);
    }

    const int bottom = kRowTop + kLeCount * kRowPitch;
    auto& all = window_.add(Kind::CheckBox, "Check2");
    all.caption = "Check2";
    all.back = colours::kPaleBlue;
    all.setGeometry(kBoxLeft, bottom + 60, 1455, 255);
    // The rows are not changed here; the delay timer's handler does it.
    all.onClick = [this] { allActivatedDelay_.start(); };

    auto& okButton = window_.add(Kind::CommandButton, "Command1");
    okButton.caption = "OK";
    okButton.setGeometry(kFieldLeft, bottom + 480, 1215, 375);
    okButton.onClick = [this] { okClicked(); };
}

void PortWindow::onLoad() {
    window_.alwaysOnTop = true;
    window_.caption = " Configurating Ports COMx    ";
    // What a freshly loaded window shows before the file is read: a missing
    // file leaves it so.
    window_.at("Check2").caption = "All activated";
    window_.at("Check2").checked = 0;
    for (int i = 0; i < kLeCount; ++i) {
        // At the user level the boxes may be ticked, the numbers not changed.
        window_.at("Text1", i).enabled = channels_.AccessLevel != 0;
        window_.at("Text1", i).text.clear();
        window_.at("Check1", i).checked = 0;
    }
    allActivatedDelay_.stop();
    // Started from load on, so that numbers filled in from the file are checked too.
    portCheck_.start();

    const auto lines = textfile::readLines(
        textfile::join(platform_.appFolder, std::string(port_table::kFileName)));
    // With no file, the window keeps the empty fields and unticked boxes set above.
    if (!lines) {
        return;
    }
    const port_table::Table table = port_table::fromLines(*lines);
    for (int i = 0; i < kLeCount; ++i) {
        forms::assignText(window_.at("Text1", i), table[at(i)].number);
        // Only the text "1" ticks a box; an empty or any other text leaves it unticked.
        forms::assignChecked(window_.at("Check1", i), table[at(i)].active == "1" ? 1 : 0);
    }
}

void PortWindow::checkPortNumbers() {
    for (int i = 0; i < kLeCount; ++i) {
        auto& field = window_.at("Text1", i);
        // numberOf reads the leading number, so "15x" counts as 15 and is refused, while "" and
        // "abc" count as 0 and pass.
        if (port_table::numberOf(field.text) > port_table::kMaxTypedPort) {
            platform_.dialogs.message(" Warning! ", "Port numbers 1 to 14 (max) ",
                                      BoxIcon::Critical);
            portCheck_.stop();
            // The change starts the check again, which now finds "0".
            forms::assignText(field, "0");
        }
    }
}

void PortWindow::applyAllActivated() {
    // The state the box has when the timer fires, copied as it is to every row's box.
    const int state = window_.at("Check2").checked;
    for (int i = 0; i < kLeCount; ++i) {
        forms::assignChecked(window_.at("Check1", i), state);
    }
    allActivatedDelay_.stop();
}

port_table::Table PortWindow::fieldsAndBoxes() const {
    port_table::Table table;
    for (int i = 0; i < kLeCount; ++i) {
        // The number is taken exactly as typed; a box counts as active only when its checked value
        // is exactly 1.
        table[at(i)] = {window_.at("Text1", i).text,
                        window_.at("Check1", i).checked == 1 ? "1" : "0"};
    }
    return table;
}

void PortWindow::savePortTable() {
    // Loads the window first, so that its fields and boxes are in place even when it was never
    // shown.
    window_.load();
    const port_table::Table table = fieldsAndBoxes();
    // A file that cannot be written is reported; the table still applies.
    if (!textfile::writeLines(
            textfile::join(platform_.appFolder, std::string(port_table::kFileName)),
            port_table::toLines(table))) {
        reportSaveFailure(context_, port_table::kFileName);
    }
    for (int i = 0; i < kLeCount; ++i) {
        // Stored as texts, not numbers, exactly as they were written to the file.
        channels_.ComPortNumber[at(i)] = table[at(i)].number;
        channels_.ComPortActive[at(i)] = table[at(i)].active;
    }
}

void PortWindow::untick(int le) {
    // Loads the window first, so that the row's box is in place to be unticked.
    window_.load();
    forms::assignChecked(window_.at("Check1", le), 0);
}

void PortWindow::okClicked() {
    savePortTable();
    if (activate_) {
        // Runs after the table has been saved and copied into the channels, and before the unload
        // that stops both timers.
        activate_();
    }
    window_.unload();
}

}  // namespace lec
