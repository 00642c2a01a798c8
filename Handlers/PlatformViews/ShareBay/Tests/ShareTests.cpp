// The Share page over the built export plug-ins: its destinations, the
// chosen settings view, a quick MP4 that decodes to the sequence's length,
// the plug-ins' messages for names and folders that cannot take the file and
// for a full disk, and a cancel that leaves nothing behind.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <filesystem>
#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
}

#include "CoachMarks/GEMessages.h"
#include "ContrastRatio.h"
#include "CoachMarks/GEStepIDs.h"
#include "ExportFixture.h"
#include "Kasp/Language.h"
#include "ShareBay/ShareCommandIDs.h"
#include "ShareBay/ShareControls.h"
#include "ShareBay/SharePanel.h"
#include "Tesk/CompileResult.h"
#include "Tesk/HandlerModules.h"
#include "Tuvex/Font.h"
#include "Tuvex/GDIObjectID.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Scale.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Static.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/ThemeButton.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"

namespace ShareBay {
namespace {

using sc_test::UTF16to8;
using sc_test::UTF8to16;
using Tuvex::Testing::MessageBoxScript;
namespace fs = std::filesystem;

class Share : public sc_test::ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        Install({"Image/Frame", "Image/GIF", "Audio/Track", "Quick/Quick"});
        UseMovie("V1: B[0,1)");
        window.CreateTopLevel("Share", Tuvex::Rect(30, 30, 900, 560));
        Page().Create("Share", static_cast<Tuvex::OSWindow*>(&window), Tuvex::Rect(0, 0, 900, 560));
        Page().Show();
        window.Show();
    }
    void TearDown() override {
        if (window.IsCreated()) window.Destroy();
        panel.Reset();
        ExportFixture::TearDown();
    }

    ShareView& Page() { return panel->GetShareView(); }
    // The place of a sub-destination in the page's list.
    std::size_t Place(const char* id) const {
        const auto& subs = panel->GetShareView().GetHost()->GetSubDestinations();
        for (std::size_t i = 0; i < subs.size(); ++i)
            if (UTF16to8(subs[i]->GetSubDestinationData()->GetSubDestinationID()) == id) return i;
        ADD_FAILURE() << "no destination " << id;
        return subs.size();
    }
    // Chooses the destination by its button's command and fills the fields.
    void Fill(const char* id, const std::string& name, const fs::path& folder) {
        ASSERT_TRUE(Page().ObeyCommand(Tuvex::Command(kCmdShareDestination + Tuvex::CommandID(Place(id)))));
        ASSERT_EQ(Page().GetChosenDestination(), int(Place(id)));
        Page().GetNameField().SetText(UTF8to16(name));
        Page().GetFolderField().SetText(UTF8to16(folder.string()));
    }
    // Runs the render to its end, as the page's timer would see it.
    void Finish() {
        RunRenderOfPage();
        Page().Refresh();
    }
    void RunRenderOfPage() {
        for (int i = 0; i < 100000 && Page().GetHost(); ++i) {
            const auto progress = Page().GetHost()->GetCommonCaps().GetLastProgressView();
            if (!progress || !progress->IsRunning()) break;
            qelcore::threads::PumpMainThreadQueue();
        }
    }
    static std::string LastBoxText() {
        const auto boxes = MessageBoxScript::GetRecords();
        return boxes.empty() ? std::string() : UTF16to8(boxes.back().text);
    }
    std::vector<std::string> FilesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    Tuvex::WindowImpl window;
    qelcore::classref::InterfaceRef<SharePanel> panel{qelcore::classref::MakeRef<SharePanel>()};
};

