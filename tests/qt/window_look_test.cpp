// Every window of the program as a user sees it at 96 dpi: each caption and
// text whole in its control, each window's inside its designed size less the
// frame of its border style, the faces the windows name drawn by the faces
// chosen for them, the warning box with its icon.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

#include "access/password_file.h"
#include "app/qt/control_view.h"
#include "app/qt/form_views.h"
#include "core/warning_box.h"
#include "forms/window_frame.h"
#include "link/link_supervision.h"
#include "platform/qt/qt_surface.h"
#include "qt/text_fit.h"
#include "support/rig.h"

namespace lec {
namespace {

constexpr int kTwipsPerPixel = 15;  // 96 dpi

std::string describe(const std::vector<Misfit>& misfits) {
    std::ostringstream out;
    for (const Misfit& m : misfits) {
        out << "\n  " << m.control << " \"" << m.text << "\" " << m.excess << " px too " << m.way;
    }
    return out.str();
}

SoftwareSettings everyEngine(bool startPassword) {
    SoftwareSettings s;
    for (int le = 0; le < 6; ++le) {
        s.LeActivated[le] = 1;
    }
    s.StartPassword = startPassword ? 1 : 0;
    return s;
}

// The program with every engine's row, on Qt surfaces, its views made.
class WindowLook : public ::testing::Test {
protected:
    explicit WindowLook(bool startPassword = false)
        : rig(test::withSettings(everyEngine(startPassword), {.surfaces = &surfaces})) {
        rig.run(5000);  // the start-up and its timers are through
    }

    // Every window shown, as far as showing it opens it.
    void openEveryWindow() {
        for (const auto& form : rig.program->forms().all()) {
            if (!form->visible) {
                form->show();
            }
            rig.scheduler.runPosted();
            views.sync();
        }
        // The longest line the warning box shows: the link-loss text.
        rig.program->warningBox().show(WarningBox::kLinkLoss, LinkSupervision::kBoxLine2,
                                       "09:30:05 / 11/12/2026");
        views.sync();
    }

    std::vector<Misfit> misfitsOf(const forms::Form& form) {
        std::vector<Misfit> all;
        for (const forms::Control* c : shownControls(form, views)) {
            for (Misfit& m : textMisfits(*c, views.widget(*c))) {
                all.push_back(std::move(m));
            }
        }
        return all;
    }

