// The still-image panel: resolution, format and quality choice, the GIF
// duration warning and work-area box, the custom presets, layout and look.
#include "../Common/CommandIDs.h"
#include "../Common/Layout.h"
#include "../Common/OutputTexts.h"
#include "../Common/PanelControls.h"
#include "../image/ImageSettingsView.h"
#include "BE/ProjectSettingsChangedMessage.h"
#include "Dravo/SequenceTimes.h"
#include "Dravo/Stations.h"
#include "Kasp/File.h"
#include "Tuvex/Application.h"
#include "Tuvex/Color.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "Tesk/Resources.h"
#include "ViewFixture.h"

namespace view_test {
namespace {

using StillOut::ImageSettingsView;
using SharingCenter::U;

constexpr const char* kFrameID = "29C8BF70-0346-4081-B1D4-4E1B0AE5EE38";
constexpr const char* kGifID = "58FA5139-96E7-47BC-B0B9-DE3C6E88414A";
constexpr const char* kCustomID = "59D63B38-D07C-47E7-8966-650306D54083";

// An application whose two modes a test can switch between views. Both start off.
class TestApp final : public Tuvex::Application {
public:
    TestApp() : Application(u"Test", 0) {}
    bool IsTalecutMode() const override { return talecut; }
    bool IsTilecastMode() const override { return tilecast; }
    bool talecut = false;
    bool tilecast = false;
};

class ImageView : public ViewFixture {
protected:
    // Two sizes, two formats each; three JPEG and one PNG preset per size.
    void Standard() {
        // Row 0 is 1280 x 720 and row 1 is 1920 x 1080; the tests below refer to the rows by these
        // indices.
        loader->resolutions = {Resolution(1280, 720, {u"JPEG Image", u"PNG Image"}),
                               Resolution(1920, 1080, {u"JPEG Image", u"PNG Image"})};
        for (int w : {1280, 1920}) {
            const int h = w == 1280 ? 720 : 1080;
            // Both sizes share one list per format, so the JPEG list holds six presets while a
            // slider should offer three: the view has to see only those of the chosen size. Low,
            // Medium and High are added in the order in which the slider counts them, 1 to 3. The
            // width in the name lets one comparison such as "JPEG Medium 1920" check size, format
            // and quality together.
            auto& jpeg = loader->byFormat[{"Frame", "JPEG Image"}];
            for (const char* q : {"Low", "Medium", "High"})
                jpeg.push_back(Preset({std::string("JPEG ") + q + " " + std::to_string(w), "JPEG", "JPEG Image", w, h, 1000}));
            loader->byFormat[{"Frame", "PNG Image"}].push_back(
                Preset({"PNG " + std::to_string(w), "PNG", "PNG Image", w, h, 2000}));
        }
    }
    // An empty string stands for no selected preset, so tests can compare without a null check.
    std::string Selected(const ImageSettingsView& view) const {
        return view.GetSelectedPreset() ? UTF16to8(view.GetSelectedPreset()->GetName()) : "";
    }
    // Sends the message the slider would send, on the view's own station and under the slider's
    // id. The control itself is not moved, so values between or beyond the slider's steps can be
    // tried, and so can a slider that is hidden.
    void Slide(ImageSettingsView& view, float value) {
        qelcore::messaging::BroadcastMessage(
            view.GetStation(), Tuvex::FloatSliderControlChangedMessage(value, SharingCenter::kQualitySliderID));
    }
};

TEST_F(ImageView, FrameStartsOnTheMoviesSizeWithTheDefaultFormatAndMiddleQuality) {
    Standard();
    ImageSettingsView view;
    Create(view, kFrameID, "Frame");
    // Row 1 is the movie's size. The first row would be the answer if the size were not looked up.
    EXPECT_EQ(view.GetSelectedResolution(), 1u);
    EXPECT_EQ(UTF16to8(view.GetResolutionList().GetItemText(1)), "1920 X 1080");
    EXPECT_EQ(view.GetResolutionList().GetSelectedIndex(), 1);
    auto& popup = view.GetFormatPopup();
    ASSERT_EQ(popup.GetEntryCount(), 2u);
    EXPECT_EQ(UTF16to8(popup.GetEntryText(1)), "PNG Image");
    EXPECT_EQ(popup.GetCurrentPosition(), 0);
    // Menu item ids start at 2, so entry 0 is item 2 and entry 1 is item 3.
    EXPECT_TRUE(popup.IsMenuItemChecked(2));
    EXPECT_FALSE(popup.IsMenuItemChecked(3));
    auto& slider = view.GetQualitySlider();
    EXPECT_EQ(slider.GetMinimumValue(), 1.0f);
    EXPECT_EQ(slider.GetMaximumValue(), 3.0f);
    // The slider runs from 1 to the number of presets, here three, and starts in the middle.
    EXPECT_EQ(slider.GetValue(), 2.0f);
    // The quality is kept one-based in the row of its resolution, which is what lets each size
    // remember its own.
    EXPECT_EQ(view.GetResolutionInfos()[1].GetCurrentlySelectedQuality(), 2);
    EXPECT_EQ(Selected(view), "JPEG Medium 1920");
    EXPECT_TRUE(view.HasQualityChoice());
    EXPECT_TRUE(slider.IsShown());

    // A change of the project's frame picks its row again.
    UseMovie(10.0, 1280, 720);
    // The new movie alone is not enough: the view follows the project's frame when this message
    // arrives on the sharing-center station.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_SharingCenter, BE::ProjectSettingsChangedMessage(project->GetSettings()));
    EXPECT_EQ(view.GetSelectedResolution(), 0u);
    EXPECT_EQ(Selected(view), "JPEG Medium 1280");
    // Back to 1920 x 1080, whose presets the slider checks below expect.
    view.GetResolutionList().SelectItemAtIndex(1, true);

    // The flow data carries the selected preset, without the work-area flag.
    auto flowData = view.BuildFlowData();
    ASSERT_TRUE(flowData);
    EXPECT_FALSE(view.GetSelectedPreset()->IsWorkAreaOnly());

    // The slider rounds to the nearest preset.
    for (const auto& [value, name] : std::vector<std::pair<float, std::string>>{
             {1.0f, "JPEG Low 1920"}, {2.4f, "JPEG Medium 1920"}, {2.5f, "JPEG High 1920"}, {9.0f, "JPEG High 1920"}})
    {
        // 2.4 goes down to preset 2 and 2.5 goes up to preset 3. 9.0 lies beyond the last preset
        // and is held at 3.
        Slide(view, value);
        EXPECT_EQ(Selected(view), name) << value;
    }
}

TEST_F(ImageView, ChoicesComeBackAndTheCacheSparesRepeatedSearches) {
    Standard();
    ImageSettingsView view;
    Create(view, kFrameID, "Frame");
    // Creating the view costs one search, for the JPEG presets of the movie's size.
    EXPECT_EQ(loader->calls["GetPresetsOfFormat"], 1);
    // High is stored with the 1920 row only; the 1280 row chosen next still starts at Medium.
    Slide(view, 3.0f);
    view.GetResolutionList().SelectItemAtIndex(0, true);
    EXPECT_EQ(Selected(view), "JPEG Medium 1280");
    // The 1280 row is shown for the first time, so its presets have to be searched for.
    EXPECT_EQ(loader->calls["GetPresetsOfFormat"], 2);
    // Back to the first size and format: its quality is remembered and the
    // presets come from the cache.
    view.GetResolutionList().SelectItemAtIndex(1, true);
    EXPECT_EQ(Selected(view), "JPEG High 1920");
    EXPECT_EQ(loader->calls["GetPresetsOfFormat"], 2);
    // Another format of a cached size is searched every time; a single
    // preset leaves nothing to choose.
    view.GetFormatPopup().PickEntry(1);
    EXPECT_EQ(loader->calls["GetPresetsOfFormat"], 3);
    // PNG has one preset per size, so the slider and its label disappear, and the check mark moves
    // from item 2 to item 3.
    EXPECT_EQ(Selected(view), "PNG 1920");
    EXPECT_FALSE(view.HasQualityChoice());
    EXPECT_FALSE(view.GetQualitySlider().IsShown());
    EXPECT_FALSE(view.GetQualityLabel().IsShown());
    EXPECT_TRUE(view.GetFormatPopup().IsMenuItemChecked(3));
    EXPECT_FALSE(view.GetFormatPopup().IsMenuItemChecked(2));
    // Picking the entry that is already current still counts as a new search, from 3 to 4.
    view.GetFormatPopup().PickEntry(1);
    EXPECT_EQ(loader->calls["GetPresetsOfFormat"], 4);
    // The format is remembered with the size.
    view.GetResolutionList().SelectItemAtIndex(0, true);
    // Going to the other row and back shows that PNG was stored with the 1920 row; otherwise the
    // first format, JPEG, would return.
    view.GetResolutionList().SelectItemAtIndex(1, true);
    EXPECT_EQ(Selected(view), "PNG 1920");
}

TEST_F(ImageView, ListingsWithoutPresetsFormatsOrAGoodQualitySelectNothingOrTheNearest) {
    qelcore::testing::ContractRecorder reports;  // the empty listing is reported
    // The quality is put into the row before the view is created, as if it had been chosen
    // earlier.
    struct Case {
        const char* what;
        std::vector<PlatformString> formats;
        int presets;
        int storedQuality;
        const char* selected;
    };
    // Of three presets, a stored quality of 7 is brought down to the third and 0 is brought up to
    // the first. The last two cases leave nothing to select, one for want of presets and one for
    // want of formats.
    for (const Case& c : std::vector<Case>{{"quality beyond the count", {u"JPEG Image"}, 3, 7, "P3"},
                                           {"quality below one", {u"JPEG Image"}, 3, 0, "P1"},
                                           {"no presets", {u"JPEG Image"}, 0, -1, ""},
                                           {"no formats", {}, 0, -1, ""}}) {
        SCOPED_TRACE(c.what);
        // The loader belongs to the fixture and is shared by the cases, so both the rows and the
        // presets are replaced on each pass.
        loader->resolutions = {Resolution(1920, 1080, c.formats)};
        loader->resolutions[0].chosenQuality = c.storedQuality;
        loader->byFormat.clear();
        for (int i = 1; i <= c.presets; ++i)
            loader->byFormat[{"Frame", "JPEG Image"}].push_back(Preset({"P" + std::to_string(i), "JPEG", "JPEG Image", 1920, 1080, 500}));
        ImageSettingsView view;
        Create(view, kFrameID, "Frame");
        EXPECT_EQ(Selected(view), c.selected);
        // With nothing selected there is no data rate to work with, so the estimate is 0 and its
        // label is hidden.
        if (c.presets == 0) {
            EXPECT_FALSE(view.GetQualitySlider().IsShown());
            EXPECT_FALSE(view.GetQualitySlider().IsEnabled());
            EXPECT_EQ(view.GetFileSizeEstimate(), 0u);
            EXPECT_FALSE(view.GetFileSizeLabel().IsShown());
            // Flow data cannot be built without a preset. The view throws and does not hand out
            // flow data that names none.
            EXPECT_THROW(view.BuildFlowData(), qelcore::classref::NullInterfaceException);
        }
        if (c.formats.empty()) {
            EXPECT_EQ(view.GetFormatPopup().GetEntryCount(), 0u);
            EXPECT_FALSE(view.GetFormatPopup().IsEnabled());
        }
    }
    // A movie of no known size starts on the first row; no rows, no choice.
    loader->resolutions.clear();
    ImageSettingsView empty;
    // Neither rows nor presets are left at this point, so creating the view has to cope with an
    // empty resolution list.
    Create(empty, kFrameID, "Frame");
    EXPECT_EQ(Selected(empty), "");
}

TEST_F(ImageView, AFormatWithoutPresetsIsReportedWithItsMessageOnceForEveryView) {
    qelcore::testing::ContractRecorder recorder;
    // The row offers JPEG, but no JPEG presets are given to the loader, so the search of both
    // views comes back empty.
    loader->resolutions = {Resolution(1920, 1080, {u"JPEG Image"})};  // not-an-id: a frame size
    ImageSettingsView first;
    Create(first, kFrameID, "Frame");
    ImageSettingsView second;  // the prompt's do-not-show flag is the call site's, not the view's
    Create(second, kFrameID, "Frame");
    const auto reports = recorder.Reports();
    // Two views ran into the same empty listing, yet one report is expected.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].condition, "outPresetList.size()");
    // Matched character by character, as are the condition, file and function, so a change to the
    // report in the view needs the same change here.
    EXPECT_EQ(reports[0].message,
              "None of the Preset Exists for this Selection Creteria Matching with Project Settings");
    EXPECT_EQ(reports[0].file, "Libraries\\SharingCenter\\image\\Src\\ImageSettingsView");
    EXPECT_EQ(reports[0].line, 2142);  // not-an-id: the source line the report names
    EXPECT_EQ(reports[0].function, "StillOut::ImageSettingsView::LoadPresetsForSelectedFormat");
}

TEST_F(ImageView, GifWarnsAboveTenWholeSecondsOfMovieOrWorkArea) {
    loader->resolutions = {Resolution(1920, 1080, {u"GIF"})};
    // The row offers "GIF" while the presets are filed under "Animated GIF". The panel has to get
    // from one name to the other to find them.
    loader->byFormat[{"GIF", "Animated GIF"}] = {Preset({"G", "GIF", "Animated GIF", 1920, 1080, 100})};
    const std::string warning = "To get best results, recommended GIF duration is 5-10 seconds.";
    // Whole seconds are compared: 10.9 is cut to 10, which is not above the limit of 10, while
    // 11.0 is. Code 0 with an empty text is how the absence of a warning reaches the host.
    for (const auto& [seconds, code, text] : std::vector<std::tuple<double, std::uint32_t, std::string>>{
             {11.0, 521u, warning}, {10.0, 0u, ""}, {10.9, 0u, ""}}) {
        SCOPED_TRACE(seconds);
        UseMovie(seconds);
        ImageSettingsView view;
        Create(view, kGifID, "GIF");
        Pump();
        // Creating the view may already have sent entries. They are pumped through and dropped so
        // that the single entry counted below comes from FillOutputInfo.
        host.entries.clear();
        view.FillOutputInfo(std::make_shared<SC::OutputInfo>());
        Pump();
        ASSERT_EQ(host.entries.size(), 1u);
        EXPECT_EQ(host.entries[0].kind, "error");
        EXPECT_EQ(host.entries[0].code, code);
        EXPECT_EQ(host.entries[0].text, text);
    }
    // With the box on, the work area's length counts (and a reversed one is
    // empty). The entries show localised names; the stored format stays.
    UseMovie(20.0);
    // Set before the view is created, because the popup's entries are filled during creation.
    Dravo::MUI::Testing::SetLocalizedName(u"GIF", u"GIF anim\u00e9");
    ImageSettingsView view;
    Create(view, kGifID, "GIF");
    EXPECT_EQ(view.GetFormatPopup().GetEntryText(0), u"GIF anim\u00e9");
    EXPECT_EQ(view.GetResolutionInfos()[0].GetCurrentlySelectedFormat(), u"Animated GIF");
    EXPECT_TRUE(view.GetWorkAreaBox().GetCheck());
    // From second 2 to second 7 makes a work area of 5 seconds in a movie of 20. A warning or
    // estimate based on the whole movie would give different numbers.
    ASSERT_TRUE(Dravo::SequenceActions::SetWorkInPoint(sequence, qelmediatypes::TickTime::FromSeconds(2)));
    ASSERT_TRUE(Dravo::SequenceActions::SetWorkOutPoint(sequence, qelmediatypes::TickTime::FromSeconds(7)));
    auto info = std::make_shared<SC::OutputInfo>();
    view.FillOutputInfo(info);
    EXPECT_EQ(UTF16to8(info->durationText), "5 Sec");
    EXPECT_TRUE(info->isGif);
    EXPECT_TRUE(info->workAreaOnly);
    // Showing the view works out the estimate again; moving the work area does not do so here by
    // itself.
    view.Show(true);
    // The preset's data rate of 100 times the 5 seconds of the work area.
    EXPECT_EQ(view.GetFileSizeEstimate(), 500u);
    // Called for its effect on the selected preset: building the flow data copies the box's state
    // into the preset's work-area flag.
    view.BuildFlowData();
    EXPECT_TRUE(view.GetSelectedPreset()->IsWorkAreaOnly());
    // The work area now runs from 9 to 7. Its length of -2 seconds counts as 0, both in the
    // estimate and in the duration text.
    ASSERT_TRUE(Dravo::SequenceActions::SetWorkInPoint(sequence, qelmediatypes::TickTime::FromSeconds(9)));
    view.Show(true);
    EXPECT_EQ(view.GetFileSizeEstimate(), 0u);
    view.FillOutputInfo(info);
    EXPECT_EQ(UTF16to8(info->durationText), "0 Sec");
}

TEST_F(ImageView, TheWorkAreaBoxIsForGifOutsideTheSpecialModes) {
    loader->resolutions = {Resolution(1920, 1080, {u"JPEG Image"})};
    loader->byFormat[{"GIF", "Animated GIF"}] = {Preset({"G", "GIF", "Animated GIF", 1920, 1080, 100})};
    // Each case below creates its view with the "GIF" category, so the Frame case looks for its
    // JPEG presets here.
    loader->byFormat[{"GIF", "JPEG Image"}] = {Preset({"J", "JPEG", "JPEG Image", 1920, 1080, 100})};
    TestApp app;
    struct Case {
        const char* id;
        bool talecut, tilecast, shown;
    };
    for (const Case& c : std::vector<Case>{{kGifID, false, false, true},
                                           {kGifID, true, false, false},
                                           {kGifID, false, true, false},
                                           {kFrameID, false, false, false},
                                           {kCustomID, false, false, false}}) {
        // The modes are set before the view is created, since each case uses a fresh view and
        // reads the box straight after creation.
        app.talecut = c.talecut;
        app.tilecast = c.tilecast;
        ImageSettingsView view;
        Create(view, c.id, "GIF");
        EXPECT_EQ(view.GetWorkAreaBox().IsShown(), c.shown) << c.id << c.talecut << c.tilecast;
        // Two different ways of not showing the box: the Custom panel never creates it, while the
        // Frame panel and the special modes create it hidden.
        EXPECT_EQ(view.GetWorkAreaBox().IsCreated(), std::string(c.id) != kCustomID);
        if (view.GetWorkAreaBox().IsCreated()) {
            // The box starts checked even where it is hidden.
            EXPECT_TRUE(view.GetWorkAreaBox().GetCheck());
        }
    }
}

TEST_F(ImageView, AutomationTakesTheBoxFromTheExportPreferences) {
    loader->resolutions = {Resolution(1920, 1080, {u"GIF"})};
    loader->byFormat[{"GIF", "Animated GIF"}] = {Preset({"G", "GIF", "Animated GIF", 1920, 1080, 100})};
    TestApp app;
    app.SetAutomationEnabled(true);
    ImageSettingsView view;
    // The constructor already publishes the view's station as the sub-destination station, before
    // any window exists.
    EXPECT_EQ(Dravo::GetSubDestinationStation(), view.GetStation());
    Create(view, kGifID, "GIF");
    auto item = Dravo::ScriptActions::GetAutomationDataRepository()->GetItem("ExportPreferences");
    // The preference is turned off while the message below says the box was checked, so the two
    // disagree and the result shows which one wins.
    qelcore::classref::QueryInterfaceRef<Dravo::ScriptActions::IExportPreferences>(item.get())->SetWorkAreaBarOnly(false);
    // With automation on, the view answers the box's message by taking the state from the
    // preferences, so the box ends up unchecked despite the true in the message.
    qelcore::messaging::BroadcastMessage(view.GetStation(), Tuvex::CheckBoxControlChangedMessage(true, 105));
    EXPECT_FALSE(view.GetWorkAreaBox().GetCheck());

    Dravo::ScriptActions::Testing::SetExportPreferencesInterfaceAvailable(false);
    qelcore::testing::ContractRecorder recorder;
    // A repository item without the preferences interface is first reported and then ends in an
    // exception.
    EXPECT_THROW(qelcore::messaging::BroadcastMessage(view.GetStation(), Tuvex::CheckBoxControlChangedMessage(true, 105)),
                 qelcore::classref::NullInterfaceException);
    const auto reports = recorder.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().condition, "exportPref != NULL");
    ASSERT_EQ(recorder.Errors().size(), 1u);
    // One step earlier in the same chain: now the repository itself is missing, and the same
    // exception is expected.
    Dravo::ScriptActions::Testing::SetAutomationRepositoryAvailable(false);
    EXPECT_THROW(qelcore::messaging::BroadcastMessage(view.GetStation(), Tuvex::CheckBoxControlChangedMessage(true, 105)),
                 qelcore::classref::NullInterfaceException);
}

TEST_F(ImageView, CustomSelectsTheFallbackMakesAndDeletesUserPresets) {
    // The fake loader finds a preset by the path it is keyed under, and the preset's last field
    // repeats that path. The false before it sets this preset apart from the user preset made
    // below, which has true there.
    loader->files["/factory/F.xml"] = Preset({"Factory", "JPEG", "JPEG Image", 1920, 1080, 100, 0, false, "/factory/F.xml"});
    ImageSettingsView view;
    Create(view, kCustomID, "Custom");
    EXPECT_EQ(UTF16to8(view.GetCustomPopup().GetTitle()), "No Custom Presets Created");
    view.SelectPreset(u"/factory/F.xml");
    EXPECT_EQ(Selected(view), "Factory");
    // The loader knows no file under this path, so the selection stays on the preset chosen
    // before.
    view.SelectPreset(u"/factory/other.xml");
    EXPECT_EQ(Selected(view), "Factory");
    EXPECT_FALSE(view.GetDeleteButton()->IsShown());
    // A factory preset is never deleted, whatever the answer.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kYes);
    // True means that the command was handled, not that something was deleted.
    EXPECT_TRUE(view.ObeyCommand(Tuvex::Command(SharingCenter::kCmdDeletePreset)));
    EXPECT_EQ(Selected(view), "Factory");

    // Advanced Settings saves a user preset, which is listed and selected.
    const fs::path made = root / "user" / "Mine.xml";
    // Stands in for the Advanced Settings dialog: it leaves a file, adds the preset to the
    // loader's user list, and hands back the path with true for accepted. The file's content does
    // not matter, because the preset comes from the fake loader; it exists so that its deletion
    // can be checked.
    Recipebox::Testing::SetAdvancedSettingsScript([&](PlatformString& path) {
        std::ofstream(made) << "x";
        loader->user.push_back(Preset({"Mine", "PNG", "PNG Image", 640, 360, 100, 0, true, made.string()}));
        path = UTF8to16(made.string());
        return true;
    });
    EXPECT_TRUE(view.ObeyCommand(Tuvex::Command(SharingCenter::kCmdAdvancedSettings)));
    EXPECT_EQ(Selected(view), "Mine");
    EXPECT_EQ(UTF16to8(view.GetCustomPopup().GetTitle()), "Mine");
    // Item 2 is the first entry of the popup, the one user preset.
    EXPECT_TRUE(view.GetCustomPopup().IsMenuItemChecked(2));
    EXPECT_TRUE(view.GetDeleteButton()->IsShown());

    // Any answer but 32 keeps the file; 32 deletes it and the fallback returns.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kNo);
    view.ObeyCommand(Tuvex::Command(SharingCenter::kCmdDeletePreset));
    EXPECT_TRUE(fs::exists(made));
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kYes);
    view.ObeyCommand(Tuvex::Command(SharingCenter::kCmdDeletePreset));
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(Selected(view), "Factory");
    EXPECT_FALSE(view.GetDeleteButton()->IsShown());
    const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
    // One box for each delete command, the one on the factory preset included: the question is
    // asked there too, and the answer has no effect.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(UTF16to8(boxes.back().text), "You are about to delete a preset. Do you want to continue?");
}