TEST_F(Share, ListsThePluginsDestinationsAndShowsTheChosenSettingsView) {
    ExportHost::Host* host = Page().GetHost();
    ASSERT_NE(host, nullptr);
    const auto& subs = host->GetSubDestinations();
    ASSERT_GE(subs.size(), 3u);
    // The plug-ins' destinations, then Online.
    ASSERT_EQ(Page().GetDestinationCount(), subs.size() + 1);
    EXPECT_EQ(Page().GetOnlineDestination(), int(subs.size()));
    EXPECT_EQ(UTF16to8(Page().GetDestinationButton(subs.size()).GetText()), "Online");
    // Each button reads as its plug-in names it, but for the quick video,
    // which reads as the guided edits call it; the audio and the image
    // export both name one "Custom", and those two say whose they are.
    std::vector<std::string> customs;
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const std::string name = UTF16to8(subs[i]->GetSubDestinationData()->GetName());
        const std::string text = UTF16to8(Page().GetDestinationButton(i).GetText());
        if (name == "Custom")
            customs.push_back(text);
        else
            EXPECT_EQ(text, i == Place(sc_test::kQuickID) ? "Quick Export" : name) << i;
    }
    EXPECT_EQ(customs, (std::vector<std::string>{"Custom (Audio)", "Custom (Image)"}));
    // The first is shown at once; another replaces it inside the page.
    EXPECT_EQ(Page().GetChosenDestination(), 0);
    Tuvex::OSWindow* first = nullptr;
    Page().GetSettingsView()->GetWindow(first);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Page().ChooseDestination(Place(sc_test::kQuickID)));
    Tuvex::OSWindow* quick = nullptr;
    Page().GetSettingsView()->GetWindow(quick);
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->IsCreated());
    EXPECT_EQ(quick->GetParentWindow()->GetParentWindow(), &Page());
    EXPECT_EQ(Page().GetSettingsView()->GetSubDestinationID(), UTF8to16(sc_test::kQuickID));
    EXPECT_FALSE(Page().ChooseDestination(subs.size() + 1));
    EXPECT_TRUE(Page().GetSaveButton().IsEnabled());

    const auto folder = fs::path(::testing::TempDir());
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot((folder / "share.png").string(), &window));
}

// The label of a view's subtree whose text starts with the prefix.
const Tuvex::Static* FindText(const Tuvex::ViewBase& view, std::string_view prefix) {
    for (const Tuvex::ViewBase* child : view.GetChildren()) {
        if (const auto* label = dynamic_cast<const Tuvex::Static*>(child);
            label && UTF16to8(label->GetString()).starts_with(prefix))
            return label;
        if (const Tuvex::Static* found = FindText(*child, prefix)) return found;
    }
    return nullptr;
}

// The themed button of a view's subtree with that title.
const Tuvex::ThemeButton* FindButton(const Tuvex::ViewBase& view, std::string_view title) {
    for (const Tuvex::ViewBase* child : view.GetChildren()) {
        if (const auto* button = dynamic_cast<const Tuvex::ThemeButton*>(child);
            button && UTF16to8(button->GetTitle()) == title)
            return button;
        if (const Tuvex::ThemeButton* found = FindButton(*child, title)) return found;
    }
    return nullptr;
}

int Lightness(const Tuvex::Color& color) { return (color.red * 299 + color.green * 587 + color.blue * 114) / 1000; }

