#pragma once
// A time bar appearance that answers what the control will: whether it is
// created (pictures loaded and laid out), its client width, the mouse
// capture, and how often it was asked to repaint.
#include <gtest/gtest.h>

#include <cstdint>

#include "Plov/Plov.h"
#include "Tuvex/Testing/Theme.h"
#include "Widgetry/TimeBarControlAppearance.h"
#include "qelcore/testing/ContractRecorder.h"

namespace WidgetryTest {

using qelmediatypes::kTime_Invalid;
using qelmediatypes::TickTime;

inline TickTime Sec(double seconds) { return TickTime::FromSeconds(seconds); }
inline TickTime Frames(std::int64_t frames, qelmediatypes::FrameRate rate = qelmediatypes::kFrameRate_Video30) {
    return TickTime::FromFrames(frames, rate);
}

class TestTimeBar : public Tuvex::TimeBarControlAppearance {
public:
    explicit TestTimeBar(Tuvex::ZoomLimiter* limiter = nullptr) : TimeBarControlAppearance(limiter) {}

    // The control's create step.
    void Create(std::int32_t clientWidth = 600) {
        mClientWidth = clientWidth;
        LoadImages();
        LayOutTops();
        LayOutBiases();
        SetCreated(true);
        UpdateMarkVisibility();
    }
    void Refresh() override { ++refreshes; }
    void SetClientWidth(std::int32_t width) { mClientWidth = width; }
    void SetMouseCaptured(bool captured) { mCaptured = captured; }

    int refreshes = 0;

protected:
    bool IsMouseCaptured() const override { return mCaptured; }
    std::int32_t GetClientWidth() const override { return mClientWidth; }

private:
    std::int32_t mClientWidth = 0;
    bool mCaptured = false;
};

class TimeBarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Plov::Initialize(4, "Vantrelle Mirovel", "11.0");
        Tuvex::Testing::SetBrightnessOverride(50);
    }
    void TearDown() override { Tuvex::Testing::SetBrightnessOverride(std::nullopt); }

    // The reports of a recorder as condition and function.
    static std::vector<std::pair<std::string, std::string>> Reports(const qelcore::testing::ContractRecorder& r) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& report : r.Reports()) out.emplace_back(report.condition, report.function);
        return out;
    }

    // A created bar over [0, 100 s] at 30 frames a second, whole range in view.
    static void SetUpRange(TestTimeBar& bar, double seconds = 100.0) {
        bar.SetVideoTimecodeDisplay(qelmediatypes::kTimeDisplay_30Timecode, {}, qelmediatypes::kFrameRate_Video30, 0);
        bar.SetTimeMax(Sec(seconds));
        bar.SetZoomInOut(TickTime(0), Sec(seconds));
    }
};

}  // namespace WidgetryTest
