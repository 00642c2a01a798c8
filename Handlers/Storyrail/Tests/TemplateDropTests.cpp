// Drops of title and motion-title templates, clip art, catalogue items and
// catalogue assets on the storyboard, local and online.
#include <algorithm>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Project.h"
#include "Dravo/RichTitleMetaData.h"
#include "Dravo/Stations.h"
#include "Dravo/Testing/CallLog.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailDragDropTest.h"
#include "Tesk/Testing/DragPayloadMaker.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

using Tesk::Testing::DragPayloadMaker;
using Tuvex::Testing::MessageBoxScript;

// Serves as the key under which the freeze-frame setting is stored and as the path expected in the
// call log.
constexpr char16_t kTemplateProject[] = u"/templates/lower-third.prtl";

// Media marks anything with video as a movie, so the content type is replaced afterwards. The
// duration is kept, although the drops below insert titles at the still length.
BE::MediaDescription TitleMedia(const char16_t* name, double seconds) {
    BE::MediaDescription d = Media(true, false, seconds, name);
    d.content = BE::ContentType::kTitle;
    return d;
}

bool BinHolds(const BE::Ref<BE::IProject>& project, const BE::Ref<BE::IMasterClip>& clip) {
    return static_cast<bool>(Dravo::Project(project).FindMasterClip(clip, true));
}

// Counts track items, not clips as the user sees them: a clip with linked sound counts as two.
std::size_t SelectedCount(const BE::Ref<BE::ISequence>& sequence) {
    return BE::Ref<BE::ITrackItemGroup>{sequence->GetCurrentSelection()}->GetItemCount();
}

// The parameter takes an array of exactly five characters, four and the closing zero, so a code of
// another length does not compile. Commands with other ids are left out of the count.
std::size_t CountPosted(const char (&code)[5]) {
    const auto posted = Tuvex::Testing::GetPostedCommands();
    const auto id = Tuvex::MakeCommandID(code);
    return std::size_t(std::count_if(posted.begin(), posted.end(), [&](const auto& r) { return r.id == id; }));
}

// Adds the call log, the posted commands and the message box script to what the drag-and-drop
// fixture resets, since the tests below count entries in all three. Answers left unused are
// dropped before the window goes down.
class StoryrailTemplateDrop : public StoryrailDragDrop {
protected:
    void SetUp() override {
        StoryrailDragDrop::SetUp();
        Dravo::Testing::ClearCalls();
        Tuvex::Testing::ClearPostedCommands();
        MessageBoxScript::Clear();
        MessageBoxScript::ClearRecords();
    }
    void TearDown() override {
        MessageBoxScript::Clear();
        StoryrailDragDrop::TearDown();
    }
    // A drop after the first clip of the video row.
    Point AfterFirstClip() {
        const Rect a = CellRect(0);
        return RowPoint(kRowVideo, a.x + a.width - 4, a.y + 4);
    }
    // A motion-title template of the builder's clip, its project at kTemplateProject.
    BE::Ref<BE::IMasterClip> MotionTitleTemplate(ProjectBuilder& b, const char* name, bool freezeFrame = false) {
        // The freeze-frame setting belongs to the project path, not to the clip. All templates
        // made here share that path, so the latest call decides for all of them.
        b.SetMedia(name, TitleMedia(u"M", 1));
        const auto clip = b.Master(name);
        Dravo::RichTitles::Testing::SetRichTitleTemplateMetaDataProjectPath(clip, kTemplateProject);
        Dravo::RichTitles::Testing::SetTemplateUsesFreezeFrame(kTemplateProject, freezeFrame);
        return clip;
    }
};

