// Video frames on the screen: a 1920 x 1080 frame blitted into a 320 x 180
// thumbnail (run once as is and once with CW_DEVICE_SCALE=2), and a
// 1920 x 1080 overlay with half its pixels drawn composited over video,
// next to a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Frix/VideoFrameMemory.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"
#include "Widgetry/VideoFrameBlit.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// Makes a frame with varied contents: byte i holds i * 7 modulo 256, so the first pixel gets 0, 7,
// 14, 21. As 7 is odd, all 256 byte values occur before the pattern repeats, every 64 pixels if
// the rows are contiguous.
Tuvex::VideoFrameBlit::VideoFrameRef Frame() {
    Tuvex::VideoFrameBlit::VideoFrameRef f;
    Frix::CreateVideoFrame(f, qelmediatypes::kPixelFormat_BGRA_4444_8u, kW, kH, qelmediatypes::kPixelAspectRatio_Square,
                           false, false);
    auto mem = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(f.get());
    // The loop runs to the frame's own memory size, not kW * kH * 4, so row padding, if there is
    // some, is filled too.
    for (std::size_t i = 0; i < mem->GetMemorySize(); ++i) mem->GetBaseAddress()[i] = static_cast<std::uint8_t>(i * 7);
    return f;
}

// Half the overlay drawn: every other 8-pixel run is coloured.
std::vector<std::uint32_t> Overlay() {
    std::vector<std::uint32_t> o(std::size_t(kW) * kH);
    // Pixels 0 to 7 are clear, 8 to 15 coloured, and so on. The width is a multiple of 16 (1920 /
    // 16 = 120), so each row starts with a clear run and the runs line up as vertical stripes.
    for (std::size_t i = 0; i < o.size(); ++i) o[i] = (i / 8) % 2 ? 0xFF20C040u : 0u;
    return o;
}

void BM_BlitFrameToThumbnail(benchmark::State& state) {
    const auto frame = Frame();
    Tuvex::DC dc(320, 180, Tuvex::GetScaleFactor());
    for (auto _ : state) {
        Tuvex::VideoFrameBlit::BlitFrame(frame, {0, 0, kW, kH}, dc, {0, 0, 320, 180},
                                         qelmediatypes::FieldType::kFieldType_Progressive, false, 1.0f);
    }
    // The label carries the scale, so the results of runs at different scales can be told apart.
    state.SetLabel("scale " + std::to_string(Tuvex::GetScaleFactor()));
}
BENCHMARK(BM_BlitFrameToThumbnail)->Unit(benchmark::kMillisecond);

void BM_CopyOfOverlayBytes(benchmark::State& state) {
    const auto source = Overlay();
    // Allocated and zeroed before the loop, so the timing covers the copy alone: 1920 * 1080 * 4 =
    // 8,294,400 bytes a round.
    std::vector<std::uint32_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_CopyOfOverlayBytes)->Unit(benchmark::kMillisecond);

void BM_BlitOffscreen(benchmark::State& state) {
    const auto frame = Frame();
    const auto overlay = Overlay();
    std::vector<std::uint32_t> buffer(overlay.size());
    Tuvex::DC dc(kW, kH, 1.0f);
    for (auto _ : state) {
        // Each round starts from the same overlay pixels, whatever the last call left in the
        // buffer. The refill is itself a full copy, so it must stay between the pause and the
        // resume or it would be counted.
        state.PauseTiming();
        std::memcpy(buffer.data(), overlay.data(), overlay.size() * 4);
        state.ResumeTiming();
        // The row stride is in bytes, 1920 * 4 = 7680. Source, target and video rectangles have
        // the same size, so no scaling is asked for.
        Tuvex::VideoFrameBlit::BlitOffscreen(buffer.data(), kW * 4, {0, 0, kW, kH}, dc, {0, 0, kW, kH}, {}, false,
                                             frame, {0, 0, kW, kH});
    }
}
BENCHMARK(BM_BlitOffscreen)->Unit(benchmark::kMillisecond);

// Uses the same frame, overlay and untimed refill as BM_BlitOffscreen, so the two times can be
// compared directly.
void BM_CompositeOntoZoomedVideo(benchmark::State& state) {
    const auto frame = Frame();
    const auto overlay = Overlay();
    std::vector<std::uint32_t> buffer(overlay.size());
    Tuvex::DC dc(kW, kH, 1.0f);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(buffer.data(), overlay.data(), overlay.size() * 4);
        state.ResumeTiming();
        Tuvex::VideoFrameBlit::CompositeOffscreenUIontoZoomedVideo(buffer.data(), kW * 4, {0, 0, kW, kH}, frame,
                                                                   {0, 0, kW, kH}, dc, {0, 0, kW, kH});
    }
}
BENCHMARK(BM_CompositeOntoZoomedVideo)->Unit(benchmark::kMillisecond);

}  // namespace
