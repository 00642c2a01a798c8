// The time bar's ruler scale: ticks and labels of a 1920-pixel ruler at
// 29.97 frames a second, at several zoom levels, into an off-screen context;
// the full and the cached repaint with markers, the cursor line, and the
// control's handling of a pointer move and of a press over 10,000 markers.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <map>
#include <vector>

#include "BE/IMarkers.h"
#include "BE/Preferences/IProperties.h"
#include "Tuvex/DC.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/TimeBarControl.h"
#include "Widgetry/TimeBarControlAppearance.h"
#include "qelcore/utility/UTF.h"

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
// The floor below draws the same operations straight with cairo and pango.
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

// The floor of the full repaint: the operations one full repaint draws
// (recorded once), each drawn the plain way with cairo and pango into a
// 1920-pixel surface: boxes filled, pictures painted from surfaces made
// beforehand, one pango layout reused for every label (with its shadow).
void BM_PlainCairoFullRepaintFloor(benchmark::State& state) {
    std::vector<Tuvex::Testing::DrawOp> ops;
    int height = 0;
    {
        BenchTimeBar bar(true);
        SetUpMarkedBar(bar, 100, 600.0);
        height = bar.GetHeight();
        const Tuvex::Rect r(0, 0, 1920, height);
        Tuvex::DC target(1920, height, 1.0f);
        bar.SetDraggedPart(33);
        bar.DrawRuler(target, r);
        Tuvex::Testing::DrawRecorder recorder;
        bar.SetDraggedPart(34);
        bar.DrawRuler(target, r);
        ops = recorder.Ops();
    }
    std::map<Tuvex::Testing::DrawOpKind, int> counts;
    for (const auto& op : ops) ++counts[op.kind];
    const auto unit = [](std::uint8_t c) { return c / 255.0; };
    // One picture surface per size a picture is drawn at.
    std::map<std::pair<int, int>, cairo_surface_t*> pictures;
    std::vector<std::string> texts(ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const auto& op = ops[i];
        if (op.kind == Tuvex::Testing::DrawOpKind::kString) texts[i] = qelcore::utility::UTF16to8(op.text);
        if (op.kind != Tuvex::Testing::DrawOpKind::kImage && op.kind != Tuvex::Testing::DrawOpKind::kBitBlt) continue;
        auto& picture = pictures[{op.rect.width, op.rect.height}];
        if (picture) continue;
        picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(op.rect.width, 1), std::max(op.rect.height, 1));
        cairo_t* pc = cairo_create(picture);
        cairo_set_source_rgba(pc, 0.5, 0.5, 0.6, 0.8);
        cairo_paint(pc);
        cairo_destroy(pc);
    }
    std::vector<std::uint32_t> pixels(std::size_t(1920) * std::size_t(height));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, 1920, height, 1920 * 4);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    for (auto _ : state) {
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const auto& op = ops[i];
            const auto& r = op.rect;
            switch (op.kind) {
                case Tuvex::Testing::DrawOpKind::kLine:
                    cairo_set_source_rgba(cr, unit(op.color.red), unit(op.color.green), unit(op.color.blue), op.opacity);
                    cairo_rectangle(cr, std::min(r.x, r.x + r.width), std::min(r.y, r.y + r.height),
                                    std::abs(r.width) + 1, std::abs(r.height) + 1);
                    cairo_fill(cr);
                    break;
                case Tuvex::Testing::DrawOpKind::kImage:
                case Tuvex::Testing::DrawOpKind::kBitBlt:
                    cairo_set_source_surface(cr, pictures[{r.width, r.height}], r.x, r.y);
                    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                    cairo_fill(cr);
                    break;
                case Tuvex::Testing::DrawOpKind::kString:
                    cairo_save(cr);
                    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                    cairo_clip(cr);
                    pango_layout_set_text(layout, texts[i].c_str(), -1);
                    cairo_set_source_rgb(cr, unit(op.secondColor.red), unit(op.secondColor.green),
                                         unit(op.secondColor.blue));
                    cairo_move_to(cr, r.x, r.y + 1);
                    pango_cairo_show_layout(cr, layout);
                    cairo_set_source_rgb(cr, unit(op.color.red), unit(op.color.green), unit(op.color.blue));
                    cairo_move_to(cr, r.x, r.y);
                    pango_cairo_show_layout(cr, layout);
                    cairo_restore(cr);
                    break;
                default:  // fills (and any frame or gradient) as boxes of their colour
                    cairo_set_source_rgba(cr, unit(op.color.red), unit(op.color.green), unit(op.color.blue), op.opacity);
                    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                    cairo_fill(cr);
                    break;
            }
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    for (const auto& [kind, n] : counts)
        state.counters["op" + std::to_string(static_cast<int>(kind))] = n;
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    for (auto& [size, picture] : pictures) cairo_surface_destroy(picture);
}
BENCHMARK(BM_PlainCairoFullRepaintFloor)->Unit(benchmark::kMillisecond);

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
