// Drags from the media, effects, transitions, titles and audio panels, the
// media catalogue, the desktop and other programs over the storyboard, with their data chosen by the
// input: which formats, what each holds (a real list, an empty one, none,
// bytes of the wrong size), which files, where the pointer goes and whether
// the drag ends in a drop. Whatever comes, nothing may crash, the sequence
// must stay whole, and undoing what the drop did must give it back as it was.
// The storyboard, its project and its sequence stay from one input to the
// next: building the window, the project and the storyboard's items over again
// cost each input far more than the drag itself. After each input the model
// goes back to where every input starts (undo to the baseline, the redo steps
// dropped, nothing selected), and the project is made afresh only when the
// drop left something undo does not take back (media in its folders, another
// sequence), so that every input meets the same project; what the input
// posted to the loop is delivered before the next.
// Built as a plain program: main runs the seeds and a fixed-seed set of
// mutations.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../Common/MutationTable.h"
#include "BE/IAction.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/RichTitleMetaData.h"
#include "Dravo/RichTitles.h"
#include "Dravo/Testing/CallLog.h"
#include "StoryrailBay/StoryrailDragPayload.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "Tesk/GenericListErrorDialog.h"
#include "Tesk/Import.h"
#include "Tesk/Scores.h"
#include "Tesk/Testing/DragPayloadMaker.h"
#include "Tesk/Testing/StandIns.h"
#include "Tesk/Testing/Thumbnails.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Testing/CursorHistory.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/WindowImpl.h"
#include "Varn/FilterModules.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Workspace/IWSPView.h"
#include "qelcore/classref/Unknown.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_storyrail_drop: %s\n", what);
    std::abort();
}

// Inputs whose drop edited the sequence (reported by the plain program).
std::size_t gEditingDrops = 0;

// Reads the input a byte at a time; zeros once it runs out.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool More() const { return at < size; }
    std::uint8_t Next() { return at < size ? data[at++] : 0; }
};

constexpr std::string_view kTypes[] = {
    Tuvex::kDataTypeName_ClipArtSelection,       Tuvex::kDataTypeName_EmbeddedYqAssets,
    Tuvex::kDataTypeName_Files,                  Tuvex::kDataTypeName_FilterPresetVector,
    Tuvex::kDataTypeName_FilterVector,           Tuvex::kDataTypeName_MasterClipVector,
    Tuvex::kDataTypeName_MovieLooksFilterName,   Tuvex::kDataTypeName_MovieLooksFilterPreset,
    Tuvex::kDataTypeName_OnlineClipArtSelection, Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection,
    Tuvex::kDataTypeName_OnlineTitleTemplateSelection, Tuvex::kDataTypeName_OnlineTunewellScoreSelection,
    Tuvex::kDataTypeName_RichTitleTemplateSelection, Tuvex::kDataTypeName_SortavelItemsSelection,
    Tuvex::kDataTypeName_TitleTemplateSelection, Tuvex::kDataTypeName_TrackItemSelection,
    Tuvex::kDataTypeName_Transition,             Tuvex::kDataTypeName_TunewellScores,
    "custom.other.program",
};