TEST_F(Share, TheQuickPanelsTextsWrapInTheirPlaceAndStandOutFromItsGround) {
    ASSERT_TRUE(Page().ChooseDestination(Place(sc_test::kQuickID)));
    Tuvex::OSWindow* quick = nullptr;
    Page().GetSettingsView()->GetWindow(quick);
    ASSERT_NE(quick, nullptr);
    Tuvex::Testing::Desktop::Get().UpdateAll();
    const Tuvex::Static* info = FindText(*quick, "Quickly export");
    const Tuvex::Static* note = FindText(*quick, "To customize");
    ASSERT_TRUE(info && note);
    const int line = int(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0)).FontHeight());
    const Tuvex::Rect infoBox = info->GetBounds();
    const Tuvex::Rect noteBox = note->GetBounds();
    // Both need two lines at this width, and the page gives them the room.
    EXPECT_GE(infoBox.height, 2 * line);
    EXPECT_GE(noteBox.height, 2 * line);
    EXPECT_LE(infoBox.y + infoBox.height, noteBox.y);
    EXPECT_LE(noteBox.y + noteBox.height, quick->Size().height);

    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(*quick);
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot((fs::path(::testing::TempDir()) / "share-quick.png").string(),
                                                             &window));
    const int ground = Lightness(shot.At(2, 2));
    // How much darker than the panel's ground the darkest pixel of a place is.
    const auto contrast = [&](const Tuvex::Rect& place) {
        int darkest = 255;
        for (int y = place.y; y < place.y + place.height; ++y)
            for (int x = place.x; x < place.x + place.width; ++x) darkest = std::min(darkest, Lightness(shot.At(x, y)));
        return ground - darkest;
    };
    // The middle of a text's second line, clear of the first line's descenders.
    const auto secondLine = [&](const Tuvex::Rect& box) {
        return Tuvex::Rect(box.x, box.y + line + line / 4, box.width, line / 2);
    };
    EXPECT_GE(contrast(secondLine(infoBox)), 100) << "description, second line";
    EXPECT_GE(contrast(secondLine(noteBox)), 100) << "note, second line";
    const int infoBottom = infoBox.y + infoBox.height;
    EXPECT_LT(contrast(Tuvex::Rect(infoBox.x, infoBottom, infoBox.width, noteBox.y - infoBottom)), 10)
        << "between the description and the note";
}

// The page is its floating size times the view scale, and what it lays
// out grows with it: the field labels and the quick panel's heading are
// whole at every scale (the scale runs repeat this test).
TEST_F(Share, AtEveryViewScaleThePageGrowsAndItsTextsAreWhole) {
    const float scale = Tuvex::GetViewScaleFactor();
    const auto size = panel->GetFloatingSize();
    EXPECT_EQ(size.width, int(860 * scale));
    EXPECT_EQ(size.height, int(540 * scale));
    window.SetBounds(Tuvex::Rect(30, 30, size.width, size.height));
    Page().SetBounds(Tuvex::Rect(0, 0, size.width, size.height));
    ASSERT_TRUE(Page().ChooseDestination(Place(sc_test::kQuickID)));
    Tuvex::OSWindow* quick = nullptr;
    Page().GetSettingsView()->GetWindow(quick);
    ASSERT_NE(quick, nullptr);
    Tuvex::Testing::Desktop::Get().UpdateAll();
    struct Text {
        const Tuvex::ViewBase* in;
        const char* prefix;
        Tuvex::Font font;
    };
    const Tuvex::Font normal = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal"));
    for (const Text& t : {Text{&Page(), "File name:", normal}, Text{&Page(), "Save in:", normal},
                          Text{quick, "Watch anywhere", Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2))}}) {
        const Tuvex::Static* label = FindText(*t.in, t.prefix);
        ASSERT_NE(label, nullptr) << t.prefix;
        EXPECT_GE(label->GetBounds().width, int(std::ceil(t.font.StringWidth(label->GetString())))) << t.prefix;
    }
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(
        (fs::path(::testing::TempDir()) / ("share-quick@" + std::to_string(scale) + ".png")).string(), &window));
}

