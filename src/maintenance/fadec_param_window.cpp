#include "maintenance/fadec_param_window.h"

#include "core/protocol.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/activity_log.h"
#include "core/confirmation_window.h"
#include "core/fadec_param_table.h"
#include "core/le_table.h"
#include "core/quit_timers.h"
#include "core/save_report.h"
#include "maintenance/fadec_param_window_layout.h"
#include "maintenance/param_input_dialog.h"
#include "maintenance/param_values.h"
#include "platform/text_file.h"

namespace lec {

namespace {

namespace fp = fadec_param;
using namespace fadec_param_layout;

constexpr int kButtonsMs = 300;

constexpr Colour kTitleEven = Colour::rgb(255, 255, 128);
constexpr Colour kTitleOdd = Colour::rgb(224, 224, 224);
constexpr Colour kEditing = Colour::rgb(255, 128, 0);
// The input dialog's background by edit class.
constexpr Colour kReadOnlyBack = Colour::rgb(255, 0, 0);
constexpr Colour kReservedBack = Colour::rgb(255, 128, 0);
constexpr Colour kEditableBack = Colour::rgb(192, 192, 255);

// Where the dialog opens: right of the press, just below the row's top.
constexpr int kDialogRight = 4000;
constexpr int kDialogDown = 100;
// The motor-speed entry opens at this offset from the main window.
constexpr int kSpeedDialogLeft = 7200;
constexpr int kSpeedDialogTop = 2650;
// "Line :" shows this much of a title.
constexpr std::size_t kDialogLineLength = 28;
// The row whose value is the motor speed in hundreds of RPM.
constexpr int kMotorSpeedRow = 24;
// The set-point goes to the FADEC in units of 30 RPM.
constexpr int kRpmPerSpeedUnit = 30;

// A window's place on the screen: where it was put, or the centre.
int leftOf(const forms::Form& form, const Platform& platform) {
    return form.hasPosition ? form.left : (platform.screenWidthTwips - form.width) / 2;
}
int topOf(const forms::Form& form, const Platform& platform) {
    return form.hasPosition ? form.top : (platform.screenHeightTwips - form.height) / 2;
}

Colour dialogBack(fp::EditClass edit) {
    switch (edit) {
        case fp::EditClass::ReadOnly:
            return kReadOnlyBack;
        case fp::EditClass::Reserved:
            return kReservedBack;
        case fp::EditClass::Editable:
            break;
    }
    return kEditableBack;
}

std::string selectedCaption(int le) {
    return "Selected LE : " + std::to_string(le);
}

bool isLeNumber(int n) {
    return n >= 1 && n <= kLeCount;
}

}  // namespace

FadecParamWindow::FadecParamWindow(Context& context)
    : context_(context),
      window_(context.forms.create("FadecParameters")),
      log_(context.log),
      platform_(context.platform),
      channels_(context.channels),
      input_(std::make_unique<ParamInputDialog>(context.forms, context.platform, context.channels)),
      buttonsTick_(window_.addTimer(context.platform.scheduler.createTimer("Timer1", kButtonsMs))),
      reads_(context) {
    build();
    wireControls();
    context.quitTimers.add(input_->focusDelay());
    buttonsTick_.setHandler([this] { enableButtons(); });
    window_.onLoad = [this] { buttonsTick_.start(); };
    window_.onUnload = [this] { buttonsTick_.stop(); };
    // The values must survive between openings: closing only hides it.
    window_.onCloseRequest = [this] {
        window_.hide();
        return false;
    };
    input_->setColourReset([this] { restoreTitleColours(); });
    if (forms::Control* menu = log_.find("mnuFadecParameters")) {
        menu->onClick = [this] { open(); };
    }

    // The main window fills the titles as it loads, and the window exists
    // (unseen) from then on, its button timer running.
    window_.load();
    TitreListeParam();
}

FadecParamWindow::~FadecParamWindow() = default;

void FadecParamWindow::wireControls() {
    for (int row = 0; row < fp::kRows; ++row) {
        window_.at("Label61", row).onMouse = [this, row](forms::MouseAction action,
                                                         forms::MouseButton, int x, int) {
            if (action == forms::MouseAction::Down) {
                editRow(row, x);
            }
        };
    }
    window_.at("ReadConfig").onClick = [this] {
        zeroValues();
        requestTransfer(TransferHandshake::Kind::Read);
    };
    window_.at("WriteConfig").onClick = [this] { requestTransfer(TransferHandshake::Kind::Write); };
    window_.at("ParamDefault").onClick = [this] { TableParamDefaut(); };
    window_.at("ParamZero").onClick = [this] { zeroValues(); };
    window_.at("ReadParamHdd").onClick = [this] { readFile(); };
    window_.at("WriteConfHdd").onClick = [this] { storeFile(); };
    window_.at("CDMQuitter").onClick = [this] { window_.hide(); };
}

const std::string& FadecParamWindow::valueText(int row) const {
    return window_.at("Label59", item(row)).caption;
}

void FadecParamWindow::setValue(int row, std::string text) {
    window_.at("Label59", item(row)).caption = std::move(text);
}

void FadecParamWindow::setValues(const param_values::ParamValues& values) {
    for (int row = 0; row < fp::kRows; ++row) {
        setValue(row, values[at(row)]);
    }
}

void FadecParamWindow::open() {
    const int selected = channels_.SelectedLe;
    if (isLeNumber(selected) && channels_.le[at(selected - 1)].LePhase != kPhaseOff) {
        platform_.dialogs.message(" Warning!", "LE is not in phase 0 ", BoxIcon::Critical);
        return;
    }
    TitreListeParam();
    // The engine whose name cell is marked.
    if (const int marked = context_.table.markedEngine(); marked >= 0) {
        channels_.SelectedLe = static_cast<Byte>(marked + 1);
        setHeading(marked + 1);
    }
    if (window_.at("Label64").caption.empty()) {
        zeroValues();
    }
    window_.show();
}

void FadecParamWindow::close() {
    input_->cancelIfOpen();
    window_.hide();
}

void FadecParamWindow::TitreListeParam() {
    for (int row = 0; row < fp::kRows; ++row) {
        window_.at("Label61", row).caption = std::string(fp::kTable[at(row)].title);
    }
    restoreTitleColours();
}

void FadecParamWindow::TableParamDefaut() {
    setValues(param_values::defaultParamValues());
}

void FadecParamWindow::zeroValues() {
    for (int row = 0; row < fp::kRows; ++row) {
        setValue(row, "0");
    }
}

void FadecParamWindow::selectionChanged() {
    zeroValues();
    const int selected = channels_.SelectedLe;
    setHeading(isLeNumber(selected) ? selected : 0);
}

void FadecParamWindow::showSelected(int le) {
    if (isLeNumber(le)) {
        setHeading(le);
    }
}

void FadecParamWindow::setHeading(int le) {
    if (le != engine_) {
        // Newest first, so that giving up the one going on does not start
        // one of ours that waits behind it. Copied: each leaves the list as
        // it ends.
        const std::vector<TransferHandshake::Id> mine = transfers_;
        for (auto id = mine.rbegin(); id != mine.rend(); ++id) {
            context_.transfers.cancel(*id);
        }
    }
    engine_ = le;
    window_.at("Label64").caption = isLeNumber(le) ? selectedCaption(le) : "";
}

void FadecParamWindow::forget(TransferHandshake::Id id) {
    std::erase(transfers_, id);
}

void FadecParamWindow::loadValues(const param_values::ParamValues& values) {
    setValues(values);
}

// A field that did not read as a number leaves its row as it was, as it
// leaves LeParam.
void FadecParamWindow::parameterFrame(int, const StatusFieldResults& fields) {
    for (int row = 0; row < fp::kRows; ++row) {
        if (const auto& value = fields[at(row)]) {
            setValue(row, std::to_string(*value));
        }
    }
}

bool FadecParamWindow::writeParameters(int le) {
    // Row 0 is never sent: its place carries the write command.
    std::array<Byte, fp::kRows> bytes{};
    for (int row = 1; row < fp::kRows; ++row) {
        const auto byte = param_values::sentByte(valueText(row));
        if (!byte) {
            // A hand-edited ParamSt.ini can hold such a value; sending it cut
            // to a byte would set the FADEC to something nobody chose.
            const auto& title = fp::kTable[at(row)].title;
            platform_.dialogs.message(
                " Warning!",
                "Parameter " + std::to_string(item(row)) +
                    (title.empty() ? std::string() : " (" + std::string(title) + ")") + " = " +
                    valueText(row) + " does not fit in one byte (0-255): nothing was written to " +
                    leText(le) + " ",
                BoxIcon::Critical);
            return false;
        }
        bytes[at(row)] = *byte;
    }

    auto& slots = channels_.LeRecord[at(le)];
    slots[0] = kTransferWrite;
    for (int row = 1; row < fp::kRows; ++row) {
        const Byte value = bytes[at(row)];
        slots[at(row)] = value;
        channels_.LeParam[at(row)][at(le)] = value;
    }
    // No acknowledgement comes from the FADEC: the frame being built is all
    // the confirmation there is.
    context_.confirmation.confirm(kWriteConfirmation);
    return true;
}

void FadecParamWindow::openSpeedEntry() {
    ParamInputDialog::Content content;
    content.line = "By not 100";
    content.value = param_values::speedFromRow(valueText(kMotorSpeedRow));
    content.min = std::to_string(ParamInputDialog::kSpeedMin);
    content.max = std::to_string(ParamInputDialog::kSpeedMax);
    content.back = kEditableBack;
    content.left = leftOf(log_, platform_) + kSpeedDialogLeft;
    content.top = topOf(log_, platform_) + kSpeedDialogTop;
    input_->editSpeed(content, [this] {
        // OK or Cancel: the selected engine takes the last accepted speed
        // (0 before any).
        const int selected = channels_.SelectedLe;
        if (isLeNumber(selected)) {
            storeByte(channels_.le[at(selected - 1)].LeMotorSpeedSet,
                      channels_.MotorSpeedRpm / kRpmPerSpeedUnit);
        }
    });
}

void FadecParamWindow::enableButtons() {
    const bool selected = !window_.at("Label64").caption.empty();
    for (const auto& b : kActionButtons) {
        window_.at(b.name).enabled = selected;
    }
}

void FadecParamWindow::requestTransfer(TransferHandshake::Kind kind) {
    if (!isLeNumber(engine_)) {
        return;
    }
    const int le = engine_ - 1;
    auto portOpen = [this, le] { return channels_.le[at(le)].LePortOpen == 1; };
    if (!portOpen()) {
        // The digit is the engine's number, whatever port it is on.
        platform_.dialogs.message(" Warning ! ",
                                  "The Port Com" + std::to_string(le + 1) + " is not activated ! ",
                                  BoxIcon::Warning);
        return;
    }
    // The id is known only once the transfer is in line; its end comes later.
    auto id = std::make_shared<TransferHandshake::Id>(0);
    if (kind == TransferHandshake::Kind::Read) {
        *id = reads_.request(
            le, [this, id](ParameterRead::Outcome) { forget(*id); }, portOpen,
            ParameterRead::Purpose::Show);
    } else {
        *id = context_.transfers.request(
            le, kind,
            [this, id, le](TransferHandshake::Outcome outcome) {
                forget(*id);
                if (outcome == TransferHandshake::Outcome::NoAnswer) {
                    const std::string message = leText(le) + "  No answer to the settings write";
                    context_.activityLog.WriteHisto(0, message);
                    platform_.dialogs.message(" Warning!", message, BoxIcon::Warning);
                }
            },
            portOpen);
    }
    transfers_.push_back(*id);
}

std::string FadecParamWindow::paramFilePath() const {
    return textfile::join(platform_.appFolder, std::string(param_values::kFileName));
}

void FadecParamWindow::readFile() {
    zeroValues();
    const auto lines = textfile::readLines(paramFilePath());
    if (!lines) {
        platform_.dialogs.message(" Warning!",
                                  "ParamSt.ini cannot be read: all 32 values were set to 0 ",
                                  BoxIcon::Warning);
        return;
    }
    const auto values = param_values::fileValues(*lines);
    const int count = static_cast<int>(std::min<std::size_t>(values.size(), fp::kRows));
    for (int row = 0; row < count; ++row) {
        setValue(row, values[at(row)]);
    }
    if (count < fp::kRows) {
        platform_.dialogs.message(" Warning!",
                                  "ParamSt.ini holds " + std::to_string(count) +
                                      " of the 32 values: parameters " +
                                      std::to_string(item(count)) + " to " +
                                      std::to_string(item(fp::kRows - 1)) + " were set to 0 ",
                                  BoxIcon::Warning);
    }
}

void FadecParamWindow::storeFile() {
    std::vector<std::string> lines;
    lines.reserve(fp::kRows);
    for (int row = 0; row < fp::kRows; ++row) {
        lines.push_back(valueText(row));
    }
    if (!textfile::writeLines(paramFilePath(), lines)) {
        reportSaveFailure(context_, param_values::kFileName);
    }
}

void FadecParamWindow::editRow(int row, int x) {
    channels_.EditRow = static_cast<Byte>(row);
    window_.at("Label61", row).back = kEditing;

    const auto& entry = fp::kTable[at(row)];
    ParamInputDialog::Content content;
    content.line = fp::paddedTitle(row).substr(0, kDialogLineLength);
    content.value = valueText(row);
    content.min = std::string(entry.minHint);
    content.max = std::string(entry.maxHint);
    content.back = dialogBack(entry.edit);
    content.readOnly = entry.edit == fp::EditClass::ReadOnly;
    content.left = leftOf(window_, platform_) + x + kDialogRight;
    content.top = topOf(window_, platform_) + rowTop(row) + kDialogDown;
    input_->editRow(content, [this, row](const std::string& text) { setValue(row, text); });
}

void FadecParamWindow::restoreTitleColours() {
    for (int row = 0; row < fp::kRows; ++row) {
        window_.at("Label61", row).back = row % 2 == 0 ? kTitleEven : kTitleOdd;
    }
}

}  // namespace lec
