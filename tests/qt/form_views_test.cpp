/*
 * Checks that FormViews keeps Qt widgets in step with a forms model and carries Qt input back into
 * it. The fixture builds one form of controls placed in twips and syncs it once. Most tests then
 * change the model, call `sync`, and read the widgets. Others push synthesised mouse and key
 * events, or call widget setters as user input would, and check that the model's values and
 * handlers follow. Later tests drive syncs through QtScheduler and the event loop instead of
 * calling `sync`, and the last ones save the window as an image.
 */
#include "app/qt/form_views.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/qt/screenshot.h"
#include "forms/user_actions.h"
#include "forms/window_frame.h"
#include "platform/qt/program_events.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/qt_surface.h"
#include "qt/qt_wait.h"

namespace lec {
namespace {

using forms::Kind;
using forms::MouseAction;

// A release reports no buttons held, while a press or double click holds the button it names.
// `sendEvent` delivers synchronously, so the control's handlers have already run when this
// returns.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Sends only a key press with no release; `text` is the character the line edit would insert.
void sendKey(QWidget* w, int key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &event);
}

// The rightmost column of a dark pixel in `row` of the image: where a row's
// last glyph ends.
int lastInkColumn(const QImage& image, const QRect& row) {
    // Walks columns from the right and stops at the first one holding any pixel with a grey level
    // below 100 on the 0 to 255 scale; a row without such a pixel gives -1.
    for (int x = row.right(); x >= row.left(); --x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 100) {
                return x;
            }
        }
    }
    return -1;
}

// The views run at 15 twips a pixel both ways, so every twip figure below divides by 15: the label
// at (150, 300, 1500, 300) twips lands at (10, 20, 100, 20) pixels.
class FormViewsTest : public ::testing::Test {
protected:
    FormViewsTest() {
        form.caption = "Log";
        form.setSize(6000, 4500);  // 400 x 300 px at 15 twips a pixel
        form.border = forms::BorderStyle::FixedSingle;

        // A single '&' marks the access key and is dropped, while "&&" stands for one literal
        // ampersand, so the widget is expected to show "Fan & pump".
        label.caption = "&Fan && pump";
        label.setGeometry(150, 300, 1500, 300);
        check.caption = "Hold";
        check.setGeometry(150, 700, 1500, 300);
        text.setGeometry(150, 1100, 1500, 300);
        ok.caption = "OK";
        ok.isDefault = true;
        ok.setGeometry(150, 1500, 1500, 375);
        list.setGeometry(1800, 300, 3000, 1500);
        list.tabStops = {80};
        list.addItem("a\tX");
        list.addItem("wwwwww\tX");
        scroll.setGeometry(5000, 300, 255, 1500);
        scroll.min = 130;  // the bar runs backwards: 130 at the top
        scroll.max = 30;
        // On the Qt bar the value is mirrored as min + max - value, so 130 + 30 - 50 shows as 110.
        scroll.value = 50;
        picture.setGeometry(1800, 2000, 1500, 750);
        picture.surface = &surface;

        file.caption = "&File";
        for (auto* entry : {&open, &separator, &quit}) {
            entry->parentMenu = &file;
        }
        open.caption = "Open";
        // A caption of "-" makes the entry a separator action, which
        // MenusShowTheirEntriesAndPopUps checks.
        separator.caption = "-";
        quit.caption = "Quit";
        popupTitle.visible = false;  // only ever opened as a pop-up
        copy.parentMenu = &popupTitle;
        copy.caption = "Copy";

        // The window is shown and synced here, so each test starts with its widgets built and
        // visible.
        form.show();
        views.sync();
    }

    // What Qt sizes of a window whose outer size is `width` x `height` pixels.
    QSize inside(int width, int height) const {
        // The frame size depends on the form's border style, which is why `form` is passed in.
        return {width - forms::frameWidthPixels(form),
                height - forms::frameHeightPixels(form, false)};
    }

    template <class W>
    W* widgetOf(const forms::Control& c) {
        return qobject_cast<W*>(views.widget(c));
    }