// Escape closes the page wherever the focus is in it, and so does its Close:
// the workspace is asked to hide it, as the second press of Export & Share
// does.
TEST_F(Share, EscapeAndCloseAskTheWorkspaceToHideThePage) {
    const bool registered = !qelcore::messaging::StationExists(WSP::kStation_Workspace);
    if (registered) qelcore::messaging::RegisterStation(WSP::kStation_Workspace);
    {
        qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
        Page().GetNameField().SetFocus();
        EXPECT_TRUE(Tuvex::Testing::EventDriver::KeyDown(Tuvex::VK::kEscape));
        ASSERT_EQ(workspace.Count<WSP::HideViewMessage>(), 1u);
        EXPECT_EQ(workspace.Last<WSP::HideViewMessage>()->GetViewID(), WSP::kShareViewID);
        // Other keys stay with the field.
        EXPECT_TRUE(Tuvex::Testing::EventDriver::KeyDown(Tuvex::VK::kEnd));
        EXPECT_EQ(workspace.Count<WSP::HideViewMessage>(), 1u);
        Tuvex::ViewBase* close = GE::FindNamedControl(Page(), kControl_Close);
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->IsVisible());
        Tuvex::Point middle(close->ClientRect().width / 2, close->ClientRect().height / 2);
        close->ClientToScreen(middle);
        Tuvex::Testing::EventDriver::Click(middle);
        ASSERT_EQ(workspace.Count<WSP::HideViewMessage>(), 2u);
        EXPECT_EQ(workspace.Last<WSP::HideViewMessage>()->GetViewID(), WSP::kShareViewID);
    }
    if (registered) qelcore::messaging::DisposeStation(WSP::kStation_Workspace);
}

// The chosen destination reads as chosen: its label at 4.5:1 or more on its
// face, not greyed as one that cannot be used.
TEST_F(Share, TheChosenDestinationsLabelCanBeRead) {
    ASSERT_TRUE(Page().ChooseDestination(Place(sc_test::kQuickID)));
    const Tuvex::TextButton& chosen = Page().GetDestinationButton(Place(sc_test::kQuickID));
    EXPECT_FALSE(chosen.IsEnabled());
    EXPECT_TRUE(chosen.IsSelected());
    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(Page());
    const Tuvex::Rect b = chosen.GetBounds();
    const Tuvex::Color face = shot.At(b.x + 3, b.y + b.height / 2);
    double best = 1.0;
    for (int y = b.y + 2; y < b.y + b.height - 2; ++y)
        for (int x = b.x + 2; x < b.x + b.width - 2; ++x) best = std::max(best, sc_test::ContrastRatio(shot.At(x, y), face));
    EXPECT_GE(best, 4.5);
}

TEST_F(Share, AQuickMp4IsAValidMovieOfTheSequencesDuration) {
    UseMovie("V1: B[0,2) C[2,3)\nA1: a[0,3)");
    Recipebox::Testing::SetFramesPerStep(2);
    Fill(sc_test::kQuickID, "movie", out);
    ASSERT_TRUE(Page().Save());
    EXPECT_TRUE(Page().IsSaving());
    EXPECT_TRUE(Page().GetProgressBar().IsShown());
    EXPECT_FALSE(Page().GetSaveButton().IsEnabled());
    // Part way: the bar shows how far the render is.
    for (int i = 0; i < 10; ++i) qelcore::threads::PumpMainThreadQueue();
    Page().Refresh();
    EXPECT_GT(Page().GetProgressBar().GetValue(), 0);
    EXPECT_LT(Page().GetProgressBar().GetValue(), 100);
    Tuvex::Testing::Desktop::Get().UpdateAll();
    const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(window);
    const Tuvex::Rect bar = Page().GetProgressBar().GetBounds();
    const auto filled = pixels.At(bar.x + 1, bar.y + bar.height / 2);
    EXPECT_EQ(Tuvex::Color(filled.red, filled.green, filled.blue), Tuvex::Color(60, 120, 220));
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot((fs::path(::testing::TempDir()) / "share-saving.png").string(), &window));

    Finish();
    EXPECT_FALSE(Page().IsSaving());
    EXPECT_FALSE(Page().GetProgressBar().IsShown());
    EXPECT_EQ(UTF16to8(Page().GetFinishedPath()), (out / "movie.mp4").string());
    EXPECT_NE(UTF16to8(Page().GetResultLabel().GetString()).find((out / "movie.mp4").string()), std::string::npos);
    EXPECT_TRUE(MessageBoxScript::GetRecords().empty());
    // Another destination chosen: what was saved before is no longer said.
    ASSERT_TRUE(Page().ChooseDestination(1));
    EXPECT_TRUE(Page().GetResultLabel().GetString().empty());
    EXPECT_TRUE(Page().GetFinishedPath().empty());

    AVFormatContext* format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, (out / "movie.mp4").c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    EXPECT_STREQ(format->iformat->name, "mov,mp4,m4a,3gp,3g2,mj2");
    ASSERT_GE(format->nb_streams, 1u);
    EXPECT_EQ(format->streams[0]->codecpar->codec_id, AV_CODEC_ID_H264);
    EXPECT_NEAR(double(format->duration) / AV_TIME_BASE, 3.0, 0.1);
    const AVStream* video = format->streams[0];
    EXPECT_NEAR(double(video->duration) * av_q2d(video->time_base), 3.0, 0.05);
    avformat_close_input(&format);
}

