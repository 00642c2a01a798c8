// The social post on the editor's own views, from Titles & Text on: the
// template dropped on the monitor opens the titler at its steps, and however
// the titler closes there (Done, Escape, the desktop's close request) the
// edit is left where the user can go on; Export & Share opens the Share
// page, whose Online > Begin Share finishes the edit outside Chinese (China),
// and Back, Close, Escape or the desktop's close request at the page's
// steps take the edit back to Export & Share with the page closed, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/TitlesPanel.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarks/InfoContentView.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "EditorBench/EditorBench.h"
#include "KitPanel/BackgroundKitPanel.h"
#include "Kasp/Language.h"
#include "MonitorBay/MonitorControls.h"
#include "ShareBay/ShareControls.h"
#include "ShareBay/ShareView.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "TimelineBay/TimelineEdits.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/Types.h"
#include "Workspace/CommandIDs.h"
#include "TitlerBay/TitlerControls.h"
#include "TitlerBay/TitlerView.h"
#include "Tuvex/CategorySelector.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"
#include "qelmediatypes/TickTime.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;
namespace Post = GE::Steps::SocialPostable;

Tuvex::ViewBase* PostControl(Tuvex::ViewBase& root, const char* name) { return GE::FindNamedControl(root, name); }

TitlerBay::TitlerView* PostTitler(Bench& bench) {
    bench.Settle();
    return dynamic_cast<TitlerBay::TitlerView*>(bench.FindView(WSP::kRichTitleMainViewID));
}

bool PostNextIsOn() {
    const auto info = GE::CoachMarksManager::Instance()->GetInfoWindow();
    return info && info->GetContentView().GetNextButton().IsEnabled();
}

// The social post in Expert walked to its first step in the titler: Titles &
// Text, then the template dropped on the monitor's picture.
void WalkToTheTitler(Bench& bench, const char* titleTemplate) {
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGESocialPostable));
    for (int i = 0; i < 4 && bench.GetCurrentStep() != Post::kHighlightTitleButton; ++i) ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), Post::kHighlightTitleButton);
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr);
    bench.Click(CentreOf(*PostControl(*view, ClipOptionsBay::kControl_Titles)));
    ASSERT_EQ(bench.GetCurrentStep(), Post::kOpenTitlePanel);
    Tuvex::ViewBase* tile = PostControl(*view, titleTemplate);
    Tuvex::ViewBase* monitor = bench.FindView(WSP::kMonitorViewID);
    Tuvex::ViewBase* picture = monitor ? PostControl(*monitor, MonitorBay::kControl_Picture) : nullptr;
    ASSERT_TRUE(tile && picture);
    DragTileTo(bench, *tile, CentreOf(*picture));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Post::kDragDropTitle) << bench.Describe();
    ASSERT_NE(PostTitler(bench), nullptr) << "the title's step did not open the titler";
}

// The ways a user closes the titler.
struct TitlerCloser {
    const char* why;
    void (*close)(Bench& bench, TitlerBay::TitlerView& titler);
};
constexpr TitlerCloser kTitlerClosers[] = {
    {"Done", [](Bench& bench, TitlerBay::TitlerView& titler) {
         bench.Click(CentreOf(*PostControl(titler, TitlerBay::kControl_Done)));
     }},
    {"Escape",
     [](Bench& bench, TitlerBay::TitlerView& titler) {
         // The keyboard is the titler's as it opens (its text field's).
         (void)titler;
         bench.Key(Tuvex::VK::kEscape);
     }},
    {"the desktop's close request",
     [](Bench& bench, TitlerBay::TitlerView& titler) {
         Tuvex::ViewBase* top = &titler;
         while (top->GetParent()) top = top->GetParent();
         auto* window = dynamic_cast<Tuvex::OSWindow*>(top);
         ASSERT_NE(window, nullptr);
         window->RequestClose();
     }},
};