    forms::FormSet forms;
    forms::Form& form = forms.create("Log");
    forms::Control& label = form.add(Kind::Label, "Label30", 0);
    forms::Control& check = form.add(Kind::CheckBox, "Check2");
    forms::Control& text = form.add(Kind::TextBox, "Text1");
    forms::Control& ok = form.add(Kind::CommandButton, "Command1");
    forms::Control& list = form.add(Kind::ListBox, "List4");
    forms::Control& scroll = form.add(Kind::VScrollBar, "VScroll1");
    forms::Control& picture = form.add(Kind::PictureBox, "Picture1");
    forms::Control& file = form.add(Kind::Menu, "mnuFile");
    forms::Control& open = form.add(Kind::Menu, "mnuOpen");
    forms::Control& separator = form.add(Kind::Menu, "mnuSep");
    forms::Control& quit = form.add(Kind::Menu, "mnuQuit");
    forms::Control& popupTitle = form.add(Kind::Menu, "mnuPopup");
    forms::Control& copy = form.add(Kind::Menu, "mnuCopy");
    QtSurface surface{100, 50, Colour::rgb(255, 0, 0)};
    // Declared after every control, so FormViews is built once the model is complete; the two 15s
    // are the twips per pixel across and down that every pixel figure in these tests assumes.
    FormViews views{forms, 15, 15};
};

// Each positive case equals 1440 divided by the dpi (96 gives 15, 144 gives 10). A zero or
// negative dpi falls back to 15, and a huge one is held at 1 rather than reaching 0.
TEST(TwipsPerPixel, FollowsTheDpiAndIsNeverZero) {
    const struct {
        double dpi;
        int twips;
    } cases[] = {{96, 15}, {120, 12}, {144, 10}, {0, 15}, {-3, 15}, {1e6, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormViews::twipsPerPixelAt(c.dpi), c.twips) << c.dpi;
    }
    EXPECT_GT(FormViews::screenTwipsPerPixel().x, 0);
}

TEST_F(FormViewsTest, WidgetsFollowTheModel) {
    QWidget* window = views.window(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Log");
    // The form's size is the outer one: the frame comes off.
    EXPECT_EQ(window->size(), inside(400, 300));

    auto* caption = widgetOf<QLabel>(label);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Fan & pump");
    // 150, 300, 1500 and 300 twips divided by 15.
    EXPECT_EQ(caption->geometry(), QRect(10, 20, 100, 20));

    auto* bar = widgetOf<QScrollBar>(scroll);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 30);
    EXPECT_EQ(bar->maximum(), 130);
    EXPECT_EQ(bar->value(), 110);

    label.caption = "Hot";
    label.back = Colour::rgb(0, 255, 0);
    check.back = colours::kPaleBlue;
    scroll.value = 130;
    views.sync();
    EXPECT_EQ(caption->text(), "Hot");
    EXPECT_EQ(caption->palette().color(QPalette::Window), QColor(0, 255, 0));
    auto* box = widgetOf<QCheckBox>(check);
    // A pixel near the top-right corner of the grabbed box shows the back colour; the test expects
    // kPaleBlue to paint as C0 C0 FF.
    EXPECT_EQ(box->grab().toImage().pixelColor(box->width() - 2, 2), QColor(0xC0, 0xC0, 0xFF));

    check.visible = false;
    views.sync();
    EXPECT_TRUE(widgetOf<QCheckBox>(check)->isHidden());
    // The model's value 130 mirrors to 130 + 30 - 130 = 30, the Qt minimum.
    EXPECT_EQ(bar->value(), 30);  // the model's min sits at the top

    // What changes while a control is hidden is there when it shows again.
    check.caption = "Held";
    // These changes are synced while the box is hidden, so they must be kept until it shows again;
    // 800 twips become 53 pixels, as 53.3 truncated.
    check.checked = 1;
    check.setGeometry(150, 800, 1500, 300);
    views.sync();
    check.visible = true;
    views.sync();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "Held");
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_EQ(box->geometry(), QRect(10, 53, 100, 20));

    form.hide();
    views.sync();
    EXPECT_FALSE(window->isVisible());
}

