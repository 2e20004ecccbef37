#pragma once

#include <string>

#include <QString>

#include "app/qt/control_view.h"
#include "forms/control.h"

class QWidget;

// What the control views' apply functions share, private to this folder: the
// comparison of the shown values with the model's, and the part of
// applyControl that differs with the control's kind.
namespace lec {

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

inline bool sameFont(const forms::Font& a, const forms::Font& b) {
    return a.name == b.name && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

// Compares a shown value with the model's and takes the model's when they
// differ (or when everything is to be applied): true = apply it.
class Changes {
public:
    explicit Changes(bool all) : all_(all) {}

    template <class T, class U>
    bool operator()(T& shown, const U& now) const {
        if (!all_ && shown == now) {
            return false;
        }
        shown = now;
        return true;
    }

    bool font(forms::Font& shown, const forms::Font& now) const {
        if (!all_ && sameFont(shown, now)) {
            return false;
        }
        shown = now;
        return true;
    }

private:
    bool all_;
};

// Applies what is particular to the control's kind (caption, text, items,
// value, picture...) to its widget `w`.
void applyKind(QWidget* w, const forms::Control& c, Shown& s, const Changes& changed);

}  // namespace lec