// A Custom destination without the user's own presets: Save says why it
// saves nothing; Advanced Settings there makes a preset from the one the
// host names (the plug-in's standard choice), and Save then writes the file.
TEST_F(Share, ACustomDestinationSaysWhyWithoutAPresetAndSavesWithOneMadeThere) {
    UseMovie("V1: B[0,1)\nA1: a[0,1)");
    struct Case {
        const char* id;
        const char* name;
        const char* extension;
    };
    for (const Case c : {Case{sc_test::kAudioCustomID, "song", ".mp3"}, Case{sc_test::kImageCustomID, "still", ".jpg"}}) {
        SCOPED_TRACE(c.id);
        MessageBoxScript::ClearRecords();
        Fill(c.id, c.name, out);
        EXPECT_FALSE(Page().Save());
        EXPECT_EQ(LastBoxText(), "You can continue only if you have Custom Preset. Please Create one and try again !!");
        EXPECT_TRUE(FilesIn(out).empty());

        Tuvex::OSWindow* settings = nullptr;
        Page().GetSettingsView()->GetWindow(settings);
        ASSERT_NE(settings, nullptr);
        Tuvex::Testing::Desktop::Get().UpdateAll();
        const Tuvex::ThemeButton* advanced = FindButton(*settings, "Advanced Settings");
        ASSERT_NE(advanced, nullptr);
        Tuvex::Point middle(advanced->GetBounds().width / 2, advanced->GetBounds().height / 2);
        advanced->ClientToScreen(middle);
        Tuvex::Testing::EventDriver::Click(middle);
        ASSERT_TRUE(Page().Save());
        Finish();
        EXPECT_EQ(UTF16to8(Page().GetFinishedPath()), (out / (std::string(c.name) + c.extension)).string());
        EXPECT_TRUE(fs::is_regular_file(out / (std::string(c.name) + c.extension)));
        fs::remove_all(out);
        fs::create_directories(out);
    }
}

// Without the audio's Track presets its Custom entry has no preset at all
// and the plug-in raises: the page says that nothing was saved.
TEST_F(Share, ASaveThatCannotStartSaysSo) {
    fs::remove_all(Preset("Audio/Track"));
    if (auto loader = Recipebox::GetPresetLoader()) loader->Refresh();
    Page().Destroy();
    Page().Create("Share", static_cast<Tuvex::OSWindow*>(&window), Tuvex::Rect(0, 0, 900, 560));
    Page().Show();
    UseMovie("A1: a[0,1)");
    Fill(sc_test::kAudioCustomID, "song", out);
    EXPECT_FALSE(Page().Save());
    EXPECT_EQ(UTF16to8(Page().GetResultLabel().GetString()), "Nothing was saved: this export could not start.");
    EXPECT_TRUE(FilesIn(out).empty());
}

