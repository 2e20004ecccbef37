/*
 * Shows and hides the main window's FADEC I/O panel from its menu entry, widening or narrowing the
 * window to match. A right press on the panel opens a pop-up whose two entries set
 * LinkSupervision::IoViewSource to the received or the sent values. The constructor looks up the
 * entries that addPopupMenu adds to the main window.
 */
#include "maintenance/io_panel.h"

#include "link/link_supervision.h"

namespace lec {

namespace {

constexpr const char* kPanel = "Picture22";
constexpr const char* kMenuEntry = "mnuReadFadecIo";
constexpr const char* kPopup = "mnuIoPopup";
constexpr const char* kStampToPc = "mnuIoStampToPc";
constexpr const char* kPcToStamp = "mnuIoPcToStamp";
// The power panel's "Hold" box, which the panel covers.
constexpr const char* kHold = "Check2";

// These are the two values written to IoViewSource.
constexpr Byte kReceived = 0;
constexpr Byte kSent = 1;

}  // namespace

void IoPanel::addPopupMenu(forms::Form& log) {
    auto& title = log.add(forms::Kind::Menu, kPopup);
    title.caption = "Read Fadec IO";
    title.visible = false;  // only ever opened as a pop-up
    auto& received = log.add(forms::Kind::Menu, kStampToPc);
    received.caption = "Read Fadec IO - Stamp to PC";
    received.parentMenu = &title;
    // The mark starts on "Stamp to PC", matching kReceived.
    received.checked = 1;
    auto& sent = log.add(forms::Kind::Menu, kPcToStamp);
    sent.caption = "Read Fadec IO - PC to Stamp";
    sent.parentMenu = &title;
}

IoPanel::IoPanel(Context& context, LinkSupervision& link) : log_(context.log), link_(link) {
    log_.at(kMenuEntry).onClick = [this] { toggle(); };
    log_.at(kStampToPc).onClick = [this] { choose(kReceived); };
    log_.at(kPcToStamp).onClick = [this] { choose(kSent); };
    log_.at(kPanel).onMouse = [this](forms::MouseAction action, forms::MouseButton button, int,
                                     int) {
        // Only a right-button press opens the pop-up.
        if (action == forms::MouseAction::Down && button == forms::MouseButton::Right) {
            log_.popupMenu(log_.at(kPopup));
        }
    };
}

void IoPanel::toggle() {
    auto& panel = log_.at(kPanel);
    auto& entry = log_.at(kMenuEntry);
    // Hiding the panel also unchecks the entry and narrows the main window.
    if (panel.visible) {
        panel.visible = false;
        entry.checked = 0;
        log_.width = kNarrowWidth;
        return;
    }
    // The Hold box may be absent; when present it is hidden, since the panel covers it.
    if (forms::Control* hold = log_.find(kHold)) {
        hold->visible = false;
    }
    // The pop-up's mark says "Stamp to PC" on opening; the panel shows what
    // the mark says, whatever was chosen before it was last closed.
    choose(kReceived);
    panel.move(kLeft, kTop);
    panel.visible = true;
    entry.checked = 1;
    log_.width = kWideWidth;
}

void IoPanel::choose(Byte source) {
    link_.IoViewSource = source;
    // For source 0 or 1, exactly one of the two entries carries the mark.
    log_.at(kStampToPc).checked = source == kReceived ? 1 : 0;
    log_.at(kPcToStamp).checked = source == kSent ? 1 : 0;
}

}  // namespace lec
