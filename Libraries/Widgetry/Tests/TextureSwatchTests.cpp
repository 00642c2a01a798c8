// The texture swatch: painting, names and loading, and the click.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "ControlFixture.h"
#include "Widgetry/TextureSwatchControl.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using namespace Tuvex;
using Tuvex::Testing::EventDriver;
using qelcore::testing::MessageCatcher;

// A client that counts loads and can fail them or paint the texture red.
class Swatch : public TextureSwatchControl {
public:
    using TextureSwatchControl::TextureSwatchControl;
    // Counted before failLoads is looked at, so failed loads are included.
    int loads = 0;
    bool failLoads = false;
    // -1 means no load has happened yet, which keeps it apart from a load with a width of 0.
    int loadedWidth = -1, loadedHeight = -1;
    std::function<bool(std::u16string& path)> dialog;  // none: the facade's own

    bool LoadTextureImage(Blittable32BitPixels& target, const std::u16string& name, int w, int h, int rowBytes,
                          float scale) override {
        ++loads;
        loadedWidth = w, loadedHeight = h;
        if (failLoads) return false;
        auto* p = static_cast<std::uint8_t*>(target.getPixels(nullptr, nullptr, nullptr));
        // Without pixel memory nothing is painted, yet the load still succeeds.
        for (int y = 0; p && y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by rowBytes, not w * 4, as they may be padded: pixel (1, 2)
                // starts at 2 * rowBytes + 4. The bytes run blue, green, red, alpha, so 255 in the
                // last two is opaque red.
                std::uint8_t* px = p + y * rowBytes + x * 4;
                px[0] = 0, px[1] = 0, px[2] = 255, px[3] = 255;
            }
        return true;
    }
    bool RunFileDialog(std::u16string& title, std::u16string& path, std::u16string& filter, std::u16string& ext,
                       int options, void* context) override {
        return dialog ? dialog(path) : TextureSwatchControl::RunFileDialog(title, path, filter, ext, options, context);
    }
};

constexpr int kSwatchX = 20, kSwatchY = 20, kSize = 40;

class TextureSwatch : public WidgetryTest::ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        swatch.Create(&window, Rect(kSwatchX, kSwatchY, kSize, kSize), 11);
        swatch.Show();
        // The catcher has to come after Create, because a swatch that isn't created has an empty
        // station ID.
        catcher = std::make_unique<MessageCatcher>(swatch.GetStationID());
    }
    // Takes a point counted from the swatch's corner and reads it in the window's picture: (5, 5)
    // is read at (25, 25).
    Color Inside(const PixelBuffer& shot, int x, int y) { return PixelAt(shot, kSwatchX + x, kSwatchY + y); }

    // Members are destroyed in reverse order, so the catcher goes before the swatch whose station
    // it listens to. Keep the swatch declared first.
    Swatch swatch{&window};
    std::unique_ptr<MessageCatcher> catcher;
};

TEST_F(TextureSwatch, PaintsCheckerboardTextureOrOnlyTheEdge) {
    const Color background = ColorManager::GetColor(kColor_WindowBackground);
    PixelBuffer shot = Snapshot("texture_swatch_empty.png");
    EXPECT_EQ(Inside(shot, 0, 0), Color(0, 0, 0));          // the edge
    EXPECT_EQ(Inside(shot, 1, 1), Color(128, 128, 128));    // first tile inside it
    // Ten pixels to the right of the first sample, which is far enough to be in the next tile.
    EXPECT_EQ(Inside(shot, 11, 1), Color(112, 112, 112));   // second tile
    // Loads are compared with this count, not with fixed numbers, so those of the first snapshot
    // don't matter.
    const int loadsBefore = swatch.loads;

    std::u16string name = u"brick.png";
    EXPECT_TRUE(swatch.SetTextureName(name, false));
    EXPECT_EQ(swatch.loads, loadsBefore);  // loads at the next paint
    shot = Snapshot("texture_swatch_loaded.png");
    EXPECT_EQ(swatch.loads, loadsBefore + 1);
    EXPECT_EQ(Inside(shot, 5, 5), Color(255, 0, 0));

    // State 0 is disabled; state 1 is enabled again but indeterminate, so each cause is seen
    // alone. Both leave the black edge and show the window background in place of the texture.
    for (int state = 0; state < 2; ++state) {
        if (state == 0) swatch.Enable(false);
        if (state == 1) swatch.Enable(true), swatch.SetIndeterminate(true);
        shot = Snapshot();
        EXPECT_EQ(Inside(shot, 0, 0), Color(0, 0, 0));
        EXPECT_EQ(Inside(shot, 5, 5), background) << state;
    }
}