// The windows follow the program's events without being asked, once for all
// the events of one turn of the event loop, and nothing runs while nothing
// happens. A window shown again comes up to date at once.
TEST_F(FormViewsTest, TheWindowsFollowTheProgramsEventsAndRestBetween) {
    // Flushes events already queued, so the counts below start from a settled loop.
    test::runPendingEvents();
    auto* caption = widgetOf<QLabel>(label);
    QtScheduler scheduler;
    int ticks = 0;
    // The timer callback only changes the caption and never calls `sync`; the wait succeeds only
    // if the event loop itself brings the label up to date.
    auto timer = scheduler.createTimer("Timer1", 10,
                                       [&] { label.caption = "Tick " + std::to_string(++ticks); });
    timer->start();
    ASSERT_TRUE(test::runEventsUntil(
        [&] { return ticks >= 2 && caption->text() == QString("Tick %1").arg(ticks); }));
    timer->stop();
    test::runPendingEvents();

    // 200 ms of an idle loop must add no sync at all.
    const int quiet = views.syncCount();
    test::runEventsUntil([] { return false; }, 200);
    EXPECT_EQ(views.syncCount(), quiet) << "a sync with nothing to show";

    label.caption = "Posted";
    scheduler.post([] {});
    scheduler.post([] {});
    // Two posted callbacks and a handled program event in one turn of the loop must produce
    // exactly one sync.
    programEventHandled();
    test::runPendingEvents();
    EXPECT_EQ(caption->text(), "Posted");
    EXPECT_EQ(views.syncCount(), quiet + 1);

    // A stream of events is shown as often as a screen shows it, its last
    // change included.
    const int beforeStream = views.syncCount();
    QElapsedTimer stream;
    stream.start();
    auto fast = scheduler.createTimer("Timer2", 1,
                                      [&] { label.caption = "Tick " + std::to_string(++ticks); });
    fast->start();
    // A 1 ms timer runs for about 200 ms. The number of syncs is capped by the elapsed time over
    // kSyncGapMs, and the + 2 leaves room for partial gaps at either end.
    test::runEventsUntil([&] { return stream.elapsed() >= 200; }, 1000);
    fast->stop();
    const qint64 streamMs = stream.elapsed();
    // After the stream stops, the last caption must still be shown.
    ASSERT_TRUE(
        test::runEventsUntil([&] { return caption->text() == QString("Tick %1").arg(ticks); }));
    EXPECT_LE(views.syncCount() - beforeStream, streamMs / FormViews::kSyncGapMs + 2);

    QWidget* window = views.window(form);
    scheduler.post([&] { form.hide(); });
    ASSERT_TRUE(test::runEventsUntil([&] { return !window->isVisible(); }));
    // The caption changes while the window is hidden, in the same callback that shows it, so the
    // window must carry the new text as soon as it is visible.
    scheduler.post([&] {
        label.caption = "Shown again";
        form.show();
    });
    ASSERT_TRUE(test::runEventsUntil([&] { return window->isVisible(); }));
    EXPECT_EQ(caption->text(), "Shown again");
}