    QtSurfaceFactory surfaces;
    test::Rig rig;
    FormViews views{rig.program->forms(), kTwipsPerPixel, kTwipsPerPixel};
};

TEST_F(WindowLook, EveryCaptionFitsItsControl) {
    openEveryWindow();
    for (const auto& form : rig.program->forms().all()) {
        SCOPED_TRACE(form->name());
        EXPECT_TRUE(form->visible) << "not opened";
        const std::vector<Misfit> misfits = misfitsOf(*form);
        EXPECT_TRUE(misfits.empty()) << form->name() << ":" << describe(misfits);
    }
}

TEST_F(WindowLook, EveryWindowIsItsDesignedSizeLessItsFrame) {
    openEveryWindow();
    for (const auto& form : rig.program->forms().all()) {
        QWidget* window = views.window(*form);
        ASSERT_NE(window, nullptr) << form->name();
        const forms::WindowFrame frame = forms::windowFrame(form->border);
        const QSize designed(form->width / kTwipsPerPixel, form->height / kTwipsPerPixel);
        EXPECT_EQ(window->size(), QSize(designed.width() - 2 * frame.side,
                                        designed.height() - frame.caption - frame.side))
            << form->name() << ", border style " << static_cast<int>(form->border);
        // The controls sit under the menu bar, in the client area as designed.
        if (forms::hasMenuBar(*form)) {
            EXPECT_EQ(views.menuBar(*form)->height(), forms::kMenuBarPixels) << form->name();
        }
    }
}

// What a window holds lies in its client area: nothing hangs over the frame.
TEST_F(WindowLook, EveryControlLiesInItsWindowsClientArea) {
    openEveryWindow();
    for (const auto& form : rig.program->forms().all()) {
        // The main window's grey backdrop also covers the window widened for
        // the I/O panel; the main window has no frame.
        if (form->border == forms::BorderStyle::None) {
            continue;
        }
        const int width = forms::clientWidth(*form, kTwipsPerPixel);
        const int height = forms::clientHeight(*form, kTwipsPerPixel);
        for (const forms::Control* c : shownControls(*form, views)) {
            if (c->container != nullptr || !c->hasGeometry()) {
                continue;
            }
            EXPECT_LE(c->left + c->width, width)
                << c->path() << " reaches past the right edge by "
                << (c->left + c->width - width) / kTwipsPerPixel << " px";
            EXPECT_LE(c->top + c->height, height)
                << c->path() << " reaches past the bottom by "
                << (c->top + c->height - height) / kTwipsPerPixel << " px";
        }
    }
}

// The main window keeps its designed size: it has no border.
TEST_F(WindowLook, TheMainWindowIsItsDesignedSize) {
    const forms::Form& log = rig.form("Log");
    views.sync();
    ASSERT_EQ(log.border, forms::BorderStyle::None);
    EXPECT_EQ(views.window(log)->size(),
              QSize(log.width / kTwipsPerPixel, log.height / kTwipsPerPixel));
}

// A list that fills its window leaves no strip of the window's background.
TEST_F(WindowLook, ListsFillTheirWindows) {
    openEveryWindow();
    for (const char* address : {"Histo.List1", "MessagesError.List1"}) {
        const forms::Control& list = rig.control(address);
        const forms::Form& form = list.form();
        EXPECT_EQ(list.left, 0) << address;
        EXPECT_EQ(list.top, 0) << address;
        EXPECT_EQ(list.width, forms::clientWidth(form, kTwipsPerPixel)) << address;
        EXPECT_EQ(list.height, forms::clientHeight(form, kTwipsPerPixel)) << address;
    }
}

// The faces the windows name are drawn by the faces chosen for them, and no
// other installed face takes their place.
TEST(WindowFonts, EachDesignedFaceIsDrawnByItsChosenFace) {
    const struct {
        const char* designed;
        const char* drawn;
    } cases[] = {{"MS Sans Serif", "Liberation Sans"},
                 {"Microsoft Sans Serif", "Liberation Sans"},
                 {"Arial", "Liberation Sans"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        for (const bool bold : {false, true}) {
            forms::Font font;
            font.name = c.designed;
            font.bold = bold;
            const QFont q = toQFont(font);
            EXPECT_EQ(QFontInfo(q).family(), QString::fromLatin1(c.drawn)) << c.designed;
            EXPECT_EQ(QFontInfo(q).bold(), bold) << c.designed;
        }
    }
    // MS Sans Serif 8 pt: about 5 pixels a letter, a line of 13 or 14.
    const QFontMetrics sans(toQFont(forms::Font{}));
    EXPECT_NEAR(sans.horizontalAdvance("abcdefghijklmnopqrstuvwxyz") / 26.0, 5.0, 0.5);
    EXPECT_LE(sans.height(), 14);
}

// The cases seen on screen: the LE table's titles, the warning box's bold
// line, the thermometer's scale, the parameter dialog's fields.
TEST_F(WindowLook, TheCaptionsOnceCutAreWhole) {
    openEveryWindow();
    const std::vector<std::string> watched = {
        "Log.LabelHeadStep",    "Log.LabelHeadPhase", "Log.LabelHeadReady", "Log.LabelHeadVersion",
        "BoiteDialogue.Label1", "Log.Label79(1)",     "Log.Label79(7)",     "Saisie.Text1"};
    for (const std::string& address : watched) {
        const forms::Control& c = rig.control(address);
        QWidget* w = views.widget(c);
        ASSERT_NE(w, nullptr) << address;
        EXPECT_TRUE(textMisfits(c, w).empty()) << describe(textMisfits(c, w));
    }
    // The thermometer's scale marks stand clear of one another: none hides
    // part of its neighbour.
    const forms::Form& log = rig.form("Log");
    for (const auto& a : log.controls()) {
        for (const auto& b : log.controls()) {
            if (a->name() != "Label79" || b->name() != "Label79" || a->index() >= b->index()) {
                continue;
            }
            const QRect ra = views.widget(*a)->geometry();
            const QRect rb = views.widget(*b)->geometry();
            EXPECT_FALSE(ra.intersects(rb)) << a->id() << " \"" << a->caption << "\" and "
                                            << b->id() << " \"" << b->caption << "\" overlap";
        }
    }
    // One line, not wrapped.
    auto* line = qobject_cast<QLabel*>(views.widget(rig.control("BoiteDialogue.Label1")));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "No communication with machine");
    EXPECT_FALSE(line->wordWrap());
}

TEST_F(WindowLook, TheWarningBoxShowsTheWarningIcon) {
    openEveryWindow();
    const forms::Control& icon = rig.control("BoiteDialogue.Image1");
    EXPECT_EQ(icon.standardIcon, forms::StandardIcon::Warning);
    QWidget* w = views.widget(icon);
    ASSERT_NE(w, nullptr);
    const QImage drawn = w->grab().toImage();
    const QColor back = toQColor(icon.back);
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            inked += drawn.pixelColor(x, y) != back ? 1 : 0;
        }
    }
    EXPECT_GT(inked, drawn.width() * drawn.height() / 4) << "an empty grey square";
}

TEST_F(WindowLook, EachBorderStyleGetsItsWindowTypeAndBoxes) {
    openEveryWindow();
    for (const auto& form : rig.program->forms().all()) {
        SCOPED_TRACE(form->name());
        const Qt::WindowFlags flags = views.window(*form)->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), form->alwaysOnTop);
        if (form->border == forms::BorderStyle::None) {
            EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
            continue;
        }
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), form->controlBox);
        if (!form->controlBox || form->border == forms::BorderStyle::FixedDialog) {
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        } else {
            EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), form->minButton);
            EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), form->maxButton);
        }
        const Qt::WindowType type = views.window(*form)->windowType();
        switch (form->border) {
            case forms::BorderStyle::FixedToolWindow:
            case forms::BorderStyle::SizableToolWindow:
                EXPECT_EQ(type, Qt::Tool);
                break;
            case forms::BorderStyle::FixedDialog:
                EXPECT_EQ(type, Qt::Dialog);
                break;
            default:
                EXPECT_EQ(type, Qt::Window);
                break;
        }
    }
}

// The main window's user layout: the per-LE panel of START buttons and set
// points, reached with the user password.
class UserLayoutLook : public WindowLook {
protected:
    UserLayoutLook() : WindowLook(true) {}
};

TEST_F(UserLayoutLook, EveryCaptionOfThePerLePanelFits) {
    rig.set("Log.Text1", std::string(password_file::kDefaultUserPassword));
    rig.click("Log.OkStart");
    rig.run(1000);
    views.sync();
    ASSERT_EQ(rig.program->channels().AccessLevel, 0);
    const std::vector<Misfit> misfits = misfitsOf(rig.form("Log"));
    EXPECT_TRUE(misfits.empty()) << describe(misfits);
}

}  // namespace
}  // namespace lec