TEST_F(TextureSwatch, NamesAndLoading) {
    std::u16string name = u"a.png", got;
    EXPECT_TRUE(swatch.SetTextureName(name, true));
    EXPECT_EQ(swatch.loads, 1);
    // The edge takes one pixel on each side, so 40 leaves 38 for the texture.
    EXPECT_EQ(swatch.loadedWidth, kSize - 2);
    EXPECT_EQ(swatch.loadedHeight, kSize - 2);
    // Clears the repaint that the first name asked for; otherwise the check below would see that
    // one.
    Settle();
    EXPECT_TRUE(swatch.SetTextureName(name, true));  // the same name: no load, no repaint
    EXPECT_EQ(swatch.loads, 1);
    EXPECT_FALSE(RepaintRequested());

    // An immediate load that fails makes the setter return false and keeps the former name.
    swatch.failLoads = true;
    std::u16string other = u"b.png";
    EXPECT_FALSE(swatch.SetTextureName(other, true));
    swatch.GetTextureName(got);
    EXPECT_EQ(got, u"a.png");

    std::u16string empty;
    // Loads still fail at this point, but an empty name set without loading is accepted and asks
    // for a repaint.
    EXPECT_TRUE(swatch.SetTextureName(empty, false));
    swatch.GetTextureName(got);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(RepaintRequested());
}

TEST_F(TextureSwatch, ClickChoosesATexture) {
    // The facade's own dialog keeps the (empty) name; loading it succeeds.
    EventDriver::Click(Screen(kSwatchX + 10, kSwatchY + 10));
    // The message goes out although the name is still empty: it follows a confirmed dialog, not a
    // changed name.
    EXPECT_EQ(catcher->Count<TextureSwatchChangedMessage>(), 1u);
    EXPECT_EQ(catcher->Last<TextureSwatchChangedMessage>()->id, 11u);

    int dialogs = 0;
    swatch.dialog = [&](std::u16string& path) {
        ++dialogs;
        // This click arrives inside the handler of the first. If the swatch took it, the dialog
        // would open again from within itself, and dialogs would pass 1.
        EventDriver::Click(Screen(kSwatchX + 10, kSwatchY + 10));  // a second click while it runs
        path = u"chosen.png";
        return true;
    };
    catcher->Clear();
    EventDriver::Click(Screen(kSwatchX + 12, kSwatchY + 10));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(catcher->Count(), 1u);
    std::u16string got;
    swatch.GetTextureName(got);
    EXPECT_EQ(got, u"chosen.png");

    // The path is filled in but the result is false. The result decides, so no message is sent.
    swatch.dialog = [](std::u16string& path) {
        path = u"cancelled.png";
        return false;
    };
    catcher->Clear();
    EventDriver::Click(Screen(kSwatchX + 14, kSwatchY + 10));
    EXPECT_EQ(catcher->Count(), 0u);
}

TEST_F(TextureSwatch, SmallBoundsAndUncreated) {
    Swatch tiny(&window);
    tiny.Create(&window, Rect(0, 0, 10, 10), 1);
    std::u16string name = u"t.png";
    tiny.SetTextureName(name, true);
    EXPECT_EQ(tiny.loadedWidth, 8);
    EXPECT_EQ(tiny.loadedHeight, 8);
    // Less the edge these sides give -1, -2 and -7, each of which must reach the loader as 0. The
    // snapshot then paints a swatch that has no inside.
    for (int side : {1, 0, -5}) {
        Swatch small(&window);
        small.Create(&window, Rect(0, 0, side, side), 1);
        small.Show();
        small.SetTextureName(name, true);
        EXPECT_EQ(small.loadedWidth, 0);
        Snapshot();
    }

    // One report is expected in all, so neither the name set before Create nor the first Create
    // may report anything; the second Create does.
    qelcore::testing::ContractRecorder recorder;
    Swatch bare(&window);
    EXPECT_FALSE(bare.SetTextureName(name, true));
    EXPECT_TRUE(bare.GetStationID().str().empty());
    bare.Create(&window, Rect(0, 0, 10, 10), 1);
    bare.Create(&window, Rect(0, 0, 10, 10), 2);  // replaced after an assert report
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Reports()[0].condition, "mImpl.get() == NULL");
}

}  // namespace