TEST_F(FormViewsTest, ALeftClickOnACheckBoxIsDownUpClickOnce) {
    std::vector<std::string> events;
    check.onMouse = [&](MouseAction a, forms::MouseButton, int, int) {
        events.emplace_back(a == MouseAction::Down ? "down" : a == MouseAction::Up ? "up" : "move");
    };
    check.onClick = [&] { events.emplace_back("click"); };
    auto* box = widgetOf<QCheckBox>(check);

    // Press and release at the same point inside the box give Down, Up and Click, and toggle
    // `checked` from 0 to 1 in the model. The widget follows only on the next sync.
    sendMouse(box, QEvent::MouseButtonPress, {5, 5});
    sendMouse(box, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(check.checked, 1);
    views.sync();
    EXPECT_EQ(box->checkState(), Qt::Checked);

    // Released off the box: no click, the box stays as the model has it.
    events.clear();
    sendMouse(box, QEvent::MouseButtonPress, {5, 5});
    // The release lands 50 pixels left of the box, outside it, so no Click fires and the model
    // keeps 1.
    sendMouse(box, QEvent::MouseButtonRelease, {-50, 5});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(check.checked, 1);
    EXPECT_EQ(box->checkState(), Qt::Checked);

    // A double click: Down Up Click DblClick Up; a right click has no click.
    events.clear();
    label.onMouse = check.onMouse;
    label.onClick = check.onClick;
    label.onDblClick = [&] { events.emplace_back("dblclick"); };
    QWidget* caption = views.widget(label);
    // Qt sends a DblClick event in place of the second press, so the expected list has "dblclick"
    // where a second "down" would be.
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                      QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        sendMouse(caption, type, {5, 5});
    }
    // A right-button press and release give Down and Up but no Click.
    sendMouse(caption, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    sendMouse(caption, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
    EXPECT_EQ(events,
              (std::vector<std::string>{"down", "up", "click", "dblclick", "up", "down", "up"}));
}

TEST_F(FormViewsTest, TypedKeysPassTheKeyPressHandler) {
    // A handler that sets the key to 0 swallows it, and one that changes it replaces the typed
    // character. Each accepted character counts as one Change.
    const struct {
        const char* name;
        std::function<void(int&)> onKeyPress;
        std::string typed;
    } cases[] = {
        {"plain", {}, "ab"},
        {"swallowed", [](int& k) { k = k == 'b' ? 0 : k; }, "a"},
        {"replaced", [](int& k) { k = std::toupper(k); }, "AB"},
    };
    auto* edit = widgetOf<QLineEdit>(text);
    for (const auto& c : cases) {
        // Both model and line edit are emptied before each case, so earlier text cannot leak into
        // the next.
        forms::assignText(text, "");
        views.sync();
        int changes = 0;
        text.onChange = [&] { ++changes; };
        text.onKeyPress = c.onKeyPress;
        sendKey(edit, Qt::Key_A, "a");
        sendKey(edit, Qt::Key_B, "b");
        EXPECT_EQ(text.text, c.typed) << c.name;
        EXPECT_EQ(changes, static_cast<int>(c.typed.size())) << c.name;
        views.sync();
        EXPECT_EQ(edit->text().toStdString(), c.typed) << c.name;
    }

    int pressed = 0;
    ok.onClick = [&] { ++pressed; };
    // Return in the text box clicks the default button, `ok`, which the fixture marks with
    // `isDefault`.
    sendKey(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(pressed, 1);
}

TEST_F(FormViewsTest, TheCloseBoxAsksTheForm) {
    bool mayClose = false;
    int asked = 0;
    form.onCloseRequest = [&] {
        ++asked;
        return mayClose;
    };
    QWidget* window = views.window(form);
    // The close request is put to `onCloseRequest`. With false the form stays visible; with true
    // it is unloaded and the window hides.
    window->close();
    views.sync();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form.visible);
    EXPECT_TRUE(window->isVisible());

    mayClose = true;
    window->close();
    views.sync();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(form.loaded);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FormViewsTest, AMovedScrollBarReachesTheModelThroughItsMirror) {
    int changes = 0;
    scroll.onChange = [&] { ++changes; };
    // Qt's 120 reaches the model as 130 + 30 - 120 = 40, with one Change. The following sync must
    // not raise another.
    widgetOf<QScrollBar>(scroll)->setValue(120);  // as a click on the track would
    EXPECT_EQ(scroll.value, 40);
    EXPECT_EQ(changes, 1);
    views.sync();
    EXPECT_EQ(changes, 1);  // the sync does not echo it back

    // The thumb held: Scroll events only; let go: one Change.
    int scrolls = 0;
    scroll.onScroll = [&] { ++scrolls; };
    auto* bar = widgetOf<QScrollBar>(scroll);
    // While the slider is held, each move raises Scroll and updates the value (100 becomes 60),
    // but Change waits for the release.
    bar->setSliderDown(true);
    bar->setValue(110);
    bar->setValue(100);
    EXPECT_EQ(scroll.value, 60);
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(changes, 1);
    bar->setSliderDown(false);
    EXPECT_EQ(changes, 2);
}

TEST_F(FormViewsTest, ListColumnsLineUpAtTheTabStops) {
    auto* rows = widgetOf<QListWidget>(list);
    ASSERT_EQ(rows->count(), 2);
    const QImage image = rows->viewport()->grab().toImage();
    // The two rows' first columns differ in width ("a" against "wwwwww"), so equal last-ink
    // columns mean the "X" column is aligned.
    const int first = lastInkColumn(image, rows->visualItemRect(rows->item(0)));
    const int second = lastInkColumn(image, rows->visualItemRect(rows->item(1)));
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, second);
    // 80 dialog units are 20 average characters: far right of "wwwwww".
    const double stop = QFontMetricsF(rows->font()).averageCharWidth() * 20;
    EXPECT_GT(first, stop);
    // The "X" must end within 20 pixels to the right of the tab stop.
    EXPECT_LT(first, stop + 20);

    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    // Selecting a row sets `listIndex` and raises Click, as a user's click would.
    rows->setCurrentRow(1);  // as a click on the row would
    EXPECT_EQ(list.listIndex, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormViewsTest, MenusShowTheirEntriesAndPopUps) {
    QMenuBar* bar = views.menuBar(form);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(views.action(separator)->isSeparator());
    EXPECT_FALSE(views.action(popupTitle)->isVisible());  // not in the bar

    int quits = 0;
    quit.onClick = [&] { ++quits; };
    // Triggering the action runs the entry's `onClick`.
    views.action(quit)->trigger();
    EXPECT_EQ(quits, 1);

    quit.checked = 1;
    views.sync();
    EXPECT_TRUE(views.action(quit)->isChecked());

    // The pop-up opens through the event loop rather than at once, hence the wait for it to become
    // visible.
    form.popupMenu(popupTitle);
    QMenu* popup = views.action(popupTitle)->menu();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(test::runEventsUntil([&] { return popup->isVisible(); }));
    popup->close();
}

TEST_F(FormViewsTest, PicturesShowTheirSurface) {
    QWidget* view = views.widget(picture);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
    // The red fill from the fixture is painted over in blue at (5, 5), and a sync must carry this
    // into the view.
    surface.fillBox(0, 0, 20, 20, Colour::rgb(0, 0, 255));
    views.sync();
    EXPECT_EQ(view->grab().toImage().pixelColor(5, 5), QColor(0, 0, 255));
}

TEST_F(FormViewsTest, TheMouseCountsInPixelsOnADrawingAndInTwipsElsewhere) {
    auto& bare = form.add(Kind::PictureBox, "Picture9");
    bare.setGeometry(6000, 300, 600, 1500);
    views.sync();
    std::vector<std::pair<int, int>> at;
    auto record = [&](MouseAction, forms::MouseButton, int x, int y) { at.emplace_back(x, y); };
    picture.onMouse = record;
    bare.onMouse = record;
    sendMouse(views.widget(picture), QEvent::MouseButtonPress, {4, 6});
    sendMouse(views.widget(bare), QEvent::MouseButtonPress, {4, 6});
    // The picture with a surface reports (4, 6) in pixels, and the bare one reports twips: 4 × 15
    // = 60 and 6 × 15 = 90.
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{4, 6}, {60, 90}}));
}

