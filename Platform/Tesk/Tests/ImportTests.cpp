// Import of files and assets into master clips, the bin, and the insertion
// that an import compound joins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/ScoreAssets.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/Stations.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "Tesk/Import.h"
#include "Tesk/Scores.h"
#include "Tesk/Testing/StandIns.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
using qelcore::utility::UTF8to16;

// Reads the undo stack of the project, where an inserted clip counts and a plain bin addition
// should not.
std::size_t UndoCount(const ProjectBuilder& b) { return Ref<IExecutor>{b.Project()}->GetUndoStack()->GetUndoCount(); }

// Counts the direct entries of the root bin; a folder counts as one, whatever it holds.
std::size_t BinCount(const ProjectBuilder& b) {
    std::vector<Ref<IProjectItem>> items;
    Ref<IBinItems>{b.Project()->GetRootBin()}->GetItems(items);
    return items.size();
}

// 16-bit stereo silence at 48 kHz, half a second unless told.
void WriteWav(const std::filesystem::path& path, std::uint32_t frames = 24000) {
    // Two channels of two bytes make 4 bytes a frame, so the default 24000 frames give 96000
    // bytes.
    const std::uint32_t bytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    // The numbers are written in the byte order of the machine. WAV wants little-endian, so the
    // helper relies on a little-endian host.
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // In order: format chunk size, PCM, channels, sample rate, bytes per second, bytes per frame
    // and bits per sample.
    u32(16), u16(1), u16(2), u32(48000), u32(48000 * 4), u16(4), u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

// Gives each test a folder of good and bad files on disk and a project with two video clips of two
// seconds.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests do not share files.
        mFolder = std::filesystem::temp_directory_path() /
                  ("cw-import-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory with a movie's extension, which must not pass for a movie. The call also
        // creates the parent folder that the files below need.
        std::filesystem::create_directories(mFolder / "folder.mp4");
        // One byte of text each, so only the name can speak for them.
        for (const char* name : {"photo.jpg", "notes.txt", "noextension", "broken.mp4"})
            std::ofstream(mFolder / name) << "x";
        // The upper-case extension checks that the match ignores case.
        std::filesystem::copy_file(Dravo::Testing::SampleFiles::Get().clip, mFolder / "clip.MP4");
        std::filesystem::copy_file(Dravo::Testing::SampleFiles::Get().still, mFolder / "still.png");
        // A valid PNG signature followed by text: the file looks like a picture from its first
        // bytes but cannot be decoded.
        std::ofstream(mFolder / "damaged.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnot a picture";
        WriteWav(mFolder / "song.wav");
        // 14 frames are 56 bytes of samples after a 44-byte header, and 14 / 48000 s is 0.29 ms.
        WriteWav(mFolder / "blip.wav", 14);  // a 100-byte file: 0.29 ms
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }
    PlatformString Path(const char* name) const { return UTF8to16((mFolder / name).string()); }

    Tesk::Testing::StandInScope scope;
    ProjectBuilder b{"V1: A[0,2) B[2,4)"};
    std::filesystem::path mFolder;
};

TEST_F(ImportTest, FilesBecomeMasterClipsByExtensionAndBadOnesGiveAnError) {
    struct Case {
        // Rows for files that fail stop after the second field. The rest is then zeroed, and the
        // loop leaves such a row before reading it.
        const char* name;
        bool imported;
        ContentType content;
        bool video;
        bool audio;
    };
    const Case cases[] = {
        {"clip.MP4", true, ContentType::kMovie, true, true},
        {"photo.jpg", true, ContentType::kStill, true, false},  // not a picture this engine reads: by name
        {"still.png", true, ContentType::kStill, true, false},
        {"song.wav", true, ContentType::kAudio, false, true},
        {"notes.txt", false},
        {"noextension", false},
        {"folder.mp4", false},
        {"missing.mov", false},
        {"broken.mp4", false},
        {"damaged.png", false},
        {"blip.wav", false},
    };
    for (const auto& c : cases) {
        std::vector<Ref<IMasterClip>> clips;
        // Errors pile up across the rows, so each row checks the growth of the list, not its size.
        const auto errorsBefore = Tesk::Testing::GetImportErrors().size();
        // One path per call, so the return value speaks for this file alone.
        EXPECT_EQ(Tesk::ImportMediaAndProvideMasterClip(nullptr, {Path(c.name)}, clips), c.imported) << c.name;
        ASSERT_EQ(clips.size(), c.imported ? 1u : 0u) << c.name;
        EXPECT_EQ(Tesk::Testing::GetImportErrors().size(), errorsBefore + (c.imported ? 0 : 1)) << c.name;
        if (!c.imported) {
            // The newest error has to name the file just tried.
            EXPECT_EQ(Tesk::Testing::GetImportErrors().back().path, Path(c.name));
            if (std::string(c.name) == "blip.wav") {
                EXPECT_EQ(Tesk::Testing::GetImportErrors().back().reason,
                          "it lasts only 0.29 ms, less than one frame of the movie, so there is nothing to place");
            }
            continue;
        }
        EXPECT_EQ(clips[0]->GetContentType(), c.content) << c.name;
        EXPECT_EQ(clips[0]->HasMediaType(kMediaType_Video), c.video) << c.name;
        EXPECT_EQ(clips[0]->HasMediaType(kMediaType_Audio), c.audio) << c.name;
        EXPECT_EQ(Dravo::ProjectItemHelpers::GetFilePath(clips[0]), Path(c.name));
        // photo.jpg is a still as well, but holds no picture to decode, so there is no size to
        // check for it.
        if (c.content == ContentType::kStill && std::string(c.name) == "still.png") {
            // A picture the engine decodes comes in at its own size.
            const BE::Ref<BE::IVideoStream> video{clips[0]->GetMedia(0)->GetStream(kMediaType_Video)};
            ASSERT_TRUE(video);
            EXPECT_EQ(video->GetFrameWidth(), 200);
            EXPECT_EQ(video->GetFrameHeight(), 100);
        }
        // A still has no running time in its file. The others are checked to within one frame at
        // 30 frames a second: 2 s for the sample clip, 24000 / 48000 = 0.5 s for the song.
        if (c.content != ContentType::kStill) {
            // What the file holds, read from it.
            const double seconds = c.video ? 2.0 : 0.5;
            EXPECT_NEAR(clips[0]->GetMedia(0)->GetDuration().GetSeconds(), seconds, 1.0 / 30) << c.name;
        }
        // Imported, not yet in the project.
        EXPECT_FALSE(Dravo::Project(b.Project()).FindMasterClip(clips[0], true)) << c.name;
    }
    // One bad path among good ones: the good ones still come.
    std::vector<Ref<IMasterClip>> clips;
    // The call returns false as soon as one path fails, so a caller must look at the clips too and
    // not take false for nothing imported.
    EXPECT_FALSE(Tesk::ImportMediaAndProvideMasterClip(nullptr, {Path("clip.MP4"), Path("notes.txt"), Path("song.wav")},
                                                       clips));
    EXPECT_EQ(clips.size(), 2u);
}

TEST_F(ImportTest, TheTestTableAnswersFirstAndHeldFilesGiveTheProjectsClip) {
    MediaDescription d;
    d.name = u"Interview";
    d.duration = Seconds(7);
    // The path need not exist on disk: the table's description answers in place of a file.
    Tesk::Testing::SetImportedMedia(u"/camera/interview.mts", d);
    // An entry without a description stands for a file whose import fails.
    Tesk::Testing::SetImportedMedia(u"/camera/broken.mts", std::nullopt);
    std::vector<Ref<IMasterClip>> clips;
    EXPECT_FALSE(Tesk::ImportMediaAndProvideMasterClip(nullptr, {u"/camera/interview.mts", u"/camera/broken.mts"},
                                                       clips));
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->GetName(), u"Interview");
    // The duration comes from the table's description, as does the name.
    EXPECT_EQ(clips[0]->GetMedia(0)->GetDuration(), Seconds(7));

    // A's media is in the project already: its clip comes back.
    std::vector<Ref<IMasterClip>> again;
    ASSERT_TRUE(Tesk::ImportMediaAndProvideMasterClip(nullptr, {u"/media/A.mov"}, again));
    // It has to be the project's own clip, not a second one made for the same file.
    EXPECT_TRUE(again[0] == b.Master("A"));
}

