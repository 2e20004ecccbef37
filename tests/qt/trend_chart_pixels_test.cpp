// The trend charts on the surface the program draws on, pixel for pixel: a
// chart that redraws its reference lines only where something was drawn
// since must show what it would show if it redrew them across at every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/main_window.h"
#include "core/settings_store.h"
#include "platform/qt/qt_surface.h"
#include "records/trend_charts.h"
#include "support/rig.h"

namespace lec {
namespace {

// A Qt surface that says after every drawing call that all of it changed:
// the charts drawn on it redraw their reference lines across at every step.
class AllChangedSurface : public QtSurface {
public:
    using QtSurface::QtSurface;
    void clear(Colour background) override {
        QtSurface::clear(background);
        touchedAll();
    }
    void point(int x, int y, Colour c) override {
        QtSurface::point(x, y, c);
        touchedAll();
    }
    void line(int x1, int y1, int x2, int y2, Colour c) override {
        QtSurface::line(x1, y1, x2, y2, c);
        touchedAll();
    }
    void fillBox(int x1, int y1, int x2, int y2, Colour c) override {
        QtSurface::fillBox(x1, y1, x2, y2, c);
        touchedAll();
    }
    void text(int x, int y, std::string_view utf8, Colour c, int pointSize) override {
        QtSurface::text(x, y, utf8, c, pointSize);
        touchedAll();
    }
};

class AllChangedSurfaces : public SurfaceFactory {
public:
    std::unique_ptr<Surface> createSurface(int width, int height, Colour background) override {
        return std::make_unique<AllChangedSurface>(width, height, background);
    }
};

// The same pseudo-random run on a program: chart steps of any engine with
// values all over the chart and, now and then, a new phase (ticks, shading,
// the restart line), new levels (rows 0 to 10 among them, under the phase
// ticks, and both levels close together, so that lines and values cross),
// the freeze line, the data logger's mark, the corner of phase 0, a clear,
// scrolling on or off, a jump of the column (mostly to the levels' values,
// past the edge too) and the SHT and motor traces on or off.
class ChartRun {
public:
    explicit ChartRun(SurfaceFactory& surfaces) : rig_(options(surfaces)) {}

    // One event, then a step of the engine it concerned; its index.
    int next() {
        Program& p = *rig_.program;
        TrendCharts& charts = p.trendCharts();
        const int le = static_cast<int>(random(kLeCount));
        LeChannel& c = p.channels().le[static_cast<std::size_t>(le)];
        const std::uint32_t what = random(1000);
        if (what < 30) {
            c.LePhase = static_cast<Byte>(random(8));
        } else if (what < 45) {
            c.LeGraphRef27 = static_cast<Byte>(random(4) == 0 ? 245 + random(11) : random(256));
        } else if (what < 60) {
            c.LeGraphRef29 = static_cast<Byte>(c.LeGraphRef27 + random(8));
        } else if (what < 70) {
            c.LeGraphRef24 = static_cast<Byte>(random(128));
        } else if (what < 80) {
            toggle("Log.mnuRegulateActive");
        } else if (what < 95) {
            charts.markLogging();
        } else if (what < 100) {
            charts.phaseSeen(le);
        } else if (what < 104) {
            charts.GraphMenuTarget = le;
            rig_.control("Log.mnuClearScreen").onClick();
        } else if (what < 110) {
            toggle("Log.mnuScroll");
        } else if (what < 116) {
            // Mostly under the levels' values, at the left.
            c.LeGraphColumn = static_cast<std::int32_t>(random(4) == 0 ? random(520) : random(40));
        } else if (what < 120) {
            SoftwareSettings& settings = p.settings().settings();
            settings.HideSht = static_cast<Byte>(random(2));
            settings.MotorRpmControl = static_cast<Byte>(random(2));
        }
        for (Byte* value : {&c.LeLpc, &c.LeLfc, &c.LeVis, &c.LeIr, &c.LeRh, &c.LeMotorDa}) {
            *value = static_cast<Byte>(random(256));
        }
        c.LeMat = static_cast<Byte>(random(128));
        c.LeSht = static_cast<Byte>(random(128));
        charts.step(le);
        return le;
    }

    const QImage& chart(int le) {
        return dynamic_cast<const QtSurface&>(
                   *rig_.control(std::string("Log.") + kChartPictures[le]).surface)
            .image();
    }

private:
    static test::Rig::Options options(SurfaceFactory& surfaces) {
        test::Rig::Options o;
        o.surfaces = &surfaces;
        o.startProgram = false;  // no timer runs: only the steps drawn here
        return o;
    }
    std::uint32_t random(std::uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }
    void toggle(const std::string& entry) {
        forms::Control& c = rig_.control(entry);
        c.checked = c.checked == 0 ? 1 : 0;
    }

    test::Rig rig_;
    std::uint32_t state_ = 12345;
};

TEST(TrendChartPixels, ReferenceLinesRedrawnWhereNeededShowWhatRedrawingThemAcrossShows) {
    QtSurfaceFactory surfaces;
    AllChangedSurfaces acrossEveryStep;
    ChartRun run(surfaces);
    ChartRun reference(acrossEveryStep);
    for (int i = 0; i < 8000; ++i) {
        const int le = run.next();
        ASSERT_EQ(reference.next(), le);
        ASSERT_TRUE(run.chart(le) == reference.chart(le)) << "step " << i << ", LE index " << le;
    }
    for (int le = 0; le < kLeCount; ++le) {
        EXPECT_TRUE(run.chart(le) == reference.chart(le)) << "LE index " << le;
    }
}

}  // namespace
}  // namespace lec