TEST_F(ImageView, UserChangesTellTheHostFirstAndTheEstimateRefreshesThePreview) {
    Standard();
    ImageSettingsView view;
    // The last argument keeps the view from being attached to the host during creation.
    Create(view, kFrameID, "Frame", false);
    Pump();
    EXPECT_TRUE(host.entries.empty());  // nothing reaches a host not yet known
    view.AttachToHost(&parent, host.station);
    // The changes build on one another. By the slider's turn the view is at 1280 with PNG, whose
    // single preset leaves the slider hidden, and its message must still reach the host.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { view.GetResolutionList().SelectItemAtIndex(0, true); },
             [&] { view.GetFormatPopup().PickEntry(1); },
             [&] { Slide(view, 1.0f); }}) {
        host.entries.clear();
        change();
        Pump();
        const auto kinds = host.Kinds();
        ASSERT_FALSE(kinds.empty());
        // Only the two ends of the sequence are fixed: the host hears of the change first and is
        // asked for a preview last. Entries between them are left open.
        EXPECT_EQ(kinds.front(), "show");
        EXPECT_EQ(kinds.back(), "preview");
    }
}

TEST_F(ImageView, InterfacesBoundsAndPreviewRequests) {
    Standard();
    // Held by reference and not as a local object, since this test looks at the reference count.
    qelcore::classref::InterfaceRef<ImageSettingsView> view(new ImageSettingsView());
    view->SetBounds(qelcore::geom::Point{5, 5}, qelcore::geom::Extent{100, 100});  // no window yet: nothing
    EXPECT_FALSE(view->IsWindow());
    const auto count = view->GetRefCount();
    void* out = nullptr;
    EXPECT_EQ(view->QueryInterface(qelcore::utility::Guid("{0D50495C-B238-476B-9281-4F8AC076A038}"), &out), 0u);
    // The cast to the base class comes before the cast to void*, because with several base classes
    // each one may lie at a different address. Comparing against the plain view pointer could fail
    // for a correct answer.
    EXPECT_EQ(out, static_cast<void*>(static_cast<SharingCenter::SettingsViewBase*>(view.get())));
    EXPECT_EQ(view->QueryInterface(SC::kISettingsViewIID, &out), 0u);
    EXPECT_EQ(out, static_cast<void*>(static_cast<SC::ISettingsView*>(view.get())));
    for (const auto& iid : {SC::kIFlowDataIID, qelcore::classref::GetIUnknownIID()}) {
        // Non-null beforehand, so the check shows that a refused query clears the pointer.
        out = reinterpret_cast<void*>(1);
        EXPECT_EQ(view->QueryInterface(iid, &out), 0xA00A0001u);
        EXPECT_EQ(out, nullptr);
    }
    // Queries add no reference, so the pointers taken above need no release.
    EXPECT_EQ(view->GetRefCount(), count);

    UseMovie(0.0);
    Create(*view, kFrameID, "Frame");
    Pump();
    host.entries.clear();
    // With a movie of no length, even an explicit request reaches the host as no entry at all.
    view->RequestPreviewUpdate();
    Pump();
    EXPECT_TRUE(host.entries.empty());
    view->Show(true);
    Pump();
    host.entries.clear();
    view->Show(true);  // the same frame: only the estimate's preview
    Pump();
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"preview"}));
    // The window is taken down while the reference still keeps the object alive.
    view->Destroy();
}