TEST_F(ImportTest, BinAdditionsMakeNoStepAndAnnounceNothingButTheOpenedFolderMessage) {
    std::vector<Ref<IMasterClip>> clips;
    ASSERT_TRUE(Tesk::ImportMediaAndProvideMasterClip(nullptr, {Path("clip.MP4"), Path("photo.jpg")}, clips));
    Dravo::Project project(b.Project());
    std::vector<Ref<IProjectItem>> items;
    // Only clips that the project does not hold yet are wrapped in a project item.
    for (const auto& clip : clips)
        if (!project.FindMasterClip(clip, true)) items.push_back(ProjectItemFactory::CreateClipProjectItem(clip, false));
    const auto before = BinCount(b);
    ASSERT_TRUE(Dravo::ProjectActions::AddImportedFilesToProject(b.Project(), {}, qelcore::utility::Guid(), items, false,
                                                                 false));
    // Adding the same items again changes nothing.
    ASSERT_TRUE(Dravo::ProjectActions::AddImportedFilesToProject(b.Project(), {}, qelcore::utility::Guid(), items, false,
                                                                 false));
    // Two items were added twice, and the count grows by 2, not 4.
    EXPECT_EQ(BinCount(b), before + 2);
    EXPECT_TRUE(project.FindMasterClip(clips[1], true));
    // The bin grew without an undo step, and the project does not count as changed either.
    EXPECT_EQ(UndoCount(b), 0u);
    EXPECT_FALSE(b.Project()->IsChanged());
    // Without a project the call fails instead of doing nothing quietly.
    EXPECT_FALSE(Dravo::ProjectActions::AddImportedFilesToProject({}, {}, qelcore::utility::Guid(), items, false, false));

    // The catcher must exist before the broadcast that follows, or it would miss the message.
    qelcore::testing::MessageCatcher opened(Dravo::kStation_BinActivation);
    qelcore::messaging::BroadcastMessage(Dravo::kStation_BinActivation, Dravo::BinOpenedMessage(Ref<>(b.Project()->GetRootBin())));
    ASSERT_EQ(opened.Count<Dravo::BinOpenedMessage>(), 1u);
}

