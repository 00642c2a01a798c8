#pragma once
// A shown top-level window at a known screen position that controls are made
// in, with helpers for screen points, repaint checks and pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Tuvex/Color.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/debug/Debug.h"

namespace WidgetryTest {

class ControlFixture : public ::testing::Test {
protected:
    static constexpr int kWindowX = 100, kWindowY = 50;

    void SetUp() override {
        Tuvex::Testing::EventDriver::Reset();
        qelcore::debug::ClearContractReports();
        window.CreateTopLevel("Host", Tuvex::Rect(kWindowX, kWindowY, 420, 140));
        window.SetBackgroundColorID(Tuvex::kColor_White);
        window.Show();
    }
    void TearDown() override { Tuvex::Testing::EventDriver::Reset(); }

    // A point of the window's client area on the screen.
    static Tuvex::Point Screen(int x, int y) { return Tuvex::Point(kWindowX + x, kWindowY + y); }

    // Paints what is pending, so that the next check sees only new requests.
    static void Settle() { Tuvex::Testing::Desktop::Get().UpdateAll(); }
    static bool RepaintRequested() { return Tuvex::Testing::Desktop::Get().HasInvalidWindows(); }

    Tuvex::PixelBuffer Snapshot(const char* keepAs = nullptr) {
        Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(window);
        if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS"); dir && keepAs)
            shot.WritePNG(std::string(dir) + "/" + keepAs);
        return shot;
    }
    // The colour at a window point (the centre of that logical pixel).
    static Tuvex::Color PixelAt(const Tuvex::PixelBuffer& shot, int x, int y) {
        const float s = Tuvex::GetScaleFactor();
        return shot.At(int((x + 0.5f) * s), int((y + 0.5f) * s));
    }

    Tuvex::WindowImpl window;
};

}  // namespace WidgetryTest
