#include "maintenance/coefficients_window.h"

#include <string>

#include "core/quit_timers.h"
#include "core/settings_store.h"
#include "platform/text_file.h"
#include "records/save_report.h"

namespace lec {

namespace {

constexpr int kRows = coefficients_file::kRows;

}  // namespace

CoefficientsWindow::CoefficientsWindow(Context& context)
    : context_(context),
      form_(context.forms.create("Coefficients")),
      channels_(context.channels),
      timer1_(form_.addTimer(context.platform.scheduler.createTimer("Timer1", kLoadDelayMs))),
      timer2_(form_.addTimer(context.platform.scheduler.createTimer("Timer2", kLayoutMs))) {
    build();
    wireControls();
    context.quitTimers.add(timer1_);
    context.quitTimers.add(timer2_);
    if (forms::Control* menu = context.log.find("mnuCoeff")) {
        menu->onClick = [this] { open(); };
    }
}

void CoefficientsWindow::wireControls() {
    timer1_.setHandler([this] {
        timer1_.stop();
        loadTable();
    });
    timer2_.setHandler([this] { layOut(); });
    for (int le = 0; le < kLeCount; ++le) {
        for (int row = 0; row < kRows; ++row) {
            forms::Control& text = box(le, row);
            text.onChange = [this, &text] { showValidity(text); };
        }
    }
    form_.onLoad = [this] { onLoad(); };
    form_.onUnload = [this] { onUnload(); };
}

void CoefficientsWindow::onLoad() {
    filled_ = false;
    timer1_.start();
    timer2_.start();
}

// Every close saves: there is no cancel.
void CoefficientsWindow::onUnload() {
    timer1_.stop();
    timer2_.stop();
    if (filled_) {
        save();
    }
    filled_ = false;
}

// The file as it is now, into the table and the boxes. A file that cannot be
// read gives the boxes the table in use: saved as they are, they keep it.
void CoefficientsWindow::loadTable() {
    for (int row = 0; row < kRows; ++row) {
        if (spareRow(row)) {
            form_.at("Label2", row).visible = false;
            for (int le = 0; le < kLeCount; ++le) {
                box(le, row).visible = false;
            }
        }
    }
    const std::string path =
        textfile::join(context_.platform.appFolder, std::string(coefficients_file::kFileName));
    const auto lines = textfile::readLines(path);
    if (const auto table = lines ? coefficients_file::read(*lines) : std::nullopt) {
        channels_.LeCoefficients = *table;
    }
    for (int le = 0; le < kLeCount; ++le) {
        for (int row = 0; row < kRows; ++row) {
            forms::Control& text = box(le, row);
            text.text = channels_.LeCoefficients[at(le)][at(row)];
            showValidity(text);
        }
    }
    filled_ = true;
}

void CoefficientsWindow::layOut() {
    const auto& activated = context_.settings.settings().LeActivated;
    int left = kFirstColumn;
    for (int le = 0; le < kLeCount; ++le) {
        const bool on = activated[at(le)] != 0;
        headings_[at(le)]->visible = on;
        headings_[at(le)]->left = left;
        for (int row = 0; row < kRows; ++row) {
            forms::Control& text = box(le, row);
            // A column hidden while its engine was off comes back with it.
            text.visible = on && !spareRow(row);
            text.left = left;
        }
        if (on) {
            left += kColumnPitch;
        }
    }
    form_.width = left + kRightMargin;
}

void CoefficientsWindow::save() {
    LeCoefficientTable table = channels_.LeCoefficients;
    for (int le = 0; le < kLeCount; ++le) {
        for (int row = 0; row < kRows; ++row) {
            table[at(le)][at(row)] = box(le, row).text;
        }
    }
    channels_.LeCoefficients = table;
    const std::string path =
        textfile::join(context_.platform.appFolder, std::string(coefficients_file::kFileName));
    if (!textfile::writeLines(path, coefficients_file::lines(table))) {
        reportSaveFailure(context_, coefficients_file::kFileName);
    }
}

void CoefficientsWindow::showValidity(forms::Control& text) {
    text.back = coefficients_file::isNumber(text.text) ? colours::kWindowBackground : kNotANumber;
}

}  // namespace lec
