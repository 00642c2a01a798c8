// The audio panel: formats and quality, the quality row decided per format,
// the work-area box, the custom presets, layout and look.
#include "../Common/CommandIDs.h"
#include "../Common/Layout.h"
#include "../Common/PanelControls.h"
#include "../audio/AudioSettingsView.h"
#include "Dravo/SequenceTimes.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "ViewFixture.h"

namespace view_test {
namespace {

using SoundOut::AudioSettingsView;
using SharingCenter::U;

// The IDs the tests create the panel with: this one goes with the preset key "Track", the next
// with "Custom".
constexpr const char* kTrackID = "1DCCFFD4-EC5B-46AD-8F9D-626834AA3C46";
constexpr const char* kCustomID = "B35A3537-389B-4357-A0D1-E72A9FBE2388";

// Fixture for the audio panel: fills the fake loader with formats and presets, and reads back what
// the view has made current.
class AudioView : public ViewFixture {
protected:
    // Replaces the loader's formats, one row per pair, with presets numbered from 1. {"MP3", 3}
    // makes MP31, MP32 and MP33 with bit rates of 128, 256 and 384. Views built earlier are not
    // told, so a test calls this before Create.
    void Formats(std::vector<std::pair<std::string, int>> formats) {
        loader->audioFormats.clear();
        for (const auto& [format, count] : formats) {
            Recipebox::AudioFormatInfo info;
            info.format = UTF8to16(format);
            loader->audioFormats.push_back(info);
            auto& list = loader->byFormat[{"Track", format}];
            // A format named twice gets two rows but shares one preset list. Without the clear,
            // the second pass would add its presets to those of the first.
            list.clear();
            for (int i = 1; i <= count; ++i)
                list.push_back(Preset({format + std::to_string(i), format, format + " Audio", 0, 0, 128.0 * i, 0.128 * i}));
        }
    }
    // The name of the current preset, or an empty string when none is current.
    std::string Current(const AudioSettingsView& view) const {
        return view.GetCurrentPreset() ? UTF16to8(view.GetCurrentPreset()->GetName()) : "";
    }
    // Broadcasts the slider's change message on the slider's own station, so the view reacts as it
    // would to a drag; the control itself is not moved.
    void Slide(AudioSettingsView& view, float value) {
        qelcore::messaging::BroadcastMessage(
            view.GetWorkAreaBox().IsCreated() ? view.GetQualitySlider().GetStationID()
                                              : qelcore::utility::ImmutableString(),
            Tuvex::FloatSliderControlChangedMessage(value, SharingCenter::kQualitySliderID));
    }
    // Uses a fresh record on each call, so an earlier answer cannot leak into the next.
    bool DiffersFromProject(AudioSettingsView& view) {
        auto info = std::make_shared<SC::OutputInfo>();
        view.FillOutputInfo(info);
        return info->differsFromProject;
    }
};

// MP3 stands in rows 1 and 3, so expecting row 3 proves that the last one wins, not the first. Of
// its three presets the middle one, quality 2, starts as current.
TEST_F(AudioView, StartsOnTheLastMp3WithMiddleQualityAndSteps) {
    qelcore::testing::ContractRecorder reports;  // the format without presets is reported
    Formats({{"WAV", 1}, {"MP3", 3}, {"AAC", 3}, {"MP3", 3}});
    AudioSettingsView view;
    Create(view, kTrackID, "Track");
    EXPECT_EQ(view.GetSelectedFormatRow(), 3u);
    EXPECT_EQ(view.GetFormats()[3].GetCurrentlySelectedQuality(), 2);
    EXPECT_EQ(Current(view), "MP32");
    EXPECT_FALSE(DiffersFromProject(view));
    // Slider values round to the nearest step and are held within the list: 2.4 gives step 2, 2.5
    // gives step 3, 0 is raised to step 1 and 8 is lowered to step 3.
    for (const auto& [value, name] : std::vector<std::pair<float, std::string>>{
             {2.4f, "MP32"}, {2.5f, "MP33"}, {1.0f, "MP31"}, {0.0f, "MP31"}, {8.0f, "MP33"}})
    {
        Slide(view, value);
        EXPECT_EQ(Current(view), name) << value;
    }
    // The last slide left MP33 current. The panel matched the project while the middle preset was
    // chosen, so moving off it is what makes the difference.
    EXPECT_TRUE(DiffersFromProject(view));

    // One preset hides the quality row and lifts the box into it; three
    // presets after it bring the row back.
    view.GetFormatList().SelectItemAtIndex(0, true);
    EXPECT_EQ(Current(view), "WAV1");
    EXPECT_FALSE(view.IsQualityRowShown());
    EXPECT_FALSE(view.GetQualitySlider().IsShown());
    EXPECT_FALSE(view.GetQualityCaption().IsShown());
    // Only the top edge is compared here; the full rectangle is checked once the quality row is
    // back.
    EXPECT_EQ(view.GetWorkAreaBox().GetBounds().y, view.GetQualityRowRect().y);
    view.GetFormatList().SelectItemAtIndex(2, true);
    EXPECT_TRUE(view.IsQualityRowShown());
    EXPECT_TRUE(view.GetQualitySlider().IsShown());
    EXPECT_TRUE(view.GetQualityCaption().IsShown());
    EXPECT_EQ(view.GetWorkAreaBox().GetBounds(), view.GetCheckBoxRect());
    // A newly chosen format starts at its own middle preset and does not take over the step slid
    // to on MP3.
    EXPECT_EQ(Current(view), "AAC2");

    // Without MP3 the first row; a format without presets selects none.
    Formats({{"WAV", 0}, {"AAC", 3}});
    // A second view is needed to see the new formats, as the first one has built its rows already.
    AudioSettingsView other;
    Create(other, kTrackID, "Track");
    EXPECT_EQ(other.GetSelectedFormatRow(), 0u);
    EXPECT_EQ(Current(other), "");
    EXPECT_FALSE(other.GetQualitySlider().IsShown());
    // With no current preset there is nothing to export, so building the flow data throws instead
    // of returning an empty result.
    EXPECT_THROW(other.BuildFlowData(), qelcore::classref::NullInterfaceException);
}

// An empty entry of a loader's listing is no quality step: every step of
// the slider makes a preset current.
TEST_F(AudioView, AnEmptyEntryOfAListingIsNoQualityStep) {
    Formats({{"MP3", 2}});
    auto& list = loader->byFormat[{"Track", "MP3"}];
    // The empty entry goes to the front, where it would do the most harm: if it counted, step 1
    // would select nothing and MP31 would move to step 2.
    list.insert(list.begin(), Recipebox::PresetItemRef());
    AudioSettingsView view;
    Create(view, kTrackID, "Track");
    // With two real presets, 3.0 lies past the end and is held at the last one.
    for (const auto& [value, name] : std::vector<std::pair<float, std::string>>{{1.0f, "MP31"}, {3.0f, "MP32"}}) {
        Slide(view, value);
        EXPECT_EQ(Current(view), name) << value;
    }
}

// Starts with the box off and the whole 30-second movie counted, then turns the box on over an
// empty work area.
TEST_F(AudioView, TheWorkAreaBoxCountsItsLengthAndAnEmptyAreaIsOneSecond) {
    Formats({{"MP3", 3}});
    UseMovie(30.0);
    AudioSettingsView view;
    Create(view, kTrackID, "Track");
    EXPECT_FALSE(view.GetWorkAreaBox().GetCheck());
    EXPECT_TRUE(view.GetWorkAreaBox().IsShown());
    // MP32 is current with a bit rate of 256, and the movie lasts 30 seconds, which makes 7680.
    EXPECT_EQ(view.GetFileSizeEstimate(), 256u * 30);
    // Both points at 4 seconds make WorkAreaTicks return 0, because the out point is not after the
    // in point.
    ASSERT_TRUE(Dravo::SequenceActions::SetWorkInPoint(sequence, qelmediatypes::TickTime::FromSeconds(4)));
    ASSERT_TRUE(Dravo::SequenceActions::SetWorkOutPoint(sequence, qelmediatypes::TickTime::FromSeconds(4)));
    view.GetWorkAreaBox().SetCheck(true);
    // The test sends the change message itself, after the box holds its new state, so that the
    // view works out its figures again.
    qelcore::messaging::BroadcastMessage(view.GetQualitySlider().GetStationID(), Tuvex::CheckBoxControlChangedMessage(true, 105));
    auto info = std::make_shared<SC::OutputInfo>();
    view.FillOutputInfo(info);
    // The duration text shows at least one second, but the size estimate uses the true length. It
    // is therefore 0, and the caption and value are hidden instead of showing a zero size.
    EXPECT_EQ(UTF16to8(info->durationText), "1 Sec");
    EXPECT_TRUE(info->workAreaOnly);
    EXPECT_EQ(view.GetFileSizeEstimate(), 0u);
    EXPECT_FALSE(view.GetFileSizeCaption().IsShown());
    EXPECT_FALSE(view.GetFileSizeValue().IsShown());
    EXPECT_EQ(UTF16to8(info->bitRateText), "0.256 Mbps");
    // The box's state reaches the preset when the flow data is built, so the preset is looked at
    // only afterwards.
    view.BuildFlowData();
    EXPECT_TRUE(view.GetCurrentPreset()->IsWorkAreaOnly());
}

// With no user presets, the preset asked for by path becomes current, although the pop-up has no
// entry for it.
TEST_F(AudioView, CustomWithoutUserPresetsShowsTheCaptionAndAlwaysDiffers) {
    loader->files["/factory/T.xml"] = Preset({"Track", "MP3", "MP3 Audio", 0, 0, 128, 0.128, false, "/factory/T.xml"});
    AudioSettingsView view;
    Create(view, kCustomID, "Custom");
    EXPECT_EQ(UTF16to8(view.GetCustomPopup().GetTitle()), "No Custom Presets Created");
    EXPECT_FALSE(view.GetDeleteButton()->IsShown());
    EXPECT_TRUE(view.GetWorkAreaBox().IsShown());
    view.SelectPreset(u"/factory/T.xml");
    // A path the loader does not know leaves the earlier choice standing.
    view.SelectPreset(u"/factory/none.xml");
    EXPECT_EQ(Current(view), "Track");
    EXPECT_FALSE(view.GetDeleteButton()->IsShown());
    EXPECT_TRUE(DiffersFromProject(view));
    // Delete never removes a factory preset.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kYes);
    // The command counts as handled even though the preset stays. The scripted answer is needed
    // because the question is asked before the preset's ownership is checked.
    EXPECT_TRUE(view.ObeyCommand(Tuvex::Command(SharingCenter::kCmdDeletePreset)));
    EXPECT_EQ(Current(view), "Track");
    EXPECT_FALSE(view.ObeyCommand(Tuvex::Command(42)));
}

// Follows one panel from a single user preset to two and then to none, at which point the preset
// requested by path takes over.
TEST_F(AudioView, AdvancedSettingsAddsAndSelectsDeleteFallsBackToTheRequestedPreset) {
    loader->files["/factory/T.xml"] = Preset({"Track", "MP3", "MP3 Audio", 0, 0, 128, 0.128, false, "/factory/T.xml"});
    const fs::path first = root / "user" / "A.xml";
    std::ofstream(first) << "x";
    loader->user = {Preset({"A", "MP3", "MP3 Audio", 0, 0, 128, 0.128, true, first.string()})};
    AudioSettingsView view;
    Create(view, kCustomID, "Custom");
    view.SelectPreset(u"/factory/T.xml");  // recorded only: a user preset exists
    EXPECT_EQ(Current(view), "A");
    EXPECT_TRUE(view.GetDeleteButton()->IsShown());

    const fs::path made = root / "user" / "B.xml";
    // Stands in for the dialog: it writes the file, lists the new preset and returns the same path
    // the preset carries. The match between the two paths is what lets the reloaded list find and
    // select B.
    Recipebox::Testing::SetAdvancedSettingsScript([&](PlatformString& path) {
        std::ofstream(made) << "x";
        loader->user.push_back(Preset({"B", "WAV", "WAV Audio", 0, 0, 1536, 1.536, true, made.string()}));
        path = UTF8to16(made.string());
        return true;
    });
    EXPECT_TRUE(view.ObeyCommand(Tuvex::Command(SharingCenter::kCmdAdvancedSettings)));
    EXPECT_EQ(Current(view), "B");
    EXPECT_EQ(view.GetCustomPopup().GetCurrentPosition(), 1);
    // B is at position 1, so its check mark is on item 3, and item 2, which belonged to A, has to
    // be cleared.
    EXPECT_TRUE(view.GetCustomPopup().IsMenuItemChecked(3));
    EXPECT_FALSE(view.GetCustomPopup().IsMenuItemChecked(2));

    // B goes first because it is the current preset; A becomes current after it and is deleted by
    // the second round. Each round needs its own scripted answer.
    for (const fs::path& file : {made, first}) {
        Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kYes);
        view.ObeyCommand(Tuvex::Command(SharingCenter::kCmdDeletePreset));
        EXPECT_FALSE(fs::exists(file));
    }
    // The factory preset recorded by SelectPreset at the start becomes current only now that no
    // user preset is left.
    EXPECT_EQ(Current(view), "Track");
    EXPECT_EQ(UTF16to8(view.GetCustomPopup().GetTitle()), "No Custom Presets Created");
    EXPECT_FALSE(view.GetDeleteButton()->IsShown());
}

// Expected positions are built from scaled units relative to the client area, so the test holds at
// whatever scale it runs.
TEST_F(AudioView, LayoutFollowsTheScale) {
    Formats({{"MP3", 3}});
    UseMovie(65.0);
    AudioSettingsView view;
    Create(view, kTrackID, "Track");
    const Tuvex::Rect client = view.ClientRect();
    EXPECT_EQ(view.GetListContainer().GetBounds(),
              Tuvex::Rect(client.x + U(124), client.y + U(40), client.width - U(124) - U(5), U(90)));
    const Tuvex::Rect s = view.GetQualityRowRect();
    // The units are scaled one by one and then added, as a single scaled sum could round
    // differently.
    EXPECT_EQ(s, Tuvex::Rect(client.x + U(124), client.y + U(40) + U(90) + U(5) + U(25), U(200), 2 * U(25)));
    // The slider sticks out of its row by 13 units on both sides, hence twice that in the width.
    EXPECT_EQ(view.GetQualitySlider().GetBounds(), Tuvex::Rect(s.x - U(13), s.y, s.width + 2 * U(13), s.height));
    const Tuvex::Font value = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 0));
    const auto text = view.GetFileSizeValue().GetString();
    // 256 kilobits over 65 seconds are 16640 kilobits, or 2080 kilobytes; divided by 1024 that is
    // 2.03 MB.
    EXPECT_EQ(UTF16to8(text), "2.03 MB");
    // The value is as wide as its text plus 5 units, so the width is measured with the font the
    // label is expected to use.
    EXPECT_EQ(view.GetFileSizeValue().GetBounds().width, int(value.StringWidth(text)) + U(5));
}