TEST_F(Share, NamesAndFoldersThatCannotTakeTheFileGetThePluginsMessages) {
    UseMovie("V1: B[0,1)");
    const std::string plainFile = WriteFile(root / "plain-file", "x");
    const auto cannotTake = [](const fs::path& folder, const std::string& why) {
        return "Nothing was saved: the folder \"" + folder.string() + "\" cannot take the file: " + why +
               ". Please choose another folder and try again.";
    };
    struct Case {
        const char* what;
        std::string name;
        fs::path folder;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"empty name", "", out, cannotTake(out, "no file name was given")},
        {"dot", ".", out, cannotTake(out, "\".\" does not name a file in it")},
        {"dot dot", "..", out, cannotTake(out, "\"..\" does not name a file in it")},
        {"a folder typed in the name that is not there", "a/b.mp4", out, cannotTake(out / "a", "it does not exist")},
        {"a folder of that name", "taken.mp4", out, cannotTake(out, "\"taken.mp4\" in it is a folder")},
        {"a file for a folder", "x.mp4", plainFile, cannotTake(plainFile, "it is a file, not a folder")},
        {"a folder that is not there", "x.mp4", root / "gone", cannotTake(root / "gone", "it does not exist")},
    };
    fs::create_directories(out / "taken.mp4");
    for (const Case& c : cases) {
        MessageBoxScript::ClearRecords();
        Fill(sc_test::kQuickID, c.name, c.folder);
        Page().Save();
        Finish();
        EXPECT_EQ(LastBoxText(), c.message) << c.what;
        EXPECT_FALSE(Page().IsSaving()) << c.what;
        EXPECT_TRUE(Page().GetFinishedPath().empty()) << c.what;
        EXPECT_TRUE(Page().GetSaveButton().IsEnabled()) << c.what;
    }
    EXPECT_EQ(FilesIn(out), std::vector<std::string>{"taken.mp4"});
}

TEST_F(Share, AFullDiskGivesItsMessageAndLeavesNoFile) {
    UseMovie("V1: B[0,1)");
    Recipebox::Testing::SetForcedResult(Tesk::kCompileResult_DiskFull);
    Fill(sc_test::kQuickID, "full.mp4", out);
    ASSERT_TRUE(Page().Save());
    Finish();
    EXPECT_EQ(LastBoxText(), "Nothing was saved: the folder \"" + out.string() +
                                 "\" cannot take the file: the disk it is on is full. Please choose another folder "
                                 "and try again.");
    EXPECT_TRUE(FilesIn(out).empty());
    EXPECT_TRUE(Page().GetFinishedPath().empty());
}

TEST_F(Share, CancelStopsTheRenderAndLeavesNoPartialFile) {
    UseMovie("V1: B[0,20)");
    Recipebox::Testing::SetFramesPerStep(1);
    Fill(sc_test::kQuickID, "long.mp4", out);
    ASSERT_TRUE(Page().Save());
    for (int i = 0; i < 3; ++i) qelcore::threads::PumpMainThreadQueue();
    ASSERT_TRUE(Page().IsSaving());
    EXPECT_TRUE(Page().GetCancelButton().IsShown());
    EXPECT_TRUE(Page().ObeyCommand(Tuvex::Command(kCmdShareCancel)));
    Finish();
    EXPECT_FALSE(Page().IsSaving());
    EXPECT_TRUE(FilesIn(out).empty());
    EXPECT_TRUE(Page().GetFinishedPath().empty());
    EXPECT_TRUE(MessageBoxScript::GetRecords().empty());
    // The page is ready for the next save.
    EXPECT_TRUE(Page().GetSaveButton().IsEnabled());
}

