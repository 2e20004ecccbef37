/*
 * Keeps one WindowView per form of a FormSet and brings them in line with the model. Views are
 * appended as forms appear, by addNewForms from the constructor, sync and ensureWindow. Requests
 * for an update go through syncSoon, which either posts a single queued sync or arms the late_
 * timer when the last sync was too recent. Both paths end in sync. The applying_ flag, set by the
 * scoped Applying guard, marks the stretch in which widget signals come from a sync or from window
 * building.
 */
#include "app/qt/form_views.h"

#include <cmath>

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

#include "app/qt/window_view.h"

namespace lec {

namespace {

constexpr double kTwipsPerInch = 1440.0;

}  // namespace

int FormViews::twipsPerPixelAt(double dotsPerInch) {
    // The negated test also catches NaN, which compares false, and falls back to 15, the value for
    // 96 DPI.
    if (!(dotsPerInch > 0.0)) {
        return 15;
    }
    // Example: 96 DPI gives 15 and 120 DPI gives 12. Above 2880 DPI the quotient rounds to 0,
    // which the max turns into 1.
    return std::max(1, static_cast<int>(std::lround(kTwipsPerInch / dotsPerInch)));
}

FormViews::TwipsPerPixel FormViews::screenTwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        // With no primary screen the defaults of 15 per axis are used.
        return {};
    }
    return {twipsPerPixelAt(screen->logicalDotsPerInchX()),
            twipsPerPixelAt(screen->logicalDotsPerInchY())};
}

FormViews::FormViews(forms::FormSet& forms, int twipsPerPixelX, int twipsPerPixelY, QObject* parent)
    : QObject(parent),
      forms_(forms),
      scale_{std::max(1, twipsPerPixelX), std::max(1, twipsPerPixelY)} {
    // Views for the forms present now are made at once, and later forms get theirs on the next
    // sync or ensureWindow.
    addNewForms();
    late_.setSingleShot(true);
    late_.setTimerType(Qt::PreciseTimer);
    connect(&late_, &QTimer::timeout, this, &FormViews::sync);
    // What the program did before the event loop runs (its start) is shown
    // as soon as it runs.
    syncSoon();
}

FormViews::~FormViews() = default;

void FormViews::addNewForms() {
    const auto& all = forms_.all();
    // Starting at views_.size() assumes the first views match the first forms one for one, so only
    // forms appended since the last call get a view.
    for (std::size_t i = views_.size(); i < all.size(); ++i) {
        views_.push_back(std::make_unique<WindowView>(*all[i], *this));
    }
}

void FormViews::sync() {
    if (applying_) {
        return;  // a form event ran inside a sync; the pass under way covers it
    }
    const Applying applying(*this);
    ++syncCount_;
    // Any sync, including a direct call, restarts the gap and cancels a late sync already armed.
    sinceSync_.start();
    late_.stop();
    addNewForms();
    for (const auto& view : views_) {
        view->sync();
    }
}

void FormViews::syncSoon() {
    if (syncPending_) {
        return;
    }
    // Before the first sync the elapsed timer is invalid, so that case counts as a full gap and
    // the sync is posted at once.
    const qint64 since = sinceSync_.isValid() ? sinceSync_.elapsed() : kSyncGapMs;
    if (since < kSyncGapMs) {
        if (!late_.isActive()) {
            // Example: 5 ms after a sync the timer is armed for 35 ms, which is 40 ms after that
            // sync. A timer already running is left alone, so repeated requests do not push it
            // back.
            late_.start(static_cast<int>(kSyncLateMs - since));
        }
        return;
    }
    syncPending_ = true;
    // Posted, not a timer: it runs in this turn of the event loop, after the
    // events already waiting, and goes with the views if they go first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before sync runs, so a request made during the sync can post the
            // next one.
            syncPending_ = false;
            sync();
        },
        Qt::QueuedConnection);
}

QWidget* FormViews::ensureWindow(const forms::Form& form) {
    // The guard also covers the widgets made here, so their signals are not taken as the user's.
    const Applying applying(*this);
    addNewForms();
    WindowView* view = viewOf(form);
    return view != nullptr ? view->ensureWindow() : nullptr;
}

WindowView* FormViews::viewOf(const forms::Form& form) const {
    for (const auto& view : views_) {
        if (&view->form() == &form) {
            return view.get();
        }
    }
    return nullptr;
}

QWidget* FormViews::window(const forms::Form& form) const {
    const WindowView* view = viewOf(form);
    return view != nullptr ? view->window() : nullptr;
}

QWidget* FormViews::widget(const forms::Control& control) const {
    const WindowView* view = viewOf(control.form());
    return view != nullptr ? view->widgetOf(control) : nullptr;
}

QAction* FormViews::action(const forms::Control& menuEntry) const {
    const WindowView* view = viewOf(menuEntry.form());
    return view != nullptr ? view->actionOf(menuEntry) : nullptr;
}

QMenuBar* FormViews::menuBar(const forms::Form& form) const {
    const WindowView* view = viewOf(form);
    return view != nullptr ? view->menuBar() : nullptr;
}

}  // namespace lec