TEST_F(FormViewsTest, ControlsAddedLaterAppearInTheirContainer) {
    auto& frame = form.add(Kind::Frame, "Frame1");
    frame.caption = "Lamps";
    frame.setGeometry(3000, 3000, 1500, 1200);
    auto& late = form.add(Kind::Label, "Label99");
    late.caption = "late";
    late.container = &frame;
    late.setGeometry(150, 300, 600, 300);
    // The late label must be created inside the frame's widget, placed relative to it: 150, 300
    // and 600 twips become 10, 20 and 40 pixels.
    views.sync();
    QWidget* lateWidget = views.widget(late);
    ASSERT_NE(lateWidget, nullptr);
    EXPECT_EQ(lateWidget->parentWidget(), views.widget(frame));
    EXPECT_EQ(lateWidget->geometry(), QRect(10, 20, 40, 20));
    EXPECT_TRUE(lateWidget->isVisible());

    // A click on the label is the label's alone, not the frame's too.
    int frameEvents = 0;
    int lateClicks = 0;
    frame.onMouse = [&](MouseAction, forms::MouseButton, int, int) { ++frameEvents; };
    frame.onClick = [&] { ++frameEvents; };
    late.onClick = [&] { ++lateClicks; };
    sendMouse(lateWidget, QEvent::MouseButtonPress, {3, 3});
    sendMouse(lateWidget, QEvent::MouseButtonRelease, {3, 3});
    EXPECT_EQ(lateClicks, 1);
    EXPECT_EQ(frameEvents, 0);
}

// A layout that resizes the window has it centred again; the keyboard goes
// where the form asks, once per request.
TEST_F(FormViewsTest, TheFormAsksForTheCentreAndTheFocus) {
    QWidget* window = views.window(form);
    // The window starts at the corner, so a correct position must come from the centring request.
    // 3000 × 1500 twips is 200 × 100 pixels outside, and the expected position puts the inner
    // size's centre at the centre of the available screen area.
    window->move(0, 0);
    form.setSize(3000, 1500);
    form.centreOnScreen();
    views.sync();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = inside(200, 100);
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->pos(), area.center() - QPoint(size.width() / 2, size.height() / 2));

    form.setFocus(text);
    views.sync();
    EXPECT_EQ(window->focusWidget(), widgetOf<QLineEdit>(text));
    // Focus is moved away by hand. The later sync must leave it there, as the request was already
    // honoured.
    widgetOf<QWidget>(ok)->setFocus();
    views.sync();
    EXPECT_NE(window->focusWidget(), widgetOf<QLineEdit>(text)) << "asked once, done once";
}

TEST_F(FormViewsTest, AScreenshotIsTheWindowAsPng) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("log.png").toStdString();
    ASSERT_TRUE(saveScreenshot(views, form, path));
    // The saved PNG has the window's inner size, without the frame.
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), inside(400, 300));
}

TEST_F(FormViewsTest, AWindowAsShownIsSavedOnlyWhileShown) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("shown.png").toStdString();
    form.hide();
    // The call returns an error text or nullopt. A hidden form and an unwritable path each give
    // their own message.
    EXPECT_EQ(saveWindowAsShown(views, form, path), "window " + form.name() + " is not shown");
    form.show();
    EXPECT_EQ(saveWindowAsShown(views, form, path), std::nullopt);
    EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
    EXPECT_EQ(saveWindowAsShown(views, form, dir.filePath("no/such/x.png").toStdString()),
              "cannot write " + dir.filePath("no/such/x.png").toStdString());
}

}  // namespace
}  // namespace lec