// The labels on the page's dark ground can be read: a contrast of 4.5:1 at
// least, measured in a snapshot.
TEST_F(ImageView, TheLabelsCanBeReadOnThePage) {
    Standard();
    ImageSettingsView view;
    Create(view, kFrameID, "Frame");
    view.Show(true);
    Snapshot(view, "image-frame");
    // Measured in the pixels on screen, so a label covered or drawn in the wrong colour fails
    // where a comparison of theme colours would pass.
    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(view);
    const struct {
        const char* what;
        const Tuvex::Static& label;
    } labels[] = {{"quality", view.GetQualityLabel()},
                  {"file size", view.GetFileSizeLabel()},
                  {"estimate", view.GetFileSizeValue()}};
    for (const auto& l : labels) {
        // Asserted first, because a hidden label would leave bare ground to measure.
        ASSERT_TRUE(l.label.IsShown()) << l.what;
        EXPECT_GE(TextContrast(shot, l.label.GetBounds()), 4.5) << l.what;
    }
}

TEST_F(ImageView, LayoutFollowsTheScaleAndTheEstimateLabel) {
    loader->resolutions = {Resolution(1920, 1080, {u"JPEG Image"})};
    // Preset A has a data rate of 1000 and B has none, so sliding from 1 to 2 switches the
    // estimate off.
    loader->byFormat[{"Frame", "JPEG Image"}] = {Preset({"A", "JPEG", "JPEG Image", 1920, 1080, 1000}),
                                                 Preset({"B", "JPEG", "JPEG Image", 1920, 1080, 0})};
    UseMovie(65.0);
    ImageSettingsView view;
    Create(view, kFrameID, "Frame");
    Slide(view, 1.0f);
    const Tuvex::Rect client = view.ClientRect();
    // The list begins 124 units from the left and 40 from the top, ends 5 short of the right edge
    // and is 90 high. Each number is scaled on its own.
    EXPECT_EQ(view.GetListContainer().GetBounds(),
              Tuvex::Rect(client.x + U(124), client.y + U(40), client.width - U(124) - U(5), U(90)));
    const Tuvex::Rect sl = view.GetSliderRect();
    // Kept as two scaled terms, because at a fractional scale the sum of two rounded values can
    // differ from U(205) by a pixel.
    EXPECT_EQ(sl.width, U(200) + U(5));
    // The control reaches 13 units past the slider rectangle on both sides, hence twice U(13) in
    // the width.
    EXPECT_EQ(view.GetQualitySlider().GetBounds(), Tuvex::Rect(sl.x - U(13), sl.y, sl.width + 2 * U(13), sl.height));
    // 1000 kilobits a second for 65 seconds are 65000 kilobits, or 8125 kilobytes; divided by 1024
    // this gives 7.93 MB.
    EXPECT_EQ(UTF16to8(view.GetFileSizeValue().GetString()), "7.93 MB");
    const Tuvex::Font measuring = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 2));
    // The value's box fits its text: the width of the string in this font plus 5 units, so it
    // changes with the estimate.
    EXPECT_EQ(view.GetFileSizeValue().GetBounds().width, int(measuring.StringWidth(u"7.93 MB")) + U(5));
    EXPECT_TRUE(view.GetFileSizeLabel().IsShown());
    Slide(view, 2.0f);  // no data rate: no estimate
    EXPECT_FALSE(view.GetFileSizeLabel().IsShown());
    EXPECT_FALSE(view.GetFileSizeValue().IsShown());
}

