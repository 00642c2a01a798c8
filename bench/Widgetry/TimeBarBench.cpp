// The time bar's ruler scale: ticks and labels of a 1920-pixel ruler at
// 29.97 frames a second, at several zoom levels, into an off-screen context;
// the full and the cached repaint with markers, the cursor line, and the
// control's handling of a pointer move and of a press over 10,000 markers.
#include <benchmark/benchmark.h>

#include <vector>

#include "BE/IMarkers.h"
#include "BE/Preferences/IProperties.h"
#include "Tuvex/DC.h"
#include "Tuvex/SubView.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/TimeBarControl.h"
#include "Widgetry/TimeBarControlAppearance.h"

namespace {

using qelcore::utility::PlatformString;

class BenchTimeBar final : public Tuvex::TimeBarControlAppearance {
public:
    // Painted bars keep their ruler between paints and use the work bar.
    explicit BenchTimeBar(bool painted = false) : TimeBarControlAppearance(nullptr) {
        SetCachedRulerMode(painted);
        UseWorkBar(painted);
        LoadImages();
        LayOutTops();
        LayOutBiases();
        SetCreated(true);
    }
    void Refresh() override {}

protected:
    bool IsMouseCaptured() const override { return false; }
    std::int32_t GetClientWidth() const override { return 1920; }
};

// Frames per pixel: 1 (a frame a pixel) to a minute a pixel.
void BM_RulerScale1920(benchmark::State& state) {
    using qelmediatypes::TickTime;
    BenchTimeBar bar;
    bar.SetVideoTimecodeDisplay(qelmediatypes::kTimeDisplay_2997DropTimecode, {}, qelmediatypes::kFrameRate_VideoNTSC,
                                0);
    bar.SetTimeMin(TickTime(0));
    bar.SetTimeMax(TickTime::FromSeconds(4 * 3600));
    const double secondsPerPixel = double(state.range(0)) * 1001.0 / 30000.0;
    const TickTime span = TickTime::FromSeconds(secondsPerPixel * bar.GetScrollWidthInPixels());
    bar.SetZoomInOut(TickTime::FromSeconds(60), TickTime::FromSeconds(60) + span);
    Tuvex::DC dc(1920, bar.GetHeight(), 1.0f);
    for (auto _ : state) {
        bar.DrawRulerScale(dc, 0, 1920);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RulerScale1920)->Arg(1)->Arg(10)->Arg(100)->Arg(1800)->Unit(benchmark::kMillisecond);

// Numbered markers without the beat flag.
class BenchMarker final : public qelcore::classref::UnknownImpl<BE::IMarker, BE::IProperties> {
public:
    BenchMarker(qelmediatypes::TickTime t, PlatformString n) : mTime(t), mName(std::move(n)) {}
    qelmediatypes::TickTime GetTime() const override { return mTime; }
    PlatformString GetName() const override { return mName; }
    void Synchronize() override {}
    bool GetValue(const qelcore::utility::ImmutableString&, BE::SerializeableValue&) override { return false; }
    bool SetValue(const qelcore::utility::ImmutableString&, const BE::SerializeableValue&, bool) override {
        return false;
    }
    bool IsReadOnly(const qelcore::utility::ImmutableString&) override { return false; }
    void SetReadOnly(const qelcore::utility::ImmutableString&, bool) override {}
    bool GetObject(const qelcore::utility::ImmutableString&, BE::ISerializeableRef&) override { return false; }
    bool SetObject(const qelcore::utility::ImmutableString&, const BE::ISerializeableRef&, bool) override {
        return false;
    }
    bool Flush() override { return true; }
    qelcore::utility::ImmutableString GetWarningStation() override { return {}; }

private:
    qelmediatypes::TickTime mTime;
    PlatformString mName;
};

class BenchMarkers final : public qelcore::classref::UnknownImpl<BE::IMarkers> {
public:
    std::vector<BE::Ref<BE::IMarker>> GetMarkers() const override { return markers; }
    std::size_t GetCount() const override { return markers.size(); }
    std::vector<BE::Ref<BE::IMarker>> markers;
};

// A 1920-pixel bar over an hour showing 10 minutes, with markers spread over
// the hour (all of them in view when count is small).
void SetUpMarkedBar(BenchTimeBar& bar, int count, double spreadSeconds) {
    using qelmediatypes::TickTime;
    bar.SetVideoTimecodeDisplay(qelmediatypes::kTimeDisplay_2997DropTimecode, {}, qelmediatypes::kFrameRate_VideoNTSC,
                                0);
    bar.SetTimeMax(TickTime::FromSeconds(3600));
    bar.SetZoomInOut(TickTime::FromSeconds(60), TickTime::FromSeconds(660));
    bar.SetTime(TickTime::FromSeconds(300));
    bar.SetMarkInOutPoints(TickTime::FromSeconds(120), TickTime::FromSeconds(400));
    bar.SetWorkInOutPoints(TickTime::FromSeconds(200), TickTime::FromSeconds(500));
    auto markers = qelcore::classref::MakeRef<BenchMarkers>();
    for (int i = 0; i < count; ++i) {
        const std::u16string name = std::u16string(1, char16_t(u'0' + i % 10)) + char16_t(u'0' + (i / 10) % 10);
        markers->markers.push_back(qelcore::classref::MakeRef<BenchMarker>(
            TickTime::FromSeconds(60.0 + spreadSeconds * i / count), name));
    }
    bar.SetMarkers(markers);
}

// Every paint rebuilds the ruler picture (the dragged part, a key, changes).
void BM_FullRepaint1920With100Markers(benchmark::State& state) {
    BenchTimeBar bar(true);
    SetUpMarkedBar(bar, 100, 600.0);
    const Tuvex::Rect r(0, 0, 1920, bar.GetHeight());
    Tuvex::DC target(1920, r.height, 1.0f);
    int i = 0;
    for (auto _ : state) {
        bar.SetDraggedPart(++i % 2 ? 33 : 34);
        bar.DrawRuler(target, r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRepaint1920With100Markers)->Unit(benchmark::kMillisecond);

// Unchanged keys: a copy of the cache and the current-time thumb.
void BM_CachedRepaint1920(benchmark::State& state) {
    BenchTimeBar bar(true);
    SetUpMarkedBar(bar, 100, 600.0);
    const Tuvex::Rect r(0, 0, 1920, bar.GetHeight());
    Tuvex::DC target(1920, r.height, 1.0f);
    bar.DrawRuler(target, r);
    for (auto _ : state) {
        bar.DrawRuler(target, r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CachedRepaint1920)->Unit(benchmark::kMillisecond);

// The cursor line of a pointer move over a bar holding 10,000 markers.
void BM_CursorMoveOver10000Markers(benchmark::State& state) {
    using qelmediatypes::TickTime;
    BenchTimeBar bar(true);
    SetUpMarkedBar(bar, 10000, 3500.0);
    const Tuvex::Rect r(0, 0, 1920, bar.GetHeight());
    Tuvex::DC target(1920, r.height, 1.0f);
    bar.DrawRuler(target, r);
    int i = 0;
    for (auto _ : state) {
        bar.DrawCursorPosition(target, TickTime::FromSeconds(100.0 + (++i % 500)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CursorMoveOver10000Markers)->Unit(benchmark::kMicrosecond);

// The control made through its facade in a (hidden) window: 1920 pixels
// over an hour showing 10 minutes, 10,000 markers spread over the hour.
struct MarkedControl {
    MarkedControl() {
        using qelmediatypes::TickTime;
        window.CreateTopLevel("Bench", Tuvex::Rect(0, 0, 1940, 80));
        bar.UseWorkBar(true);
        bar.Create(&window, Tuvex::Point(0, 0), 1920, true);
        bar.SetVideoTimecodeDisplay(qelmediatypes::kTimeDisplay_2997DropTimecode, {},
                                    qelmediatypes::kFrameRate_VideoNTSC, 0);
        bar.SetTimeMax(TickTime::FromSeconds(3600));
        bar.SetZoomInOut(TickTime::FromSeconds(60), TickTime::FromSeconds(660));
        bar.SetMarkInOutPoints(TickTime::FromSeconds(120), TickTime::FromSeconds(400));
        bar.SetWorkInOutPoints(TickTime::FromSeconds(200), TickTime::FromSeconds(500));
        auto markers = qelcore::classref::MakeRef<BenchMarkers>();
        for (int i = 0; i < 10000; ++i)
            markers->markers.push_back(qelcore::classref::MakeRef<BenchMarker>(
                TickTime::FromSeconds(60.0 + 3500.0 * i / 10000), PlatformString(u"1")));
        bar.SetMarkers(markers);
    }
    Tuvex::WindowImpl window;
    Tuvex::TimeBarControl bar{&window};
};

// A pointer move without a button: hit tests for the cursor, the cursor
// line and the cursor-time message.
void BM_MouseMoveOver10000Markers(benchmark::State& state) {
    MarkedControl control;
    Tuvex::ViewBase& view = *control.bar.GetWindow();
    int i = 0;
    for (auto _ : state) {
        view.HandleMouseMove(Tuvex::Point(10 + (++i % 1900), 20), Tuvex::kKeyModNone);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MouseMoveOver10000Markers)->Unit(benchmark::kMicrosecond);

// A press that hits no marker (every marker is tested) and its release.
void BM_PressOver10000Markers(benchmark::State& state) {
    MarkedControl control;
    Tuvex::ViewBase& view = *control.bar.GetWindow();
    int i = 0;
    for (auto _ : state) {
        const Tuvex::Point at(10 + (++i % 1900), 30);
        view.HandleMouseDown(Tuvex::MouseButton::kLeft, at, Tuvex::kKeyModNone, 1);
        view.HandleMouseUp(Tuvex::MouseButton::kLeft, at, Tuvex::kKeyModNone);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PressOver10000Markers)->Unit(benchmark::kMicrosecond);

}  // namespace