// The titler closed at a step that waits for it before its work is done:
// the edit is back at the template's step, whose Next (on, the step having
// been passed) opens the titler again at its first step with its arrow.
void ExpectTheTitlerCanBeOpenedAgain(Bench& bench, const std::string& why) {
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Post::kOpenTitlePanel) << why;
    EXPECT_EQ(PostTitler(bench), nullptr) << why << ": the titler still shows";
    EXPECT_TRUE(PostNextIsOn()) << why << ": Next is off at the template's step";
    ClickNext(bench);
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Post::kDragDropTitle) << why << ": Next did not go on";
    TitlerBay::TitlerView* titler = PostTitler(bench);
    ASSERT_NE(titler, nullptr) << why << ": the titler did not open again";
    EXPECT_EQ(titler->GetGuidedMarks().Marks().GetLit(), TitlerBay::kControl_TitleArt) << why;
}

TEST(SocialPost, ClosingTheTitlerAtItsStepsNeverStrandsTheEdit) {
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    // A template with a background of its own, which the edit asks to make
    // transparent.
    ASSERT_NO_FATAL_FAILURE(WalkToTheTitler(bench, "Banner"));
    // The titler's first step: the highlighted area not clicked yet.
    for (const TitlerCloser& closer : kTitlerClosers) {
        const std::string why = std::string(closer.why) + " at the highlighted area's step";
        closer.close(bench, *PostTitler(bench));
        bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
        ASSERT_NO_FATAL_FAILURE(ExpectTheTitlerCanBeOpenedAgain(bench, why));
    }
    // The background's step before Transparent is picked.
    const auto backgroundTool = [&](TitlerBay::TitlerView& titler) {
        auto* tool =
            dynamic_cast<KitPanel::BackgroundKitPanel*>(titler.GetTools().Panel(TitlerBay::Tool::kBackground));
        EXPECT_TRUE(tool && tool->GetPresetSelector());
        return tool;
    };
    for (const TitlerCloser& closer : kTitlerClosers) {
        const std::string why = std::string(closer.why) + " at the background's step";
        TitlerBay::TitlerView* titler = PostTitler(bench);
        ASSERT_NE(titler, nullptr) << why;
        bench.Click(CentreOf(titler->GetCanvas()));
        ASSERT_EQ(bench.GetCurrentStep(), Post::kSelectTransparentBackground) << why;
        ASSERT_FALSE(PostNextIsOn()) << why;
        closer.close(bench, *titler);
        bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
        ASSERT_NO_FATAL_FAILURE(ExpectTheTitlerCanBeOpenedAgain(bench, why));
    }
    // Transparent picked, the background's step is done: closing the titler
    // leaves it with Next on, and the text's step (Next on too) opens the
    // titler again; closed there, the edit stays with Next on.
    TitlerBay::TitlerView* titler = PostTitler(bench);
    bench.Click(CentreOf(titler->GetCanvas()));
    ASSERT_TRUE(backgroundTool(*titler)->GetPresetSelector()->PickCategory(0));
    bench.Settle();
    ASSERT_TRUE(PostNextIsOn());
    kTitlerClosers[0].close(bench, *titler);
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Post::kSelectTransparentBackground);
    EXPECT_TRUE(PostNextIsOn());
    ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), Post::kCustomizeText);
    ASSERT_NE(PostTitler(bench), nullptr);
    kTitlerClosers[2].close(bench, *PostTitler(bench));
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Post::kCustomizeText);
    EXPECT_EQ(PostTitler(bench), nullptr);
    EXPECT_TRUE(PostNextIsOn());
    ClickNext(bench);
    EXPECT_EQ(bench.GetCurrentStep(), Post::kResizeTitle);
    bench.EndGuidedEdit();
}

// The Share page, when the editor shows it (null otherwise).
ShareBay::ShareView* PostSharePage(Bench& bench) {
    bench.Settle();
    return dynamic_cast<ShareBay::ShareView*>(bench.FindView(WSP::kShareViewID));
}

Tuvex::ThemeButton& ExportAndShareButton() {
    return *WM::StageKeeper::Instance()->GetWorkspaceTitleBar()->GetButton(WSP::kCmdExportAndShare);
}

void ClickExportAndShare(Bench& bench) {
    bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
    bench.Click(CentreOf(ExportAndShareButton()));
    bench.Settle();
}

// From the titler's first step to Export & Share's: the area clicked, the
// template's own transparent background kept, Next through the text, the
// title's place and the trims.
void WalkFromTheTitlerToExportAndShare(Bench& bench) {
    bench.Click(CentreOf(PostTitler(bench)->GetCanvas()));
    ASSERT_EQ(bench.GetCurrentStep(), Post::kSelectTransparentBackground);
    for (int i = 0; i < 6 && bench.GetCurrentStep() != Post::kEnablePublishPanel; ++i) ClickNext(bench);
    ASSERT_EQ(bench.GetCurrentStep(), Post::kEnablePublishPanel);
    EXPECT_TRUE(ExportAndShareButton().IsPaintHighlight());
}