// At the guided steps that point at the page: the step's control is lit (a
// destination stays clickable while already chosen), and only the user's use
// of that control reports the step done to the guided-edit manager.
TEST_F(Share, GuidedStepsLightTheirControlAndReportItsUse) {
    namespace Tour = GE::Steps::GettingStarted;
    const std::size_t quick = Place(sc_test::kQuickID);
    const std::size_t frame = Place(sc_test::kFrameID);
    const auto& local = Page().GetDestinationButton(quick);
    EXPECT_EQ(local.GetName(), kControl_LocalComputer);
    EXPECT_EQ(Page().GetDestinationButton(Place(sc_test::kGifID)).GetName(), kControl_AnimatedGIF);
    EXPECT_EQ(Page().GetDestinationButton(frame).GetName(), "Frame");
    ASSERT_TRUE(Page().ChooseDestination(quick));
    EXPECT_FALSE(local.IsEnabled());
    const auto choose = [this](std::size_t place) {
        Page().ObeyCommand(Tuvex::Command(kCmdShareDestination + Tuvex::CommandID(place)));
        qelcore::threads::PumpMainThreadQueue();
    };

    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    panel->SetCoachMarksState(Tour::kOpenPublishPanel);
    EXPECT_TRUE(local.IsPaintHighlight());
    EXPECT_TRUE(local.IsEnabled());
    choose(frame);
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 0u);
    choose(quick);
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u);
    panel->ProcessCoachMarksState(Tour::kOpenPublishPanel, GE::kGEWorkflowMoveNext);
    EXPECT_FALSE(local.IsPaintHighlight());
    EXPECT_FALSE(local.IsEnabled());

    panel->SetCoachMarksState(Tour::kSaveToLocalComputer);
    EXPECT_TRUE(Page().GetSaveButton().IsPaintHighlight());
    // A save the plug-in refuses reports nothing; one that starts does.
    Page().GetNameField().SetText(u"");
    Page().GetFolderField().SetText(UTF8to16(out.string()));
    Page().ObeyCommand(Tuvex::Command(kCmdShareSave));
    Finish();
    qelcore::threads::PumpMainThreadQueue();
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u);
    Page().GetNameField().SetText(u"tour");
    Page().ObeyCommand(Tuvex::Command(kCmdShareSave));
    qelcore::threads::PumpMainThreadQueue();
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 2u);
    Finish();
    EXPECT_EQ(UTF16to8(Page().GetFinishedPath()), (out / "tour.mp4").string());
    panel->EndCoachMarksState();
    EXPECT_FALSE(Page().GetSaveButton().IsPaintHighlight());
}

// Online: posting to a social platform is not built here, so its Begin Share
// (in Save's place) writes the quick video export's movie, ready to post,
// and says in one line that posting is not available.
TEST_F(Share, OnlinesBeginShareWritesTheMovieReadyToPostAndSaysPostingIsNotAvailable) {
    const int online = Page().GetOnlineDestination();
    ASSERT_GE(online, 0);
    ASSERT_TRUE(Page().ObeyCommand(Tuvex::Command(kCmdShareDestination + Tuvex::CommandID(online))));
    ASSERT_EQ(Page().GetChosenDestination(), online);
    EXPECT_EQ(Page().GetSettingsView()->GetSubDestinationID(), UTF8to16(sc_test::kQuickID));
    EXPECT_FALSE(Page().GetSaveButton().IsVisible());
    ASSERT_TRUE(Page().GetBeginShareButton().IsVisible());
    EXPECT_TRUE(Page().GetBeginShareButton().IsEnabled());
    const std::string note = UTF16to8(Page().GetResultLabel().GetString());
    EXPECT_NE(note.find("Posting to a social platform is not available in this editor"), std::string::npos) << note;

    Page().GetNameField().SetText(u"post");
    Page().GetFolderField().SetText(UTF8to16(out.string()));
    ASSERT_TRUE(Page().ObeyCommand(Tuvex::Command(kCmdShareBeginShare)));
    Finish();
    EXPECT_EQ(UTF16to8(Page().GetFinishedPath()), (out / "post.mp4").string());
    EXPECT_TRUE(fs::exists(out / "post.mp4"));
    const std::string said = UTF16to8(Page().GetResultLabel().GetString());
    EXPECT_EQ(said, "Posting to a social platform is not available in this editor. Ready to post: " +
                        (out / "post.mp4").string());
    // Another destination takes Save back.
    ASSERT_TRUE(Page().ChooseDestination(Place(sc_test::kQuickID)));
    EXPECT_TRUE(Page().GetSaveButton().IsVisible());
    EXPECT_FALSE(Page().GetBeginShareButton().IsVisible());
}

