#include "maintenance/coefficients_window.h"

#include <algorithm>
#include <string>

#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/save_report.h"
#include "core/settings_store.h"
#include "forms/window_frame.h"
#include "link/status_fields.h"
#include "platform/text_file.h"

namespace lec {

namespace {

constexpr int kRows = coefficients_file::kRows;

}  // namespace

CoefficientsWindow::CoefficientsWindow(Context& context)
    : context_(context),
      form_(context.forms.create("Coefficients")),
      channels_(context.channels),
      loadDelay_(form_.addTimer(context.platform.scheduler.createTimer("Timer1", kLoadDelayMs))),
      layoutTick_(form_.addTimer(context.platform.scheduler.createTimer("Timer2", kLayoutMs))) {
    build();
    wireControls();
    context.quitTimers.add(loadDelay_);
    context.quitTimers.add(layoutTick_);
    if (forms::Control* menu = context.log.find("mnuCoeff")) {
        menu->onClick = [this] { open(); };
    }
}

void CoefficientsWindow::wireControls() {
    loadDelay_.setHandler([this] {
        loadDelay_.stop();
        loadTable();
    });
    layoutTick_.setHandler([this] { layOut(); });
    for (int le = 0; le < kLeCount; ++le) {
        for (int row = 0; row < kRows; ++row) {
            box(le, row).onChange = [this, le, row] { boxChanged(le, row); };
        }
    }
    form_.onLoad = [this] { onLoad(); };
    form_.onUnload = [this] { onUnload(); };
}

void CoefficientsWindow::onLoad() {
    filled_ = false;
    lastTyped_.reset();
    form_.at(kWhyLine).caption.clear();
    loadDelay_.start();
    layoutTick_.start();
}

// Every close saves: there is no cancel.
void CoefficientsWindow::onUnload() {
    loadDelay_.stop();
    layoutTick_.stop();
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
    explainRefusal();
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
    fitWhyLine();
    // An engine switched on or off brings its boxes into view or out of it.
    explainRefusal();
}

void CoefficientsWindow::fitWhyLine() {
    forms::Control& why = form_.at(kWhyLine);
    why.width = std::max(0, forms::clientWidth(form_, kTwipsPerPixel) - kWhyLeft - kWhyRightMargin);
}

// A box that holds no number leaves its entry as it is in force, in the
// table and in the file.
void CoefficientsWindow::save() {
    LeCoefficientTable table = channels_.LeCoefficients;
    for (int le = 0; le < kLeCount; ++le) {
        for (int row = 0; row < kRows; ++row) {
            const std::string& typed = box(le, row).text;
            if (coefficients_file::isNumber(typed)) {
                table[at(le)][at(row)] = typed;
            }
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

void CoefficientsWindow::boxChanged(int le, int row) {
    showValidity(box(le, row));
    lastTyped_ = {le, row};
    explainRefusal();
}

bool CoefficientsWindow::refused(int le, int row) {
    const bool inView = context_.settings.settings().LeActivated[at(le)] != 0 && !spareRow(row);
    return inView && !coefficients_file::isNumber(box(le, row).text);
}

// The line speaks of the box typed into last while it is refused, else of
// the first refused box in view (an entry an older file left that way).
void CoefficientsWindow::explainRefusal() {
    if (!filled_) {
        return;
    }
    std::optional<std::pair<int, int>> place;
    if (lastTyped_ && refused(lastTyped_->first, lastTyped_->second)) {
        place = lastTyped_;
    }
    for (int le = 0; le < kLeCount && !place; ++le) {
        for (int row = 0; row < kRows && !place; ++row) {
            if (refused(le, row)) {
                place = {le, row};
            }
        }
    }
    std::string why;
    if (place) {
        const auto [le, row] = *place;
        const std::string& entry = channels_.LeCoefficients[at(le)][at(row)];
        why = leCaption(le) + " " + form_.at("Label1", row).caption + " is not a decimal number: " +
              status::numberText(status::coefficientValue(entry).value_or(0.0)) + " stays in use";
    }
    form_.at(kWhyLine).caption = why;
}

}  // namespace lec