TEST_F(StoryrailTemplateDrop, TitleTemplatesAndClipArtLocalOrOnlineSelectTheFirstAndAnnounceEachTemplate) {
    const struct {
        const char* what;
        std::string_view type;
        bool online;
        std::size_t announced;
    } cases[] = {
        {"local title templates", Tuvex::kDataTypeName_TitleTemplateSelection, false, 2},
        {"online title templates", Tuvex::kDataTypeName_OnlineTitleTemplateSelection, true, 2},
        {"local clip art", Tuvex::kDataTypeName_ClipArtSelection, false, 0},
        {"online clip art", Tuvex::kDataTypeName_OnlineClipArtSelection, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b("V1: A[0,2)");
        OpenView(b);
        // Clears the download count and the imported media of the previous case; the media for
        // this case are therefore registered after it.
        Tesk::Testing::ResetImport();
        b.SetMedia("T", TitleMedia(u"T", 3));
        b.SetMedia("U", TitleMedia(u"U", 1));
        Tesk::Testing::SetImportedMedia(u"online/T", TitleMedia(u"T", 3));
        Tesk::Testing::SetImportedMedia(u"online/U", TitleMedia(u"U", 1));
        // Local and online payloads describe the same two titles, so one expected listing serves
        // all four cases. The maker is kept in a variable because its online record is read after
        // the drop.
        const auto maker = c.online ? DragPayloadMaker().Online(c.type, {u"online/T", u"online/U"})
                                    : DragPayloadMaker().Clips(c.type, {b.Master("T"), b.Master("U")});
        // Listens from just before the drop, so the count covers this case's announcements alone.
        qelcore::testing::MessageCatcher titles(Dravo::kStation_TitleActivation);
        const auto undo = UndoCount(b.Sequence());
        DropAt(maker.Make(), AfterFirstClip());
        // Titles and stills go in at the still length.
        EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) T[2,7) U[7,12)\n");
        // Two items are inserted in a single undo step.
        EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
        EXPECT_EQ(titles.Count<Dravo::TitleTrackItemAddedMessage>(), c.announced);
        // Templates select only the first new item; clip art every one.
        EXPECT_EQ(SelectedCount(b.Sequence()), c.announced ? 1u : 2u);
        // One download covers both online items; local ones need none.
        EXPECT_EQ(Tesk::Testing::GetDownloadCount(), c.online ? 1 : 0);
        if (c.online) {
            EXPECT_EQ(maker.OnlineRecord(0).flag, 1);
        }
        // The dropped clips are in the bin.
        const auto clips = b.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0)->GetTrackItems(
            BE::kListClipsAndGaps, false);
        // A, T and U. The size is asserted first because the check below reads the second clip, T.
        ASSERT_EQ(clips.size(), 3u);
        EXPECT_TRUE(BinHolds(b.Project(), Dravo::Tilecast::GetMasterClipFromTrackItem(clips[1])));
        // The window goes down before this round's builder leaves scope, and the next round opens
        // a new one over its own project.
        Close();
    }
}