// A folder made in the root bin takes the imports it is given; the root bin
// lists the folder, not its items, and nothing is an undo step.
TEST_F(ImportTest, FoldersTakeTheImportsTheyAreGiven) {
    std::vector<Ref<IMasterClip>> clips;
    ASSERT_TRUE(Tesk::ImportMediaAndProvideMasterClip(nullptr, {Path("clip.MP4"), Path("photo.jpg")}, clips));
    std::vector<Ref<IProjectItem>> items;
    for (const auto& clip : clips) items.push_back(ProjectItemFactory::CreateClipProjectItem(clip, false));
    const auto before = BinCount(b);
    // Creating the folder already places it in the root bin; no separate addition is made for it
    // here.
    const auto folder = ProjectItemFactory::CreateFolder(b.Project()->GetRootBin(), u"Trip");
    ASSERT_TRUE(folder);
    // A folder is a project item like a clip's, but has no master clip.
    EXPECT_FALSE(folder->GetMasterClip());
    EXPECT_EQ(folder->GetName(), u"Trip");
    // A folder needs a parent bin; without one none is made.
    EXPECT_FALSE(ProjectItemFactory::CreateFolder({}, u"Lost"));
    ASSERT_TRUE(Dravo::ProjectActions::AddImportedFilesToProject(b.Project(), folder, qelcore::utility::Guid(), items,
                                                                 false, false));
    // The same import once more, to show that a folder ignores repeats just as the root bin does.
    ASSERT_TRUE(Dravo::ProjectActions::AddImportedFilesToProject(b.Project(), folder, qelcore::utility::Guid(), items,
                                                                 false, false));
    std::vector<Ref<IProjectItem>> inFolder;
    Ref<IBinItems>{folder}->GetItems(inFolder);
    // The folder holds each item once, in the order given.
    EXPECT_EQ(inFolder, items);
    // The one new entry is the folder itself; the two clips inside it do not count here.
    EXPECT_EQ(BinCount(b), before + 1);
    EXPECT_EQ(UndoCount(b), 0u);
    // A clip's item is no folder: the import goes to the root bin.
    const auto photo = ProjectItemFactory::CreateClipProjectItem(clips[1], false);
    ASSERT_TRUE(Dravo::ProjectActions::AddImportedFilesToProject(b.Project(), photo, qelcore::utility::Guid(),
                                                                 {items[0]}, false, false));
    // The folder and now items[0] make two. That the item was put into the folder before does not
    // keep it out of the root bin.
    EXPECT_EQ(BinCount(b), before + 2);
}

