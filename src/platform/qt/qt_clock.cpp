/*
 * Supplies Clock with the local time and the system locale's short-date order, which is read once
 * at construction.
 */
#include "platform/qt/qt_clock.h"

#include <QDateTime>
#include <QLocale>

namespace lec {

QtClock::QtClock() {
    const QLocale system = QLocale::system();
    format_ = ShortDateFormat::ofSystem(system.dateFormat(QLocale::ShortFormat).toStdString(),
                                        system.language() == QLocale::C);
}

DateTime QtClock::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime h = t.time();
    return DateTime{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second()};
}

}  // namespace lec