TEST_F(StoryrailTemplateDrop, AMotionTitleTemplateAtTheTitleStepReportsRecordsAndOpensItsEditorAfterThePump) {
    const struct {
        const char* what;
        bool online;
        bool downloads;
        std::uint32_t reported;
        bool inserted;
    } cases[] = {
        {"a local template", false, true, 1, true},
        {"an online template", true, true, 1, true},
        {"an online template whose download fails", true, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b("V1: A[0,2)");
        OpenView(b);
        Tesk::Testing::ResetImport();
        // Follows the reset, so that the outcome chosen for this case is the one in force during
        // the drop.
        Tesk::Testing::SetDownloadSucceeds(c.downloads);
        Dravo::Testing::ClearCalls();
        Tuvex::Testing::ClearPostedCommands();
        const auto local = MotionTitleTemplate(b, "M");
        Tesk::Testing::SetImportedMedia(u"online/M", TitleMedia(u"M", 1));
        const auto maker =
            c.online ? DragPayloadMaker().Online(Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection, {u"online/M"})
                     : DragPayloadMaker().Clips(Tuvex::kDataTypeName_RichTitleTemplateSelection, {local});
        // Puts the guided edit at its title step before the drop. The catcher is created
        // afterwards, so messages sent while getting to that step are not counted.
        GE::Testing::RunGuidedEditAt(*mManager, GE::Steps::MTFreezeFrame::kOpenTitlePanel, GE::kCmdGEMTFreezeFrame);
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        DropAt(maker.Make(), AfterFirstClip());
        // The template's media lasts 1 s, yet it fills [2,7): it goes in at the still length of 5
        // s, right after A.
        EXPECT_EQ(Describe(b.Sequence()), c.inserted ? "V1: A[0,2) M[2,7)\n" : "V1: A[0,2)\n");
        // The clip is already in the sequence here, but the command has not been posted; it
        // follows with the pump below. Checking on both sides of the pump pins that order.
        EXPECT_EQ(CountPosted("WnRT"), 0u);
        Tuvex::Testing::Loop::PumpOnce();
        // The guided edit is told of the drop exactly once even when the download fails; the
        // value, 1 or 0, tells success from failure.
        ASSERT_EQ(manager.Count<GE::GEDragNDropDoneMessage>(), 1u);
        EXPECT_EQ(manager.Last<GE::GEDragNDropDoneMessage>()->GetValue(), c.reported);
        // A failed download counts as an attempt too, so both online cases expect 1.
        EXPECT_EQ(Tesk::Testing::GetDownloadCount(), c.online ? 1 : 0);
        // The usage record is tied to the insertion: the failed download leaves the log empty, and
        // it posts no command either.
        const auto usage = Dravo::Testing::GetCalls("RichTitleEditManager::AddDataUsageRT");
        const std::vector<std::string> recorded = {"RichTitleEditManager::AddDataUsageRT(Edit Motion Title Drag Drop)"};
        EXPECT_EQ(usage, c.inserted ? recorded : std::vector<std::string>());
        EXPECT_EQ(CountPosted("WnRT"), c.inserted ? 1u : 0u);
        Close();
    }
}

TEST_F(StoryrailTemplateDrop, AFreezeFrameTemplateAsksAndOnlyOkInsertsIt) {
    const struct {
        const char* what;
        Tuvex::MBResult::Type answer;
        const char* after;
    } cases[] = {
        {"answered OK", Tuvex::MBResult::kOK, "V1: A[0,2) M[2,7)\n"},
        {"answered Cancel", Tuvex::MBResult::kCancel, "V1: A[0,2)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b("V1: A[0,2)");
        OpenView(b);
        // Registers the template with the freeze-frame setting on, which is what makes the drop
        // ask.
        const auto clip = MotionTitleTemplate(b, "M", true);
        Dravo::Testing::ClearCalls();
        MessageBoxScript::ClearRecords();
        // The answer is queued beforehand because the box comes up during the drop, inside the
        // call to DropAt.
        MessageBoxScript::Push(c.answer);
        const auto undo = UndoCount(b.Sequence());
        DropAt(DragPayloadMaker().Clips(Tuvex::kDataTypeName_RichTitleTemplateSelection, {clip}).Make(),
               AfterFirstClip());
        const auto boxes = MessageBoxScript::GetRecords();
        // Exactly one question per drop. The assertion also protects the reads of the first record
        // below.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, u"This template uses a freeze frame background for your title.\nIt will use the "
                                 u"frame on which the motion title is dropped.");
        EXPECT_EQ(boxes[0].title, u"Freeze Frame Template");
        EXPECT_EQ(boxes[0].buttons, Tuvex::MBFlag::kOKCancel);
        EXPECT_EQ(boxes[0].icon, Tuvex::MBIcon::kInformation);
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        // Cancel must not leave an empty step on the undo stack, so the count is compared as well
        // as the listing.
        EXPECT_EQ(UndoCount(b.Sequence()), undo + (c.answer == Tuvex::MBResult::kOK ? 1 : 0));
        // The template's project is read once whichever answer is given, so a cancelled drop shows
        // the same single call.
        EXPECT_EQ(Dravo::Testing::GetCalls("RichTitles::SerializeRichTitleTemplateFromFile"),
                  std::vector<std::string>{"RichTitles::SerializeRichTitleTemplateFromFile(/templates/lower-third.prtl)"});
        Close();
    }
}

TEST_F(StoryrailTemplateDrop, CatalogueAssetsAreImportedInsideTheInsertionsOneStep) {
    const struct {
        const char* what;
        const char* sequence;
        const char16_t* asset;
        bool video;
        RowKind row;
        const char* after;
    } cases[] = {
        {"on the video row", "V1: A[0,2) B[2,4)\nA5: m[0,1)", u"/in/asset.mp4", true, kRowVideo,
         "V1: A[0,2) new[2,4) B[4,6)\nA5: m[0,1)\n"},
        {"at an edit with a transition", "V1: A[0,2) B[2,4) {A|B 1 0.5}\nA5: m[0,1)", u"/in/asset.mp4", true,
         kRowVideo, "V1: A[0,2) new[2,4) B[4,6) {A|new 1 0.5}\nA5: m[0,1)\n"},
        {"sound on the audio row", "V1: A[0,2) B[2,4)\nA5: m[0,1)", u"/in/asset.wav", false, kRowAudio,
         "V1: A[0,2) B[2,4)\nA5: m[0,1) new[1,3)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b(c.sequence);
        OpenView(b);
        Tesk::Testing::ResetImport();
        Tesk::Testing::SetImportedMedia(c.asset, Media(c.video, !c.video));
        const std::string before = Describe(b.Sequence());
        const auto binBefore = b.Project()->GetRootBin()->GetItems().size();
        const auto undo = UndoCount(b.Sequence());
        // Selects a clip before the drop, so the empty selection checked afterwards shows that the
        // drop cleared it and not merely that none was ever made.
        GetSelectionHandler()->SelectTrackItem((*GetCommonInfo()->GetVideoItems())[0], Tuvex::kKeyModNone);
        const auto maker = DragPayloadMaker().CatalogueAssets({{c.asset, u"42"}});
        // The audio drop lands at x 400 in the row, but the sound is expected directly behind m at
        // 1 s: the drop point picks the place in the order, not a free start time.
        const Point at = c.row == kRowVideo ? AfterFirstClip() : RowPoint(kRowAudio, 400, 4);
        DropAt(maker.Make(), at);
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        // Import and insertion together add one step, named after the insertion. If the import
        // made a step of its own, this count would be 2 higher than before and one undo would
        // leave the media in the bin.
        EXPECT_EQ(UndoCount(b.Sequence()), undo + 1);
        EXPECT_EQ(UndoName(b.Sequence()), "Insert");
        EXPECT_EQ(b.Project()->GetRootBin()->GetItems().size(), binBefore + 1);
        // After an asset drop nothing is selected.
        EXPECT_EQ(SelectedCount(b.Sequence()), 0u);
        // One undo takes back the clip and the imported media.
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(b.Sequence()), before);
        EXPECT_EQ(b.Project()->GetRootBin()->GetItems().size(), binBefore);
        // Redo has to bring back both halves too, the clip in the sequence and the media in the
        // bin.
        ASSERT_TRUE(Dravo::Redo());
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        EXPECT_EQ(b.Project()->GetRootBin()->GetItems().size(), binBefore + 1);
        Close();
    }
}

TEST_F(StoryrailTemplateDrop, CatalogueItemsGoInLikeClips) {
    ProjectBuilder b("V1: A[0,2)");
    OpenView(b);
    b.SetMedia("K", Media(true, true, 1, u"K"));
    DropAt(DragPayloadMaker().Clips(Tuvex::kDataTypeName_SortavelItemsSelection, {b.Master("K")}).Make(),
           AfterFirstClip());
    // The first 20 characters are exactly the video line with its line break; the listing's later
    // lines are left out. K keeps its own length of 1 s, [2,3), unlike the titles, which take the
    // still length.
    EXPECT_EQ(Describe(b.Sequence()).substr(0, 20), "V1: A[0,2) K[2,3)^1\n");
    EXPECT_EQ(SelectedCount(b.Sequence()), 2u);  // the clip and its sound
}

// Runs eight unusable payloads over both the video and the audio row. All the drops share one
// sequence and are compared with the state before the first, so a change made by one of them would
// also show in those after it.
TEST_F(StoryrailTemplateDrop, BadTemplateAndAssetPayloadsChangeNothing) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA5: m[0,1)");
    OpenView(b);
    const auto original = Describe(b.Sequence());
    const auto undo = UndoCount(b.Sequence());
    const struct {
        const char* what;
        DragPayloadMaker data;
        bool sameProcess;
    } cases[] = {
        {"an online record without items", DragPayloadMaker().Online(Tuvex::kDataTypeName_OnlineTitleTemplateSelection, {}), true},
        {"a null online record", DragPayloadMaker().Address(Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection, nullptr), true},
        {"online clip art of one byte", DragPayloadMaker().Bytes(Tuvex::kDataTypeName_OnlineClipArtSelection, {1}), true},
        {"a foreign online record", DragPayloadMaker().Online(Tuvex::kDataTypeName_OnlineClipArtSelection, {u"x"}), false},
        {"no catalogue assets", DragPayloadMaker().CatalogueAssets({}), true},
        {"a null asset list", DragPayloadMaker().Address(Tuvex::kDataTypeName_EmbeddedYqAssets, nullptr), true},
        {"a missing asset", DragPayloadMaker().CatalogueAssets({{u"/nowhere/x.mp4", u"1"}}), true},
        {"motion-title templates of a null clip", DragPayloadMaker().Clips(Tuvex::kDataTypeName_RichTitleTemplateSelection, {nullptr}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const RowKind row : {kRowVideo, kRowAudio}) {
            // The flag decides whether the payload is made as coming from this process. The
            // foreign record names an item like a usable one does, so its origin is what sets it
            // apart.
            DropAt(c.data.Make(c.sameProcess), RowPoint(row, 40, 4));
            EXPECT_EQ(Describe(b.Sequence()), original);
            EXPECT_EQ(UndoCount(b.Sequence()), undo);
        }
    }
    // Covers all the drops above: the import state is not reset between cases, so a single
    // download started for a bad record would show here.
    EXPECT_EQ(Tesk::Testing::GetDownloadCount(), 0);
}

TEST_F(StoryrailTemplateDrop, AtTheTitleStepOutsideDragsGoOnOnlyOverTheVideoRow) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nV3: T[0,2)\nA5: m[0,3)");
    OpenView(b);
    const auto clip = MotionTitleTemplate(b, "M");
    // Both cases drag the same payload, so a difference in the answer comes from the row under the
    // pointer.
    const auto maker = DragPayloadMaker().Clips(Tuvex::kDataTypeName_RichTitleTemplateSelection, {clip});
    GE::Testing::RunGuidedEditAt(*mManager, GE::Steps::MTFreezeFrame::kOpenTitlePanel, GE::kCmdGEMTFreezeFrame);
    const struct {
        const char* what;
        RowKind row;
        std::int32_t answer;
        Tuvex::Cursor::Kind cursor;
    } cases[] = {
        {"over the title row", kRowTitle, 0, Tuvex::Cursor::kDirectSelectNo},
        {"over the video row", kRowVideo, 1, Tuvex::Cursor::kTuvexInsert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // LastOverAnswer reads the latest record and gives -1 when there is none. Clearing first
        // keeps the previous case's answer from being read again, and an expected 0 then means the
        // view was asked and refused.
        DragScript::ClearRecords();
        // Ends with a cancel instead of a drop, so nothing is inserted and the second case meets
        // the same sequence and guided-edit step.
        DragScript::RunOutsideDrag(maker.Make(), DragScript().MoveTo(Screen(RowPoint(c.row, 30, 5))).Cancel());
        EXPECT_EQ(LastOverAnswer(), c.answer);
        EXPECT_EQ(Tuvex::Cursor::GetCurrent(), c.cursor);
    }
}

}  // namespace
}  // namespace StoryrailBay::Testing