TEST_F(ImportTest, AnAssetImportCompoundAndTheInsertionAreOneStep) {
    std::vector<Ref<IMasterClip>> clips;
    Ref<IAction> importAction;
    // This overload also hands back the action that adds the clip to the bin, and leaves running
    // it to the caller.
    ASSERT_TRUE(Tesk::ImportMediaAndProvideMasterClip({{Path("clip.MP4")}}, clips, importAction));
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_TRUE(importAction);
    Ref<ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(kCompoundActionClassID)};
    // The import waits in the compound until AddItems runs it together with the insertion, which
    // is what makes them one step.
    compound->AddAction(importAction);
    auto selection = TrackItemSelectionFactory::CreateSelection(clips, b.Sequence()->GetVideoFrameRate(), {}, true,
                                                                true, b.Sequence(), false);
    const auto before = BinCount(b);
    // The insertion at 2 s pushes B from [2,4) to [4,6) and puts the clip's sound on A1. A result
    // of 0 means success.
    EXPECT_EQ(Dravo::SequenceActions::AddItems(b.Sequence(), selection, Seconds(2), 0, 0, true, true, false, true, false,
                                               {}, false, false, compound, false, false),
              0);
    // The sample clip is two seconds long.
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) clip.MP4[2,4)^1 B[4,6)\nA1: clip.MP4[2,4)^1\n");
    // The bin addition and the insertion share this one step.
    EXPECT_EQ(UndoCount(b), 1u);
    EXPECT_EQ(BinCount(b), before + 1);
    EXPECT_TRUE(Dravo::Project(b.Project()).FindMasterClip(clips[0], true));
    // Undo takes the imported clip out of the bin with the insertion; redo puts both back.
    ASSERT_TRUE(Dravo::Undo());
    // The A1 line is gone as well, so undo takes back everything the insertion placed.
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4)\n");
    EXPECT_EQ(BinCount(b), before);
    EXPECT_FALSE(Dravo::Project(b.Project()).FindMasterClip(clips[0], true));
    ASSERT_TRUE(Dravo::Redo());
    // Redo brings back the bin entry too, not just the clips on the tracks.
    EXPECT_EQ(BinCount(b), before + 1);
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) clip.MP4[2,4)^1 B[4,6)\nA1: clip.MP4[2,4)^1\n");
}