// The track panel on MP3: the quality marks sit on the slider in the enabled
// ink, the estimate is drawn, the panel's corner is the base colour, and
// every text on it, the work-area box's among them, can be read (a contrast
// of 4.5:1 at least).
TEST_F(AudioView, SnapshotOfTrack) {
    Formats({{"WAV", 1}, {"MP3", 3}});
    AudioSettingsView view;
    Create(view, kTrackID, "Track");
    view.Show(true);
    Snapshot(view, "audio-track");
    // The recorder has to exist before the window is drawn for the shot, since the checks below go
    // through the operations it collected.
    Tuvex::Testing::DrawRecorder recorder;
    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(view);
    const Tuvex::Color base = Tuvex::ColorManager::GetColor(Tuvex::kColor_Base);
    const Tuvex::Color ink = Tuvex::ColorManager::GetColor(SharingCenter::PageTextColor());
    EXPECT_EQ(shot.At(1, 1), base);
    const Tuvex::Rect slider = view.GetQualityRowRect();
    std::vector<std::string> marks;
    // Below a panel this low at the larger scales.
    const bool boxShown = view.GetCheckBoxRect().Bottom() <= view.ClientRect().Bottom();
    bool estimateDrawn = false, workAreaDrawn = false;
    for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString)) {
        const std::string text = UTF16to8(op.text);
        estimateDrawn = estimateDrawn || op.text == view.GetFileSizeValue().GetString();
        if (text == "Share WorkArea Bar Only" && boxShown) {
            workAreaDrawn = true;
            EXPECT_GE(TextContrast(shot, op.rect), 4.5) << text;
        }
        if (text != "low" && text != "high") continue;
        marks.push_back(text);
        EXPECT_EQ(op.color, ink) << text;
        // The marks stand directly on the slider: the bottom of their text is the top of the
        // quality row.
        EXPECT_EQ(op.rect.y + op.rect.height, slider.y) << text;
        // "low" is aligned with the row's left edge, "high" with its right edge.
        EXPECT_EQ(text == "low" ? op.rect.x : op.rect.x + op.rect.width, text == "low" ? slider.x : slider.x + slider.width);
        // A recorded drawing call does not prove that anything can be seen, so at least one pixel
        // in the text's area must differ from the background.
        bool inked = false;
        for (int y = op.rect.y; y < op.rect.y + op.rect.height && !inked; ++y)
            for (int x = op.rect.x; x < op.rect.x + op.rect.width && !inked; ++x) inked = shot.At(x, y) != base;
        EXPECT_TRUE(inked) << text;
        EXPECT_GE(TextContrast(shot, op.rect), 4.5) << text;
    }
    // Comparing the whole list also checks the order and that each mark is drawn exactly once.
    EXPECT_EQ(marks, (std::vector<std::string>{"low", "high"}));
    EXPECT_TRUE(estimateDrawn);
    // When the box lies below the panel its text is passed over in the loop, and both sides are
    // false.
    EXPECT_EQ(workAreaDrawn, boxShown);
    const struct {
        const char* what;
        const Tuvex::Static& label;
    } labels[] = {{"quality", view.GetQualityCaption()},
                  {"file size", view.GetFileSizeCaption()},
                  {"estimate", view.GetFileSizeValue()}};
    // These labels are measured by their bounds instead of by a recorded operation, so their
    // contrast is checked whatever text they hold.
    for (const auto& l : labels) EXPECT_GE(TextContrast(shot, l.label.GetBounds()), 4.5) << l.what;
}

}  // namespace
}  // namespace view_test