// The movie cut to its first second, the title too (as the user's own
// trims would leave a short post), so that writing it takes little time.
void ShortenTheMovie(Bench& bench) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto second = qelmediatypes::TickTime::FromSeconds(1.0);
    // One edit at a time, looking again after each: a clip goes with its
    // linked sound, and the gap it leaves closes.
    const auto cutOnce = [&] {
        for (const auto kind : {BE::kMediaType_Video, BE::kMediaType_Audio})
            for (const auto& track : sequence->GetTrackGroup(kind)->GetTracks())
                for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
                    if (item->GetType() != BE::kTrackItemType_Clip || item->GetEnd() <= second) continue;
                    if (item->GetStart() >= second) {
                        TimelineBay::ClickSelect(sequence, item, Tuvex::kKeyModNone);
                        return TimelineBay::DeleteSelection(sequence);
                    }
                    return TimelineBay::TrimItem(sequence, item, {}, second - item->GetEnd());
                }
        return false;
    };
    for (int i = 0; i < 50 && cutOnce(); ++i) {
    }
    bench.Settle();
}

// The page opened by Export & Share at its first step, the lit destination
// the one the language sends the clip to, Export & Share no longer lit.
void ExpectTheSharePageAtItsFirstStep(Bench& bench, const char* destination, const std::string& why) {
    ASSERT_EQ(bench.GetCurrentStep(), Post::kOpenPublishPanel) << why;
    ShareBay::ShareView* page = PostSharePage(bench);
    ASSERT_NE(page, nullptr) << why << ": the page did not open";
    Tuvex::ViewBase* lit = PostControl(*page, destination);
    ASSERT_NE(lit, nullptr) << why;
    EXPECT_TRUE(lit->IsVisible() && lit->IsPaintHighlight()) << why << ": " << destination << " is not lit";
    EXPECT_FALSE(ExportAndShareButton().IsPaintHighlight()) << why << ": Export & Share is left lit";
}

// Outside Chinese (China) the Share page's Online, then its Begin Share, end
// the export steps: the page says that posting itself is not available here
// and writes the movie, ready to post.
TEST(SocialPost, OnlineAndBeginShareFinishTheEditOutsideChinese) {
    const auto language = Kasp::GetLanguageString();
    Kasp::SetLanguageString(u"en_US");
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_NO_FATAL_FAILURE(WalkToTheTitler(bench, ClipOptionsBay::kTitleTemplateForSteps));
    ASSERT_NO_FATAL_FAILURE(WalkFromTheTitlerToExportAndShare(bench));
    ShortenTheMovie(bench);
    ClickExportAndShare(bench);
    ASSERT_NO_FATAL_FAILURE(ExpectTheSharePageAtItsFirstStep(bench, ShareBay::kControl_Online, "Export & Share"));
    ShareBay::ShareView* page = PostSharePage(bench);
    bench.Click(CentreOf(*PostControl(*page, ShareBay::kControl_Online)));
    ASSERT_EQ(bench.GetCurrentStep(), Post::kWebSharing);
    Tuvex::ViewBase* beginShare = PostControl(*page, ShareBay::kControl_BeginShare);
    ASSERT_NE(beginShare, nullptr);
    EXPECT_TRUE(beginShare->IsVisible() && beginShare->IsPaintHighlight());
    const auto folder = std::filesystem::path(::testing::TempDir()) / "social-post-online";
    std::filesystem::create_directories(folder);
    page->GetFolderField().SetText(qelcore::utility::UTF8to16(folder.string()));
    page->GetNameField().SetText(u"post");
    const std::string said = qelcore::utility::UTF16to8(page->GetResultLabel().GetString());
    EXPECT_NE(said.find("Posting to a social platform is not available in this editor"), std::string::npos) << said;
    std::filesystem::remove(folder / "post.mp4");
    bench.Click(CentreOf(*beginShare));
    ASSERT_EQ(bench.GetCurrentStep(), Post::kDone);
    for (int i = 0; i < 100 && page->IsSaving(); ++i) bench.Advance(100);  // not-an-id: the save, in milliseconds
    EXPECT_TRUE(std::filesystem::exists(folder / "post.mp4"));
    // The last step frees the monitor's Play: the page closed.
    EXPECT_EQ(PostSharePage(bench), nullptr);
    qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
    ClickNext(bench);
    EXPECT_EQ(manager.Count<GE::GEWorkflowCompleteMessage>(), 1u);
    bench.EndGuidedEdit();
    Kasp::SetLanguageString(language);
}