// The pointer over a control lights its rollover picture, never its
// disabled one (Advanced Settings, Delete Preset) or its selected one (the
// drop-downs).
TEST_F(ImageView, AHoveredControlShowsItsRolloverPicture) {
    Standard();
    const fs::path mine = root / "user" / "Mine.xml";
    fs::create_directories(mine.parent_path());
    std::ofstream(mine) << "x";
    loader->user.push_back(Preset({"Mine", "PNG", "PNG Image", 640, 360, 100, 0, true, mine.string()}));
    // The sum of the three channel differences, from 0 for equal colours to 765 for black against
    // white. Alpha is left out, so colours are laid over the ground before they are compared.
    const auto distance = [](const Tuvex::Color& a, const Tuvex::Color& b) {
        return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
    };
    const float scale = Tuvex::GetScaleFactor();
    // A picture's pixel as it shows over the page's ground.
    const Tuvex::Color ground = Tuvex::ColorManager::GetColor(Tuvex::kColor_Base);
    const auto over = [&](const Tuvex::Color& c) {
        // Ordinary alpha blending in integers, where the 127 rounds to the nearest value. A
        // channel of 200 at alpha 128 over 100 gives (25600 + 12700 + 127) / 255 = 150.
        const auto mix = [&](int top, int below) { return (top * c.alpha + below * (255 - c.alpha) + 127) / 255; };
        return Tuvex::Color(std::uint8_t(mix(c.red, ground.red)), std::uint8_t(mix(c.green, ground.green)),
                            std::uint8_t(mix(c.blue, ground.blue)));
    };
    // The wanted and the wrong colour are those of two pictures at the same spot, so the probe can
    // tell which of the two was drawn.
    struct Case {
        const char* what;
        Tuvex::ThemeButton* control;
        Tuvex::Point probe;  // in the control
        Tuvex::Color wanted, wrong;
    };
    // The piece's pixel at the probe, the piece stretched to the control's height.
    const auto piece = [&](const Tuvex::Bitmap& bitmap, int x, int y, int height) {
        const Tuvex::Extent size = bitmap.GetSize();
        // The height is scaled from control to bitmap: row 10 of a control 20 high reads row 20 of
        // a bitmap 40 high. The column is not scaled, and both are held inside the bitmap.
        return over(bitmap.GetPixels()->At(std::min(x, size.width - 1), std::min(y * size.height / height, size.height - 1)));
    };
    const auto check = [&](Tuvex::OSWindow& view, const Case& c) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.control->IsShown() && c.control->IsEnabled());
        // If the two pictures were nearly the same at the probe, the comparison at the end would
        // prove nothing.
        ASSERT_GT(distance(c.wanted, c.wrong), 30) << "the two states look alike: the case shows nothing";
        // The probe passes through three coordinate systems: from the control to the screen for
        // the pointer, from there to the view, and then by the scale factor to pixels of the
        // snapshot.
        Tuvex::Point screen = c.probe;
        c.control->ClientToScreen(screen);
        Tuvex::Testing::EventDriver::MouseMove(screen);
        ASSERT_TRUE(c.control->IsHovered());
        Tuvex::Point local = screen;
        view.ScreenToClient(local);
        const Tuvex::Color seen =
            Tuvex::Testing::Desktop::Get().SnapshotWindow(view).At(int(float(local.x) * scale), int(float(local.y) * scale));
        // The pixel has to be nearer to the rollover colour than to the other one, not equal to
        // it, which leaves room for small drawing differences.
        EXPECT_LT(distance(seen, c.wanted), distance(seen, c.wrong))
            << "seen " << int(seen.red) << "," << int(seen.green) << "," << int(seen.blue) << " rollover "
            << int(c.wanted.red) << "," << int(c.wanted.green) << "," << int(c.wanted.blue) << " other "
            << int(c.wrong.red) << "," << int(c.wrong.green) << "," << int(c.wrong.blue);
        // Moves the pointer far below the control, so the next case does not start with this one
        // still hovered.
        Tuvex::Testing::EventDriver::MouseMove({screen.x, screen.y + 999});
    };
    // A child window is on screen only while its parent is, and the checks need one that the
    // pointer can reach.
    parent.Show(true);
    const Tuvex::ResourceCollection* tesk = Tesk::GetResourceCollection();
    const auto dropDown = [&](const char* what, Tuvex::ThemeCapsulePopupMenu& popup) {
        // The probe lies 5 pixels from the left edge at half height, within the left piece of the
        // drop-down, so that piece's two pictures are compared.
        const int h = popup.GetBounds().height;
        return Case{what, &popup, {5, h / 2},
                    piece(Tuvex::Bitmap::GetBitmap(tesk, "E_DropDownboxL_R.png"), 5, h / 2, h),
                    piece(Tuvex::Bitmap::GetBitmap(tesk, "E_DropDownboxL_S.png"), 5, h / 2, h)};
    };
    {
        // In a scope of its own and destroyed at its end, so that this view does not lie over the
        // custom one, which shares its parent.
        ImageSettingsView frame;
        Create(frame, kFrameID, "Frame");
        frame.Show(true);
        check(frame, dropDown("format drop-down", frame.GetFormatPopup()));
        frame.Destroy();
    }
    ImageSettingsView custom;
    Create(custom, kCustomID, "Custom");
    custom.SelectPreset(UTF8to16(mine.string()));
    custom.Show(true);
    check(custom, dropDown("custom drop-down", custom.GetCustomPopup()));
    auto& advanced = const_cast<Tuvex::ThemeButton&>(custom.GetAdvancedButton());
    const Tuvex::Extent a = advanced.GetBounds().Extent();
    // Half way along and 2 pixels down, where the button's ground shows above the title's letters.
    check(custom, {"Advanced Settings", &advanced, {a.width / 2, 2},
                   piece(Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonCenterBitmapR), 1, 2, a.height),
                   piece(Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonCenterBitmapD), 1, 2, a.height)});
    auto* remove = const_cast<Tuvex::ThemeButton*>(custom.GetDeleteButton());
    ASSERT_NE(remove, nullptr);
    // A pixel of the bin that its dimmed form changes.
    const Tuvex::Bitmap& bin = remove->GetBitmaps().normal;
    const Tuvex::Bitmap& dimmed = remove->GetBitmaps().disabled;
    Tuvex::Point inBin(-1, -1);
    // Takes the first pixel, row by row, at which the two pictures differ by more than 60. Both
    // loops stop once inBin.x is no longer -1, and the assertion after them catches pictures
    // without such a pixel.
    for (int y = 0; y < bin.GetSize().height && inBin.x < 0; ++y)
        for (int x = 0; x < bin.GetSize().width && inBin.x < 0; ++x)
            if (distance(over(bin.GetPixels()->At(x, y)), over(dimmed.GetPixels()->At(x, y))) > 60) inBin = {x, y};
    ASSERT_GE(inBin.x, 0);
    // The pixel found in the bitmap also serves as the place in the control, which needs the
    // picture to be drawn unstretched from the button's corner.
    check(custom, {"Delete Preset", remove, inBin, over(bin.GetPixels()->At(inBin.x, inBin.y)),
                   over(dimmed.GetPixels()->At(inBin.x, inBin.y))});
}

