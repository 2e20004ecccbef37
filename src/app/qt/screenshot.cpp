/*
 * Saves a form's window as a PNG in two ways: as the widget draws itself, making the window if
 * needed, or as the screen shows it with the window manager's frame. Both first sync the views, so
 * the picture matches the model.
 */
#include "app/qt/screenshot.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "app/qt/form_views.h"

namespace lec {

bool saveScreenshot(FormViews& views, const forms::Form& form, const std::string& pngPath) {
    views.sync();
    QWidget* window = views.ensureWindow(form);
    if (window == nullptr) {
        return false;
    }
    const QPixmap picture = window->grab();
    // A null pixmap fails the same way as an unwritable file.
    return !picture.isNull() && picture.save(QString::fromStdString(pngPath), "PNG");
}

std::optional<std::string> saveWindowAsShown(FormViews& views, const forms::Form& form,
                                             const std::string& pngPath) {
    views.sync();
    QWidget* window = views.window(form);
    if (window == nullptr || !window->isVisible()) {
        return "window " + form.name() + " is not shown";
    }
    // The window manager frames and draws a window that was just shown.
    QCoreApplication::processEvents();
    QPixmap picture;
    QScreen* screen = window->screen();
    // The offscreen platform has no screen contents to read. Elsewhere, the frame geometry in
    // screen coordinates is read from the whole screen, which is window id 0.
    if (screen != nullptr && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        const QRect frame = window->frameGeometry();
        picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    } else {
        picture = window->grab();
    }
    if (picture.isNull() || !picture.save(QString::fromStdString(pngPath), "PNG")) {
        return "cannot write " + pngPath;
    }
    return std::nullopt;
}

}  // namespace lec