TEST_F(ImportTest, DownloadsAreCountedAndMayFail) {
    Tesk::OnlineContentDragData data;
    data.flag = 1;
    data.items = {u"Upbeat", u"Calm"};
    std::vector<Ref<IMasterClip>> clips;
    // Each of the two named items has to give one clip.
    EXPECT_TRUE(Tesk::DownloadOnlineContentDragItemsAndProvideMasterClips("music_score", data, clips));
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->GetContentType(), ContentType::kAudio);
    EXPECT_FALSE(clips[0]->HasMediaType(kMediaType_Video));
    // Items of the "music_score" kind come as audio without video and carry the score flag.
    EXPECT_TRUE(clips[0]->GetFlags().soundScore);

    Tesk::Testing::SetDownloadSucceeds(false);
    std::vector<Ref<IMasterClip>> failed;
    EXPECT_FALSE(Tesk::DownloadOnlineContentDragItemsAndProvideMasterClips("clip_art", data, failed));
    // A failed download leaves the list as it was, with no half-made clips.
    EXPECT_TRUE(failed.empty());
    Tesk::OnlineContentDragData empty;
    Tesk::Testing::SetDownloadSucceeds(true);
    // With no items the request fails even though downloads are set to succeed again.
    EXPECT_FALSE(Tesk::DownloadOnlineContentDragItemsAndProvideMasterClips("clip_art", empty, failed));
    // Attempts are counted, not successes: one that worked, one that failed and one with nothing
    // to fetch.
    EXPECT_EQ(Tesk::Testing::GetDownloadCount(), 3);
    Tesk::Testing::ResetStandIns();
    EXPECT_EQ(Tesk::Testing::GetDownloadCount(), 0);
}