// "Advanced Settings" reads at 4.5:1 or more on its button, resting and
// under the pointer.
TEST_F(ImageView, TheAdvancedSettingsTitleCanBeReadOnItsButton) {
    loader->files["/factory/S.xml"] = Preset({"Small", "PNG", "PNG Image", 640, 360, 100, 0, false, "/factory/S.xml"});
    ImageSettingsView custom;
    Create(custom, kCustomID, "Custom");
    custom.SelectPreset(u"/factory/S.xml");
    custom.Show(true);
    parent.Show(true);
    auto& advanced = const_cast<Tuvex::ThemeButton&>(custom.GetAdvancedButton());
    const Tuvex::Rect b = advanced.GetBounds();
    const float scale = Tuvex::GetScaleFactor();
    for (const bool hovered : {false, true}) {
        SCOPED_TRACE(hovered ? "hovered" : "resting");
        Tuvex::Point over(b.width / 2, 2);
        advanced.ClientToScreen(over);
        // For the resting pass the pointer goes 999 below the button. The assertion that follows
        // confirms the state before anything is measured.
        Tuvex::Testing::EventDriver::MouseMove(hovered ? over : Tuvex::Point(over.x, over.y + 999));
        ASSERT_EQ(advanced.IsHovered(), hovered);
        // Has to exist before the snapshot is taken, since it is the drawing for the snapshot that
        // it records.
        Tuvex::Testing::DrawRecorder recorder;
        const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(custom);
        Tuvex::Color ink;
        bool drawn = false;
        // The ink comes from the recorded drawing call and not from pixels, whose smoothed edges
        // would give a weaker colour than the one asked for.
        for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString))
            if (UTF16to8(op.text) == "Advanced Settings") ink = op.color, drawn = true;
        ASSERT_TRUE(drawn);
        // The ground above and below the title, half way along.
        for (const int y : {b.y + 2, b.y + b.height - 3}) {
            // The place is in the view's coordinates and the snapshot is in pixels, hence the
            // scale factor.
            const Tuvex::Color ground = shot.At(int(float(b.x + b.width / 2) * scale), int(float(y) * scale));
            EXPECT_GE(ContrastRatio(ink, ground), 4.5) << y - b.y;
        }
    }
    // The test desktop is shared, so the pointer is not left on the button for later tests.
    Tuvex::Testing::EventDriver::MouseMove({0, 999});
}

