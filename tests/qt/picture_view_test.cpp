#include "app/qt/picture_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QWindow>

#include "core/main_window.h"
#include "platform/qt/qt_surface.h"
#include "qt/qt_wait.h"
#include "records/trend_charts.h"
#include "support/rig.h"

namespace lec {
namespace {

// The regions Qt asks the view to paint.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            region = static_cast<QPaintEvent*>(event)->region();
            for (const QRect& r : region) {
                pixels += static_cast<std::int64_t>(r.width()) * r.height();
            }
        }
        return false;
    }
    int paints = 0;
    QRegion region;  // of the last paint
    std::int64_t pixels = 0;
};

class PictureViewTest : public ::testing::Test {
protected:
    PictureViewTest() : rig(options(surfaces)), chart(rig.control("Log.Picture13")), view(chart) {
        view.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // the picture inside a border
        view.resize(chart.surface->width() + 4, chart.surface->height() + 4);
        view.show();
        view.update();
        EXPECT_TRUE(test::runEventsUntil(
            [&] { return view.windowHandle() != nullptr && view.windowHandle()->isExposed(); }));
        view.installEventFilter(&watch);
    }

    static test::Rig::Options options(QtSurfaceFactory& surfaces) {
        test::Rig::Options o;
        o.surfaces = &surfaces;
        o.startProgram = false;
        return o;
    }
    const QImage& picture() const { return dynamic_cast<const QtSurface&>(*chart.surface).image(); }
    // Asks the view to show the surface's news; false when it painted nothing.
    bool showNews() {
        const int before = watch.paints;
        view.update();
        return test::runEventsUntil([&] { return watch.paints > before; }, 1000);
    }
    // What the window holds where the view shows the surface.
    QImage onScreen() {
        const auto* stored = dynamic_cast<const QImage*>(view.backingStore()->paintDevice());
        return stored == nullptr ? QImage()
                                 : stored->copy(QRect(view.origin(), picture().size()))
                                       .convertToFormat(picture().format());
    }

    QtSurfaceFactory surfaces;
    test::Rig rig;
    forms::Control& chart;
    PictureView view;
    PaintWatch watch;
};

// A chart step of a lit engine (both reference levels on the chart, the
// values moving) changes a column or two: the view repaints only those, and
// what the window shows stays the surface's picture, pixel for pixel.
TEST_F(PictureViewTest, AChartStepRepaintsOnlyWhatItDrew) {
    Program& p = *rig.program;
    LeChannel& c = p.channels().le[0];
    c.LePhase = 5;
    c.LeGraphRef27 = 25;
    c.LeGraphRef29 = 40;
    c.LeGraphColumn = 100;
    p.trendCharts().LeGraphPhaseSeen[0] = 5;
    p.trendCharts().step(0);  // the levels drawn across, once
    ASSERT_TRUE(showNews());

    constexpr int kSteps = 200;
    const std::int64_t before = watch.pixels;
    for (int i = 0; i < kSteps; ++i) {
        const int x = c.LeGraphColumn;
        const auto v = static_cast<Byte>(100 + (i * 37) % 50);
        c.LeLpc = c.LeLfc = c.LeVis = c.LeIr = c.LeRh = v;
        p.trendCharts().step(0);
        ASSERT_TRUE(showNews()) << "step " << i;
        const QRect asked = watch.region.boundingRect().translated(-view.origin());
        EXPECT_GE(asked.left(), x - 2) << "step " << i;  // the levels redrawn over the last step
        EXPECT_LE(asked.right(), x) << "step " << i;
    }
    const std::int64_t perStep = (watch.pixels - before) / kSteps;
    std::printf("[ picture ] a chart step repaints %lld of the view's %d pixels\n",
                static_cast<long long>(perStep), view.width() * view.height());
    EXPECT_LT(perStep, view.width() * view.height() / 50);
    EXPECT_TRUE(onScreen() == picture());
    EXPECT_FALSE(showNews()) << "nothing new, nothing painted";
}

// A new surface, or one of another size, is shown whole, with the back
// colour where the picture no longer reaches.
TEST_F(PictureViewTest, ANewSurfaceIsPaintedWhole) {
    Surface* chartSurface = chart.surface;
    QtSurface smaller(50, 40, Colour::rgb(10, 200, 30));
    chart.surface = &smaller;
    ASSERT_TRUE(showNews());
    EXPECT_EQ(watch.region, QRegion(view.rect()));
    const auto* stored = dynamic_cast<const QImage*>(view.backingStore()->paintDevice());
    ASSERT_NE(stored, nullptr);
    const QPoint o = view.origin();
    EXPECT_EQ(QColor(stored->pixel(o + QPoint(49, 39))), QColor(10, 200, 30));
    EXPECT_EQ(QColor(stored->pixel(o + QPoint(50, 39))), view.palette().color(QPalette::Window));

    chart.surface = chartSurface;
    ASSERT_TRUE(showNews());
    EXPECT_EQ(watch.region, QRegion(view.rect()));
    EXPECT_TRUE(onScreen() == picture());
}

}  // namespace
}  // namespace lec