// The social post's export steps send the user to this computer in one
// user-interface language only (its "zh_CN" variant: Quick Export, then
// Save); in any other to Online, then Begin Share. Only the lit control
// reports the step.
TEST_F(Share, TheSocialPostsExportStepsLightWhereTheLanguageSendsTheClip) {
    namespace Post = GE::Steps::SocialPostable;
    const std::size_t quick = Place(sc_test::kQuickID);
    const std::size_t online = std::size_t(Page().GetOnlineDestination());
    const std::size_t frame = Place(sc_test::kFrameID);
    const qelcore::utility::PlatformString before = Kasp::GetLanguageString();
    struct Case {
        const char16_t* language;
        bool locally;
    };
    for (const Case& c : {Case{u"zh_CN", true}, Case{u"en_US", false}, Case{u"ZH_CN", false}, Case{u"zh_TW", false}}) {
        SCOPED_TRACE(UTF16to8(c.language));
        Kasp::SetLanguageString(c.language);
        const std::size_t wanted = c.locally ? quick : online, other = c.locally ? online : quick;
        const Tuvex::CommandID save = c.locally ? kCmdShareSave : kCmdShareBeginShare;
        ASSERT_TRUE(Page().ChooseDestination(frame));
        qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
        panel->SetCoachMarksState(Post::kOpenPublishPanel);
        EXPECT_TRUE(Page().GetDestinationButton(wanted).IsPaintHighlight());
        EXPECT_FALSE(Page().GetDestinationButton(other).IsPaintHighlight());
        Page().ObeyCommand(Tuvex::Command(kCmdShareDestination + Tuvex::CommandID(other)));
        qelcore::threads::PumpMainThreadQueue();
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 0u);
        Page().ObeyCommand(Tuvex::Command(kCmdShareDestination + Tuvex::CommandID(wanted)));
        qelcore::threads::PumpMainThreadQueue();
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u);
        panel->ProcessCoachMarksState(Post::kOpenPublishPanel, GE::kGEWorkflowMoveNext);

        panel->SetCoachMarksState(Post::kWebSharing);
        const Tuvex::TextButton& lit = c.locally ? Page().GetSaveButton() : Page().GetBeginShareButton();
        EXPECT_TRUE(lit.IsVisible());
        EXPECT_TRUE(lit.IsPaintHighlight());
        Page().GetNameField().SetText(u"post");
        Page().GetFolderField().SetText(UTF8to16(out.string()));
        Page().ObeyCommand(Tuvex::Command(save));
        qelcore::threads::PumpMainThreadQueue();
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 2u);
        Finish();
        EXPECT_EQ(UTF16to8(Page().GetFinishedPath()), (out / "post.mp4").string());
        fs::remove(out / "post.mp4");
        panel->EndCoachMarksState();
        EXPECT_FALSE(lit.IsPaintHighlight());
    }
    Kasp::SetLanguageString(before);
}

TEST(ShareModule, TheHandlerLoaderFindsTheShareAndDiscLayoutLibraries) {
    Tesk::Module::Initialize();
    for (const auto* id : {Tesk::kSharingCenterModuleID, Tesk::kDVDLayoutModuleID})
        EXPECT_NE(Tesk::CreateHandlerModule(id), nullptr);
    for (const auto* classID : {&WSP::kSharingCenterViewClassID, &WSP::kDVDLayoutClassID}) {
        const auto view = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(*classID);
        ASSERT_TRUE(view);
        EXPECT_NE(view->GetView(), nullptr);
    }
    Tesk::Module::Terminate();
}

}  // namespace
}  // namespace ShareBay