TEST_F(ImportTest, ScoresAreSelectedWithTheirBinAdditionUnlessTheirAssetsAreMissing) {
    MediaDescription d;
    d.name = u"Calm";
    d.path = u"/scores/Calm.wav";
    d.content = ContentType::kAudio;
    d.hasVideo = false;
    // Made by the factory alone, so the project does not hold it and its bin addition is still
    // due.
    const auto outside = MasterClipFactory::CreateMasterClip(d);
    auto flags = outside->GetFlags();
    flags.soundScore = true;
    // The flags were edited in a local copy and take effect on the clip only once they are set
    // back.
    outside->SetFlags(flags);
    const auto held = b.Master("A");
    const auto offline = MasterClipFactory::CreateMasterClip(d);
    // Taking the media offline is what makes the assets count as missing.
    offline->GetMedia(0)->SetOffline(true);
    const struct {
        const char* what;
        std::vector<Ref<IMasterClip>> clips;
        std::int32_t status;
        std::size_t items;
        std::size_t binActions;
    } cases[] = {
        {"a score the project does not hold", {outside}, 0, 1, 1},
        {"a clip the project holds", {held}, 0, 2, 0},
        {"assets missing", {outside, offline}, Tesk::kScoreAssetsMissing, 0, 0},
        {"nothing", {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto compound = BE::NewCompoundAction();
        // Starts at a value other than 0, so that a 0 afterwards proves the call wrote it.
        std::int32_t status = 7;
        const Ref<ITrackItemGroup> group{Tesk::GetScoreMasterClipVectorForDragDrop(c.clips, compound, status)};
        EXPECT_EQ(status, c.status);
        // No group at all counts as zero items, which covers both the missing assets and the empty
        // list.
        EXPECT_EQ(group ? group->GetItemCount() : 0u, c.items);
        // In the row with missing assets the first clip would need a bin addition, yet none is
        // left behind: one offline clip stops the whole request.
        EXPECT_EQ(compound->GetActionCount(), c.binActions);
    }
    // The project item of a score answers with the score; of another clip, with none.
    EXPECT_FALSE(Dravo::SoundScoreUtils::GetMasterClipForScore(held->GetProjectItem()));
    // A music item gives its clip back even while the clip is not marked as a score.
    EXPECT_EQ(Tesk::MusicItem(held).GetFullResMasterClip(b.Project()), held);
    flags = held->GetFlags();
    flags.soundScore = true;
    held->SetFlags(flags);
    // The same item that gave none before now answers, so the score flag decides it.
    EXPECT_EQ(Dravo::SoundScoreUtils::GetMasterClipForScore(held->GetProjectItem()), held);
}

}  // namespace

// Dropped folders become the files beneath them, in name order; links are
// not followed, and paths that are no folder pass as given.
TEST(ImportPaths, FoldersExpandIntoTheirFilesAndOtherPathsPass) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "cw-expand";
    // Clears what an earlier run may have left, since the folder's name is the same each time.
    fs::remove_all(root);
    fs::create_directories(root / "sub" / "deeper");
    const auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
    touch(root / "b.mp4");
    touch(root / "a.mp3");
    touch(root / "sub" / "c.wav");
    touch(root / "sub" / "deeper" / "d.mov");
    // A name that is not UTF-8 survives the round trip.
    const std::string odd = std::string("e\xff") + ".wav";
    touch(root / odd);
    // Followed, this link would list the files of sub a second time; the one to a file below would
    // bring in a file from outside the folder. Neither may show up in the result.
    fs::create_directory_symlink(root / "sub", root / "zlink");
    touch(root / ".." / "cw-expand-outside.mp4");
    fs::create_symlink(root / ".." / "cw-expand-outside.mp4", root / "zfile.mp4");

    // Takes the raw bytes of the name, so the odd name goes through the same conversion as the
    // others.
    const auto u = [](const fs::path& p) { return UTF8to16(p.native()); };
    const std::u16string missing = u"/nowhere/at/all.mp4";
    // Linux allows 4096 bytes in a path including the closing null, so even asking whether this
    // one is a folder fails. It still has to pass as given.
    const std::u16string longPath(4096, u'a');
    // The empty path is dropped: it has no entry in the expected list.
    const auto paths = Tesk::GetAllPossiblePaths({u(root), missing, longPath, u""});
    // Files and folders sort together by name, so sub comes after the odd name that starts with e,
    // and its files follow in its place. The other paths keep their order from the call.
    const std::vector<std::u16string> expected = {
        u(root / "a.mp3"), u(root / "b.mp4"), u(root / odd), u(root / "sub" / "c.wav"),
        u(root / "sub" / "deeper" / "d.mov"), missing, longPath};
    EXPECT_EQ(paths, expected);
    // The odd name's bytes come back unchanged when the path is expanded again.
    EXPECT_EQ(Tesk::GetAllPossiblePaths({paths[2]}), (std::vector<std::u16string>{paths[2]}));
    fs::remove_all(root);
    fs::remove(root / ".." / "cw-expand-outside.mp4");
}

TEST(ImportPaths, AFolderOfManyFilesIsBounded) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "cw-expand-many";
    // A leftover from an earlier run would add files and spoil the exact comparison.
    fs::remove_all(root);
    fs::create_directories(root);
    // Nesting deeper than the walk goes: the files below the bound are not listed.
    fs::path deep = root;
    // The loop includes the bound, so it nests kMaxExpandedDepth + 1 folders and the hidden file
    // lies just past it.
    for (int i = 0; i <= Tesk::kMaxExpandedDepth; ++i) deep /= "d";
    fs::create_directories(deep);
    std::ofstream(deep / "hidden.mp4") << "x";
    std::ofstream(root / "top.mp4") << "x";
    // Reaching the bound is no failure: the file at the top is still listed, and the hidden one is
    // simply absent.
    EXPECT_EQ(Tesk::GetAllPossiblePaths({UTF8to16(root.native())}),
              (std::vector<std::u16string>{UTF8to16((root / "top.mp4").native())}));
    fs::remove_all(root);
}