// The marks' pixels: "low" and "high" above the slider in the enabled or
// the disabled text colour.
TEST_F(ImageView, SnapshotsOfFrameAndCustomAndTheQualityMarks) {
    Standard();
    ImageSettingsView frame;
    Create(frame, kFrameID, "Frame");
    frame.Show(true);
    Snapshot(frame, "image-frame");
    const Tuvex::Color enabledInk = Tuvex::ColorManager::GetColor(SharingCenter::PageTextColor());
    const Tuvex::Color disabledInk = Tuvex::ColorManager::GetColor(Tuvex::kColor_TextDisabled);
    // If the theme gave both states one colour, the comparisons at the end could not tell them
    // apart.
    ASSERT_NE(enabledInk, disabledInk);
    // The marks as drawn (text, place, colour), and their pixels in the
    // snapshot: at least one pixel of the mark's own colour inside its box.
    const auto marks = [&](bool enabled) {
        // Draws the view in the given state and returns the marks in drawing order with their
        // colours. The recorder is made before the snapshot so that it sees the drawing.
        frame.Enable(enabled);
        Tuvex::Testing::DrawRecorder recorder;
        const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(frame);
        std::vector<std::pair<std::string, Tuvex::Color>> found;
        for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString)) {
            const std::string text = UTF16to8(op.text);
            if (text != "low" && text != "high") continue;
            found.emplace_back(text, op.color);
            // The bottom of each mark touches the top of the slider rectangle.
            EXPECT_EQ(op.rect.y + op.rect.height, frame.GetSliderRect().y) << text;
            // Set by the first pixel in the mark's box that differs from the page's ground, which
            // shows that the text really reached the screen. The colour itself is compared through
            // the recorded call.
            bool inked = false;
            for (int y = op.rect.y; y < op.rect.y + op.rect.height && !inked; ++y)
                for (int x = op.rect.x; x < op.rect.x + op.rect.width && !inked; ++x)
                    inked = shot.At(x, y) != Tuvex::ColorManager::GetColor(Tuvex::kColor_Base);
            EXPECT_TRUE(inked) << text;
        }
        return found;
    };
    using Marks = std::vector<std::pair<std::string, Tuvex::Color>>;
    // Comparing whole lists also requires that each mark is drawn exactly once, "low" before
    // "high".
    EXPECT_EQ(marks(true), (Marks{{"low", enabledInk}, {"high", enabledInk}}));
    EXPECT_EQ(marks(false), (Marks{{"low", disabledInk}, {"high", disabledInk}}));
    frame.Enable(true);

    loader->files["/factory/F.xml"] = Preset({"Factory", "JPEG", "JPEG Image", 1920, 1080, 100, 0, false, "/factory/F.xml"});
    ImageSettingsView custom;
    Create(custom, kCustomID, "Custom");
    custom.SelectPreset(u"/factory/F.xml");
    custom.Show(true);
    Snapshot(custom, "image-custom");
}

}  // namespace
}  // namespace view_test
