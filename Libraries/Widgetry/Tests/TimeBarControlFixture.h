#pragma once
// A time bar made through its facade in a shown window, with the view behind
// it for geometry, screen points of its parts and the messages of its
// stations.
#include <gtest/gtest.h>

#include <memory>

#include "Plov/Plov.h"
#include "TimeBarControlImplBase.h"
#include "TimeBarFixture.h"
#include "TimeBarMarkerFakes.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/TimeBarControl.h"
#include "qelcore/testing/MessageCatcher.h"

namespace WidgetryTest {

using Bar = Tuvex::TimeBarControlAppearance;
using Tuvex::Testing::EventDriver;

class TimeBarControlFixture : public TimeBarFixture {
protected:
    static constexpr int kWindowX = 100, kWindowY = 50, kBarY = 10, kWidth = 800, kNaviThumbWidth = 7;

    void SetUp() override {
        TimeBarFixture::SetUp();
        EventDriver::Reset();
        window.CreateTopLevel("Host", Tuvex::Rect(kWindowX, kWindowY, 900, 120));
        window.Show();
        limiter.SetZoomFactors(std::pair{0.01, 10000.0});
    }
    void TearDown() override {
        EventDriver::Reset();
        TimeBarFixture::TearDown();
    }

    // [0, 60 s] at 30 frames, showing 10 to 40 s, marked 15 to 25 s.
    std::unique_ptr<Tuvex::TimeBarControl> MakeBar(int width = kWidth, bool workBar = false) {
        // The host tells its limiter the ruler's width (the client less the
        // navigation thumb).
        limiter.SetScrollWidthInPixels(width - kNaviThumbWidth);
        limiter.SetDuration(Sec(60));
        auto bar = std::make_unique<Tuvex::TimeBarControl>(&window, &limiter);
        bar->UseWorkBar(workBar);
        bar->Create(&window, Tuvex::Point(0, kBarY), unsigned(width), true);
        bar->Show();
        bar->SetVideoTimecodeDisplay(qelmediatypes::kTimeDisplay_30Timecode, {}, qelmediatypes::kFrameRate_Video30, 0);
        bar->SetTimeMax(Sec(60));
        bar->SetZoomInOut(Sec(10), Sec(40));
        bar->SetMarkInOutPoints(Sec(15), Sec(25));
        Tuvex::Testing::Desktop::Get().UpdateAll();
        return bar;
    }
    static Tuvex::TimeBarControlImplBase& Impl(Tuvex::TimeBarControl& bar) {
        return static_cast<Tuvex::TimeBarControlImplBase&>(*bar.GetWindow());
    }
    // A bar point on the screen.
    static Tuvex::Point Screen(int x, int y) { return Tuvex::Point(kWindowX + x, kWindowY + kBarY + y); }
    // The middle of a part's picture (of the zoom bar between the thumbs).
    static Tuvex::Point PartPoint(Tuvex::TimeBarControl& bar, std::int32_t part) {
        auto& impl = Impl(bar);
        if (part == Bar::partValue_ZoomCenter) {
            const auto left = [&](std::int32_t p) { return impl.GetUnbiasedPartOffset(p) + impl.GetItemBias(p); };
            return Screen((left(part) + left(Bar::partValue_ZoomOut)) / 2, impl.GetItemTop(part) + 1);
        }
        const int x = impl.GetUnbiasedPartOffset(part) + impl.GetItemBias(part) + impl.GetItemExtent(part).width / 2;
        const int y = impl.GetItemTop(part) + impl.GetItemExtent(part).height / 2;
        return Screen(x, y);
    }
    // A height of the ruler below the zoom and navigation tracks and above
    // the frame box, where only the marks lie.
    static int EmptyY(Tuvex::TimeBarControl& bar) { return Impl(bar).GetItemTop(Bar::itemRulerTrack) + 14; }
    // A ruler point whose x shows t, at a height where no part lies.
    static Tuvex::Point RulerPoint(Tuvex::TimeBarControl& bar, TickTime t) {
        auto& impl = Impl(bar);
        return Screen(impl.RulerTimeToX(t), EmptyY(bar));
    }

    Tuvex::WindowImpl window;
    Tuvex::ZoomLimiter limiter;
};

// Every message of the bar's two stations, in order.
struct BarMessages {
    explicit BarMessages(Tuvex::TimeBarControl& bar)
        : values(bar.GetValueChangeStationID()), zooms(bar.GetZoomChangeStationID()) {}
    qelcore::testing::MessageCatcher values;
    qelcore::testing::MessageCatcher zooms;
    std::size_t Count() const { return values.Count() + zooms.Count(); }
};

}  // namespace WidgetryTest