// At the page's steps Back, Close, Escape and the desktop's close request
// each take the edit back to Export & Share's step with the page closed and
// no step done on the way; Export & Share then opens the page again at its
// first step, in either language.
TEST(SocialPost, LeavingTheSharePageLandsOnExportAndShareWithThePageClosed) {
    const auto language = Kasp::GetLanguageString();
    struct Leaving {
        const char* why;
        void (*leave)(Bench& bench, ShareBay::ShareView& page);
    };
    const Leaving leavings[] = {
        {"Back", [](Bench& bench, ShareBay::ShareView&) { ClickBack(bench); }},
        {"Close",
         [](Bench& bench, ShareBay::ShareView& page) {
             bench.Click(CentreOf(*PostControl(page, ShareBay::kControl_Close)));
         }},
        {"Escape",
         [](Bench& bench, ShareBay::ShareView& page) {
             bench.Click(CentreOf(*PostControl(page, ShareBay::kControl_FileName)));
             bench.Key(Tuvex::VK::kEscape);
         }},
        {"the desktop's close request",
         [](Bench&, ShareBay::ShareView& page) {
             Tuvex::ViewBase* top = &page;
             while (top->GetParent()) top = top->GetParent();
             auto* window = dynamic_cast<Tuvex::OSWindow*>(top);
             ASSERT_NE(window, nullptr);
             window->RequestClose();
         }},
    };
    for (const char16_t* code : {u"en_US", u"zh_CN"}) {
        const bool locally = std::u16string_view(code) == u"zh_CN";
        const char* destination = locally ? ShareBay::kControl_LocalComputer : ShareBay::kControl_Online;
        Kasp::SetLanguageString(code);
        Bench bench(RealGuidedEdits());
        ASSERT_TRUE(bench.IsReady()) << bench.GetError();
        ASSERT_NO_FATAL_FAILURE(WalkToTheTitler(bench, ClipOptionsBay::kTitleTemplateForSteps));
        ASSERT_NO_FATAL_FAILURE(WalkFromTheTitlerToExportAndShare(bench));
        ClickExportAndShare(bench);
        ASSERT_NO_FATAL_FAILURE(ExpectTheSharePageAtItsFirstStep(bench, destination, "Export & Share"));
        for (const GE::Steps::StepID at : {Post::kOpenPublishPanel, Post::kWebSharing})
            for (const Leaving& leaving : leavings) {
                // Back at the second page step goes to the first: it stays in the page.
                if (at == Post::kWebSharing && std::string_view(leaving.why) == "Back") continue;
                const std::string why = std::string(leaving.why) + " at " + std::to_string(at) + " in " +
                                        qelcore::utility::UTF16to8(code);
                ShareBay::ShareView* page = PostSharePage(bench);
                ASSERT_NE(page, nullptr) << why;
                if (at == Post::kWebSharing) {
                    bench.Click(CentreOf(*PostControl(*page, destination)));
                    ASSERT_EQ(bench.GetCurrentStep(), Post::kWebSharing) << why;
                }
                qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
                leaving.leave(bench, *page);
                bench.Advance(1000);  // not-an-id: apart from the click before, in milliseconds
                EXPECT_EQ(bench.GetCurrentStep(), Post::kEnablePublishPanel) << why;
                EXPECT_EQ(PostSharePage(bench), nullptr) << why << ": the page still shows";
                EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 0u) << why << ": a step was done on the way";
                EXPECT_TRUE(ExportAndShareButton().IsPaintHighlight()) << why;
                ClickExportAndShare(bench);
                ASSERT_NO_FATAL_FAILURE(ExpectTheSharePageAtItsFirstStep(bench, destination, why));
            }
        bench.EndGuidedEdit();
    }
    Kasp::SetLanguageString(language);
}

}  // namespace