// The files a drag may name: well-formed, odd and hostile names, a folder.
struct DropFiles {
    std::filesystem::path folder;
    std::vector<std::u16string> paths;
    DropFiles() {
        folder = std::filesystem::temp_directory_path() / ("cw-drop-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "inner");
        for (const char* name : {"inner/a.mp4", "inner/b.wav", "inner/c.txt"}) std::ofstream(folder / name) << "x";
        const std::u16string root = folder.u16string();
        paths = {u"/in/clip.mp4", u"/in/SONG.MP3", u"/in/a.mp3.", u"/in/noext", u"/in/.mp3", u"/in/x.tar.wav",
                 u"/in/missing.mov", root + u"/inner", std::u16string(4096, u'a') + u".mp4",
                 // Bytes of a name that was not UTF-8, kept as the loader keeps them.
                 u"/in/\xDCFF\xDCFE.mp4", root};
    }
    ~DropFiles() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// The storyboard's window over a main window, made once. Its model follows
// the active sequence: making an input's sequence active shows it, and
// clearing it empties the storyboard until the next input.
class Storyboard {
public:
    Storyboard() {
        mMain.CreateTopLevel("Main", Tuvex::Rect(0, 0, 900, 400));
        mMain.Show(true);
        mApplication.SetMainWindow(&mMain);
        StoryrailBay::CreateStoryrailHandler(mRef);
        mHandler = dynamic_cast<StoryrailBay::StoryrailHandler*>(static_cast<WSP::IWSPView*>(mRef.get()));
        Check(mHandler != nullptr, "no storyboard");
        mHandler->CreateTopLevel("Storyboard", Tuvex::Rect(0, 0, 800, 300));
        mHandler->Show(true);
    }
    ~Storyboard() {
        mHandler->Destroy();
        mRef.Reset();
        mMain.Destroy();
    }
    Storyboard(const Storyboard&) = delete;
    Storyboard& operator=(const Storyboard&) = delete;

    StoryrailBay::StoryrailHandler& Handler() { return *mHandler; }

private:
    Tuvex::Testing::StubApplication mApplication{u"DropFuzz"};
    Tuvex::WindowImpl mMain;
    qelcore::classref::InterfaceRef<> mRef;
    StoryrailBay::StoryrailHandler* mHandler = nullptr;
};

// Thumbnails play no part in a drop, yet drawing and scaling a frame for each
// new clip into the storyboard's drag picture was most of what an input cost:
// the stand-in refuses every request, and the cells stay empty.
struct NoThumbnails {
    NoThumbnails() { Tesk::Testing::SetThumbnailAnswer(Tesk::Testing::ThumbnailAnswer::kFail); }
};

BE::MediaDescription Described(bool video, bool audio) {
    BE::MediaDescription d;
    d.name = u"new";
    d.hasVideo = video;
    d.hasAudio = audio;
    d.content = video ? BE::ContentType::kMovie : BE::ContentType::kAudio;
    d.duration = BE::Testing::Seconds(2);
    return d;
}

// The project every input starts from, shown by the storyboard: three clips
// with a transition, a title and music, and a score of the audio panel not yet
// in the sequence.
class Stage {
public:
    Stage() { Build(); }
    ~Stage() {
        Dravo::SetActiveSequence({});
        Dravo::SetProject({});
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    BE::Testing::ProjectBuilder& Builder() { return *mBuilder; }
    const BE::Ref<BE::IMasterClip>& Score() const { return mScore; }

    // Undoes the steps the input added and everything else it left on the
    // model, so that the next input meets the project as the first did.
    void Restore(std::size_t undoBefore) {
        const auto& sequence = mBuilder->Sequence();
        const BE::Ref<BE::IExecutor> executor{sequence};
        while (executor->GetUndoStack()->GetUndoCount() > undoBefore) Check(executor->Undo(), "an undo failed");
        Check(BE::Testing::Describe(sequence) == mBaseline, "undo did not restore the sequence");
        // The undone steps would wait for a redo, holding what they made.
        executor->GetUndoStack()->Reset();
        sequence->GetCurrentSelection()->Clear();
        const auto title = mBuilder->Master("T");
        if (!Dravo::RichTitles::GetRichTitleTemplateMetaDataProjectPath(title).empty())
            Dravo::RichTitles::Testing::SetRichTitleTemplateMetaDataProjectPath(title, u"");
        if (Footprint() != mFootprint) Build();
        // A track's gaps are made as they are listed and kept until the
        // track changes: listed again here, the ones kept are the first
        // state's, as they were when the input began.
        Check(BE::Testing::CheckInvariants(mBuilder->Sequence()).empty(), "the first state is not whole");
    }

private:
    // What undo does not give back: the project's items and sequences.
    std::pair<std::size_t, std::size_t> Footprint() const {
        const auto& project = mBuilder->Project();
        return {project->GetRootBin()->GetItems().size(), project->GetSequences().size()};
    }

    void Build() {
        // The previous project stays alive until the storyboard shows the
        // new one; closing it lets its player go, as in the editor.
        auto builder = std::make_unique<BE::Testing::ProjectBuilder>(
            "V1: A[0,2) B[2,4) C[4,6) {A|B 1 0.5}\nV2: T[1,2)\nA1: m[0,3)");
        BE::MediaDescription scoreMedia = Described(false, true);
        scoreMedia.name = u"score";
        builder->SetMedia("score", scoreMedia);
        mScore = builder->Master("score");
        auto scoreFlags = mScore->GetFlags();
        scoreFlags.soundScore = true;
        mScore->SetFlags(scoreFlags);
        Dravo::SetProject(builder->Project());
        Dravo::SetActiveSequence(builder->Sequence());
        mBuilder = std::move(builder);
        mBaseline = BE::Testing::Describe(mBuilder->Sequence());
        mFootprint = Footprint();
    }

    std::unique_ptr<BE::Testing::ProjectBuilder> mBuilder;
    BE::Ref<BE::IMasterClip> mScore;
    // The sequence as Describe writes it before any input.
    std::string mBaseline;
    std::pair<std::size_t, std::size_t> mFootprint;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DropFiles files;
    // Before any project is made active: setting the stand-ins up clears it.
    static const Tesk::Testing::StandInScope standIns;
    static const NoThumbnails noThumbnails;
    // Made before the storyboard, which opens over the stage's sequence.
    static Stage stage;
    static Storyboard storyboard;
    Bytes in{data, size};
    Tesk::Testing::ResetImport();
    Tesk::Testing::SetImportedMedia(u"/in/clip.mp4", Described(true, true));
    Tesk::Testing::SetImportedMedia(u"/in/SONG.MP3", Described(false, true));

    BE::Testing::ProjectBuilder& b = stage.Builder();
    StoryrailBay::StoryrailHandler* const handler = &storyboard.Handler();
    const BE::Ref<BE::IExecutor> executor{b.Sequence()};
    const std::size_t undoBefore = executor->GetUndoStack()->GetUndoCount();
    const auto& score = stage.Score();

    // What the source keeps alive while the drag runs.
    std::vector<BE::Ref<BE::IMasterClip>> clips = {b.Master("A"), b.Master("m")};
    const std::vector<BE::Ref<BE::IMasterClip>> noClips;
    StoryrailBay::StoryrailDragPayload items{b.Sequence(), b.Sequence()->GetCurrentSelection(), {}, {}};
    if (in.Next() & 1) b.Sequence()->GetCurrentSelection()->Add(b.Item("B"));
    Tesk::Testing::DragPayloadMaker maker;

    const std::uint8_t control = in.Next();
    const bool sameProcess = control & 1;
    const bool drop = control & 2;
    const int moves = 1 + (control >> 2) % 6;
    // Downloads fail now and then; the motion-title template in the clip
    // list may ask about its freeze-frame background (the box answers by default).
    Tesk::Testing::SetDownloadSucceeds(!(control & 0x40));
    if (control & 0x80) {
        Dravo::RichTitles::Testing::SetRichTitleTemplateMetaDataProjectPath(b.Master("T"), u"/templates/freeze.prtl");
        Dravo::RichTitles::Testing::SetTemplateUsesFreezeFrame(u"/templates/freeze.prtl", true);
        clips.push_back(b.Master("T"));
    }
    // The items are chosen first: a panel of this process that offers a
    // score flag puts its music record in the clip-list item, never a list.
    struct Planned {
        std::string_view type;
        std::uint8_t what = 0;
        std::vector<std::u16string> files;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Planned> planned;
    for (int item = 0; item < 6 && in.More(); ++item) {
        Planned p{kTypes[in.Next() % std::size(kTypes)], in.Next(), {}, {}};
        if (p.what % 5 == 0) {
            for (int n = in.Next() % 4; n > 0; --n) p.files.push_back(files.paths[in.Next() % files.paths.size()]);
        } else if (p.what % 5 == 2) {
            p.bytes.resize(in.Next() % 12);
            if (p.bytes.size() == sizeof(void*)) p.bytes.push_back(0);
            for (auto& byte : p.bytes) byte = in.Next();
        }
        planned.push_back(std::move(p));
    }
    // Whether the payload will offer the type: a files item offers the
    // files instead. A panel's record goes in the clip-list item only when
    // the drag offers its music type, which is how the storyboard tells it
    // from a list of clips.
    const auto offers = [&](std::string_view type) {
        return std::any_of(planned.begin(), planned.end(),
                           [&](const Planned& p) { return p.type == type && p.what % 5 != 0; });
    };
    const bool musicDrag = offers(Tuvex::kDataTypeName_TunewellScores);
    const bool onlineScoreDrag = !musicDrag && offers(Tuvex::kDataTypeName_OnlineTunewellScoreSelection);
    std::deque<Tesk::MusicItem> music;
    std::deque<Tesk::OnlineContentDragData> onlineScores;
    const auto musicOf = [&](std::uint8_t what) -> const void* {
        return &music.emplace_back(what & 16 ? score : what & 32 ? b.Master("A") : nullptr);
    };
    const auto onlineScoresOf = [&](std::uint8_t what) -> const void* {
        auto& record = onlineScores.emplace_back();
        if (what & 16) record.items = {u"fuzz-score"};
        return &record;
    };
    for (const auto& p : planned) {
        const std::string_view type = p.type;
        const std::uint8_t what = p.what;
        switch (what % 5) {
            case 0:  // the files
                maker.Files(p.files);
                break;
            case 1:  // no address at all
                maker.Address(type, nullptr);
                break;
            case 2:  // bytes of any size but an address's
                maker.Bytes(type, p.bytes);
                break;
            case 3:  // a one-byte flag
                maker.Flag(type, what & 8);
                break;
            default:  // what a panel of this process would put there
                if (type == Tuvex::kDataTypeName_Transition)
                    maker.Transition(what & 8 ? Varn::GetDefaultTransitionModule(BE::kMediaType_Video) : nullptr);
                else if (type == Tuvex::kDataTypeName_FilterVector)
                    maker.Effects({});
                else if (type == Tuvex::kDataTypeName_FilterPresetVector ||
                         type == Tuvex::kDataTypeName_MovieLooksFilterPreset)
                    maker.Presets(type, {});
                else if (type == Tuvex::kDataTypeName_TrackItemSelection)
                    maker.Address(type, &items);
                else if (type == Tuvex::kDataTypeName_TunewellScores)
                    maker.Address(Tuvex::kDataTypeName_MasterClipVector, musicOf(what)).Flag(type, what & 8);
                else if (type == Tuvex::kDataTypeName_OnlineTunewellScoreSelection && !musicDrag)
                    maker.Address(Tuvex::kDataTypeName_MasterClipVector, onlineScoresOf(what)).Flag(type, what & 8);
                else if (type == Tuvex::kDataTypeName_OnlineTunewellScoreSelection)
                    maker.Flag(type, what & 8);
                else if (type == Tuvex::kDataTypeName_MasterClipVector && musicDrag)
                    maker.Address(type, musicOf(what));
                else if (type == Tuvex::kDataTypeName_MasterClipVector && onlineScoreDrag)
                    maker.Address(type, onlineScoresOf(what));
                else if (type == Tuvex::kDataTypeName_OnlineTitleTemplateSelection ||
                         type == Tuvex::kDataTypeName_OnlineRichTitleTemplateSelection ||
                         type == Tuvex::kDataTypeName_OnlineClipArtSelection)
                    maker.Online(type, what & 8 ? std::vector<std::u16string>{u"online/one", u"online/two"}
                                                : std::vector<std::u16string>{});
                else if (type == Tuvex::kDataTypeName_EmbeddedYqAssets)
                    maker.CatalogueAssets({{files.paths[in.Next() % files.paths.size()], u"7"},
                                           {files.paths[in.Next() % files.paths.size()], u""}});
                else
                    maker.Clips(type, what & 8 ? clips : noClips);
        }
    }
    const auto payload = maker.Make(sameProcess);

    Tuvex::Testing::DragScript script;
    for (int m = 0; m < moves; ++m) {
        Tuvex::Point p(in.Next() * 800 / 256, in.Next() * 300 / 256);
        handler->ClientToScreen(p);
        script.MoveTo(p);
    }
    if (drop)
        script.Drop();
    else
        script.Cancel();
    Tuvex::Testing::DragScript::RunOutsideDrag(payload, script);

    Check(BE::Testing::CheckInvariants(b.Sequence()).empty(), "the sequence broke");
    const std::size_t undoAfter = executor->GetUndoStack()->GetUndoCount();
    Check(undoAfter >= undoBefore, "undo steps vanished");
    if (!drop) Check(undoAfter == undoBefore, "a cancelled drag edited");
    gEditingDrops += undoAfter > undoBefore;
    stage.Restore(undoBefore);
    // The pointer leaves the storyboard, which lets go of its hover: the
    // next input finds nothing under it, as the first did.
    Tuvex::Testing::EventDriver::MouseMove({-100, -100});
    // The edits, the undos and a replaced project post to the loop, and what
    // they post holds the sequence: delivered now, as the editor's loop
    // would, it is let go within the input instead of piling up across
    // inputs (and making libFuzzer re-run each one to look for a leak).
    Tuvex::Testing::Loop::RunUntilIdle();

    Tuvex::Testing::DragScript::Clear();
    Tuvex::Testing::DragScript::ClearRecords();
    Tesk::Testing::ResetImport();
    Dravo::RichTitles::Testing::ResetRichTitles();
    // The stand-ins' records of the calls and error dialogs the drop made
    // would otherwise grow with every input.
    Dravo::Testing::ClearCalls();
    Tesk::Testing::ResetGenericListErrorsShown();
    Tuvex::Testing::MessageBoxScript::ClearRecords();
    Tuvex::Testing::ClearCursorHistory();
    return 0;
}

namespace {

std::vector<std::string> Seeds() {
    return {
        std::string("\x00\x03\x05\x04", 4) + "\x80\x40",                      // clips dropped on the video row
        std::string("\x00\x03\x02\x00\x03\x00\x01\x06\x07", 9) + "\x30\x90",  // files: clip, song, folder
        std::string("\x00\x02\x10\x0c\x20\x60\x40\xA0", 8),                   // a transition between A and B
        std::string("\x01\x03\x0f\x04\x04\x08\xF0\x40", 8),                   // an item drag's record
        std::string("\x00\x00\x05\x04\x03\x00\x03\x01", 8) + "\x10\x10",      // a foreign drag with an address
        std::string("\x00\x1f\x04\x04\x03\x04\x01\x03\x12\x04", 10) + "\x60\x80\x61\x81\x62\x82",
        // Online motion-title templates; catalogue assets (a failing download,
        // a freeze-frame template among the clips); local motion-title templates.
        std::string("\x00\x03\x09\x0e\x12\x03\x12\x03\x12\x03\x12\x03\x12\x03\x60\x50", 16),
        std::string("\x00\xC3\x01\x0e\x00\x01\x12\x03\x12\x03\x12\x03\x12\x03\x12\x03\x60\x50", 18),
        std::string("\x00\x83\x0c\x0e\x12\x03\x12\x03\x12\x03\x12\x03\x12\x03\x60\x50", 16),
        std::string("\x00\x07\x11\x18", 4) + "\x80\xC0\x80\xE0",              // a score on the audio row
        std::string("\x00\x07\x11\x13", 4) + "\x80\xC0\x80\xE0",              // a piece of music
        std::string("\x00\x07\x0b\x18", 4) + "\x80\xC0\x80\xE0",              // an online score
        // The music type planned as files: no music type offered, so the
        // clip-list item must hold a list of clips, not a music record.
        std::string("\xfc\xff\xfc\x4a\x4a", 5),
        std::string(""),
    };
}

std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"\x05\x04", "\x10\x0c", "\x02\x00", "\x0f\x04", "\x03", "\xFF", "\x00"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}

}  // namespace

#ifndef CW_LIBFUZZER
// The first inputs fill what lasts for the process (fonts, the stand-ins'
// tables); after that an input keeps memory only by a fault of the harness
// or of the code under it.
constexpr double kMayKeepMemory = 0.02;

int main() {
    FuzzTable::WatchHeapBalance();
    std::mt19937 rng(20261214);
    std::size_t runs = 0;
    for (const std::string& seed : Seeds()) {
        FuzzTable::RunOne(seed);
        ++runs;
        for (int i = 0; i < 25; ++i, ++runs) FuzzTable::RunOne(Mutate(seed, rng));
    }
    std::printf("fuzz_storyrail_drop: %zu inputs, %zu drops that edited\n", runs, gEditingDrops);
    return FuzzTable::ExpectInputsGiveBackTheirMemory("fuzz_storyrail_drop", kMayKeepMemory);
}
#endif
