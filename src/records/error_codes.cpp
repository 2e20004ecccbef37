/*
 * Keeps the FADEC error texts, reports each engine's error codes once per start, and shows the
 * code table window. fillTexts() must run before any text is read, or FadecErrorText() returns
 * empty strings. EcrireCodeErreur() adds a line to the event list and the activity history only
 * while the reported_ flag for that engine and code is 0, then sets it; only resetReported() or
 * resetAllReported() clears it again. The code table is built once in the constructor and refilled
 * on each load.
 */
#include "records/error_codes.h"

#include "core/protocol.h"
#include "forms/window_frame.h"

namespace lec {

namespace {

using forms::Kind;

constexpr Colour kPaleYellow{0x00FFFFC0u};
// The code table lists codes 0 to 19: 20 is the blank text.
constexpr int kListedCodes = 20;

// Pads to two digits for the table's code column: 7 gives "07", 12 gives "12".
std::string twoDigits(int code) {
    return (code < 10 ? "0" : "") + std::to_string(code);
}

}  // namespace

ErrorCodes::ErrorCodes(forms::FormSet& forms, forms::Form& log, LeTable& table,
                       Platform& /*platform*/, Channels& channels, ActivityLog& activityLog)
    : log_(log),
      table_(table),
      channels_(channels),
      activityLog_(activityLog),
      codeTable_(forms.create("MessagesError")) {
    buildCodeTable();
    log_.at("mnuCodeError").onClick = [this] { codeTable_.show(); };
}

void ErrorCodes::buildCodeTable() {
    codeTable_.caption = " FADEC Error Codes";
    codeTable_.setSize(6990, 4830);
    codeTable_.border = forms::BorderStyle::FixedSingle;
    codeTable_.minButton = false;
    codeTable_.maxButton = false;
    codeTable_.showInTaskbar = false;
    codeTable_.centred = true;

    auto& list = codeTable_.add(Kind::ListBox, "List1");
    list.back = kPaleYellow;
    list.fore = colours::kBlack;
    // The list fills the window.
    list.setGeometry(0, 0, forms::clientWidth(codeTable_, kTwipsPerPixel),
                     forms::clientHeight(codeTable_, kTwipsPerPixel));

    codeTable_.onLoad = [this] { loadCodeTable(); };
}

// Runs on every load, so the list is cleared first; otherwise each opening would add the 20 rows
// again.
void ErrorCodes::loadCodeTable() {
    codeTable_.caption = " FADEC Error Codes";
    auto& list = codeTable_.at("List1");
    list.clear();
    // Dialog units, a quarter of the average character width each.
    list.tabStops = {10, 35, 110};
    for (int code = 0; code < kListedCodes; ++code) {
        list.addItem("\t" + twoDigits(code) + "\t" + FadecErrorText(code));
    }
    list.listIndex = 0;
}

void ErrorCodes::fillTexts() {
    for (std::size_t code = 0; code < kFadecErrorTexts.size(); ++code) {
        texts_[code] = std::string(kFadecErrorTexts[code]);
    }
}

const std::string& ErrorCodes::FadecErrorText(int code) const {
    static const std::string kNone;
    if (code < 0 || code >= kTableSize) {
        return kNone;
    }
    return texts_[at(code)];
}

std::string ErrorCodes::message(int code, int le) const {
    return leText(le) + "  " + FadecErrorText(code);
}

void ErrorCodes::EcrireCodeErreur(int code, int le) {
    if (le < 0 || le >= kLeCount || code < 0) {
        return;
    }
    const auto i = static_cast<std::size_t>(le);
    if (channels_.le[i].LePhase == kPhaseOff || code > kHighestCode) {
        return;
    }
    // A code already flagged for this engine is neither listed nor logged again. The stop code 18
    // is listed behind an arrow in place of " Error ".
    Byte& reported = reported_[i][at(code)];
    if (reported == 0) {
        const std::string m = message(code, le);
        table_.addEvent((code == kStopActivated ? " ------> " : " Error ") + m);
        activityLog_.WriteHisto(code, m);
    }
    reported = 1;
}

// An engine or code out of range reads as 0, not reported.
Byte ErrorCodes::ErrorReported(int le, int code) const {
    if (le < 0 || le >= kLeTableSize || code < 0 || code > kHighestCode) {
        return 0;
    }
    return reported_[at(le)][at(code)];
}

void ErrorCodes::resetReported(int le) {
    if (le >= 0 && le < kLeCount) {
        reported_[at(le)].fill(0);
    }
}

void ErrorCodes::resetAllReported() {
    for (int le = 0; le < kLeCount; ++le) {
        resetReported(le);
    }
}

void ErrorCodes::eraseList() {
    table_.clearEvents();
}

}  // namespace lec
