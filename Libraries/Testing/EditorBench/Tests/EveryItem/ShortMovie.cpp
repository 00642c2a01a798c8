/*
 * Builds a short movie from the editor's demo, exports spans of it and reads the pictures and
 * sound back into memory for comparison. The constructor swaps the Harbour clip for a generated
 * photo, writes an export preset and notes the undo count, in that order, since exports need the
 * preset and Restore needs the count. Failures are kept as text in mError, which callers must look
 * at after building the movie and after an export. Undoing back to the noted count returns to the
 * prepared movie, not to the untouched demo.
 */
#include "ShortMovie.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ProjectTextBuilder.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SequenceTimes.h"
#include "DravoMedia/AudioReader.h"
#include "DravoMedia/SampleMedia.h"
#include "DravoMedia/VideoReader.h"
#include "Kasp/BatchOperation.h"
#include "Recipebox/PresetCompiler.h"
#include "Recipebox/PresetLoader.h"
#include "Tesk/Import.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Command.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace EveryItem {

namespace {

using qelcore::utility::UTF8to16;

// The first clip of 'Video 1' (or of the kind's first track) whose media has the name.
BE::Ref<BE::ITrackItem> Named(const BE::MediaType& type, const std::u16string& name) {
    // Each lookup falls back to an empty reference, so a missing sequence, group or track ends in
    // an empty result instead of a null access.
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(type) : BE::Ref<BE::ITrackGroup>();
    const auto track = group && group->GetTrackCount() > 0 ? group->GetTrack(0) : BE::Ref<BE::IClipTrack>();
    for (const auto& item : track ? track->GetTrackItems(BE::kListClipsAndGaps, false)
                                  : std::vector<BE::Ref<BE::ITrackItem>>{}) {
        const BE::Ref<BE::IClipTrackItem> clip{item};
        const auto child = clip ? clip->GetChildClip() : nullptr;
        if (child && child->GetName() == name) return item;
    }
    return {};
}

// Follows the chain from track item to child clip, master clip and first media; a break at any
// link gives an empty path.
std::string PathOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clip{item};
    const auto child = clip ? clip->GetChildClip() : nullptr;
    const auto master = child ? child->GetMasterClip() : nullptr;
    const auto media = master ? master->GetMedia(0) : nullptr;
    return media ? qelcore::utility::UTF16to8(media->GetPath()) : std::string();
}

// Serves both as the file name on disk and as the clip name that Photo() searches for, so the two
// must stay equal.
constexpr char16_t kPhotoName[] = u"photo.png";

}  // namespace

const std::vector<std::uint8_t>& Exported::FrameAt(double seconds) const {
    // The small addition keeps a time on a frame's edge from falling into the frame before: a
    // product of 2.9999999 gives frame 3, not 2. Times before the window give frame 0.
    const auto k = static_cast<std::size_t>(std::max(0.0, std::floor((seconds - window.from) * kFrameRate + 1e-6)));
    // Times past the end give the last frame. With no frames at all, at() throws
    // std::out_of_range.
    return frames.at(std::min(k, frames.size() - 1));
}

ShortMovie::ShortMovie(EditorBench::Bench& bench) : mBench(bench) {
    if (!bench.IsReady()) {
        mError = "the editor did not start: " + bench.GetError();
        return;
    }
    if (!bench.SwitchWorkspace(WSP::kMasterRoomID)) {
        mError = "no Expert workspace";
        return;
    }
    const auto sequence = Dravo::GetActiveSequence();
    const auto harbour = Named(BE::kMediaType_Video, u"Harbour");
    // Read before the clip is removed below, as the path is reached through the clip.
    mFootage = PathOf(harbour);
    if (!sequence || !harbour || mFootage.empty()) {
        mError = "the demo has no Harbour of its footage: " + bench.Describe();
        return;
    }
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    selection->Add(harbour);
    // The sound goes into the same selection so that it leaves together with its picture; a demo
    // without it is accepted.
    if (const auto sound = Named(BE::kMediaType_Audio, u"Harbour")) selection->Add(sound);
    const std::string photo = mFolder / qelcore::utility::UTF16to8(kPhotoName);
    std::string why;
    if (!Dravo::SequenceActions::RemoveItems(sequence, selection, true) ||
        !Dravo::Media::WriteSampleStill(photo, 320, 180, &why)) {
        mError = "the movie could not be made: " + why;
        return;
    }
    const auto master = Tesk::ImportFile(UTF8to16(photo), why);
    if (!master || !TimelineBay::PlaceClips(sequence, {master}, BE::TicksFromSeconds(kPhotoStart), true, 0)) {
        mError = "the photo could not be placed: " + why;
        return;
    }
    bench.Settle();
    // The stream is a temporary that closes at the end of this statement, so the preset is fully
    // written before the first export loads it.
    std::ofstream(mFolder / "movie.xml") << "<Preset version=\"1\"><Name>Every item</Name><Format>MP4</Format>"
                                            "<Width>" << kWidth << "</Width><Height>" << kHeight
                                         << "</Height><FrameRate>" << kFrameRate
                                         << "</FrameRate><Quality>100</Quality><SampleRate>" << kSoundRate
                                         << "</SampleRate><Channels>2</Channels></Preset>";
    mPreset = mFolder / "movie.xml";
    // Taken after the removal and the placing, so that Restore leaves both of them standing.
    mSteps = bench.GetUndoHistory().undoCount;
    // Makes the first plain export while nothing has been edited yet. An error that the export set
    // itself is kept, being more exact than this one.
    if (Plain().frames.empty() && mError.empty()) mError = "the plain export is empty";
}

// Both clips are searched for by name at each call, so no reference is held across edits and
// undos.
BE::Ref<BE::ITrackItem> ShortMovie::Clip() const { return Named(BE::kMediaType_Video, u"Market"); }
BE::Ref<BE::ITrackItem> ShortMovie::Photo() const { return Named(BE::kMediaType_Video, kPhotoName); }

Tuvex::Rect ShortMovie::OnTimeline(const BE::Ref<BE::ITrackItem>& item) const {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(mBench.FindView(WSP::kTimelineViewID));
    if (!timeline || !item) return {};
    for (const auto& box : timeline->GetLayout().Items()) {
        if (box.item.get() != item.get()) continue;
        Tuvex::Rect r = box.rect;
        timeline->ClientToScreen(r);
        return r;
    }
    return {};
}

// Moves the sequence's work in and out points to the window and leaves them there. On failure
// mError is set and the result holds no frames.
Exported ShortMovie::Export(const Span& window) {
    Exported out;
    out.window = window;
    const auto sequence = Dravo::GetActiveSequence();
    Dravo::SequenceActions::SetWorkInPoint(sequence, BE::TicksFromSeconds(window.from));
    Dravo::SequenceActions::SetWorkOutPoint(sequence, BE::TicksFromSeconds(window.to));
    const auto loader = Recipebox::GetPresetLoader();
    const auto preset = loader ? loader->LoadPreset(UTF8to16(mPreset), 0) : Recipebox::PresetItemRef();
    const auto compiler = preset ? Recipebox::GetPresetCompiler(preset, true) : Recipebox::PresetCompilerRef();
    if (!compiler) {
        mError = "no export with the movie's preset";
        return out;
    }
    const std::string file = mFolder / "export.mp4";
    qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
    compiler->CreateJob(job, UTF8to16(file), true, false);
    if (!job) {
        mError = "the export made no job";
        return out;
    }
    // Step does the work piece by piece; the result is asked for once it returns false.
    while (job->Step()) {
    }
    if (const std::uint32_t result = compiler->GetResult(job); result != 0) {
        mError = "the export failed with " + std::to_string(result);
        return out;
    }
    const auto video = Dravo::Media::VideoReader::Open(file, &mError);
    const auto sound = Dravo::Media::AudioReader::Open(file, kSoundRate, 2, &mError);
    if (!video || !sound) return out;
    // Rounds up, so a part of a frame at the end counts as one, while the small subtraction keeps
    // 60.0000001 at 60 instead of 61.
    const auto count = static_cast<std::size_t>(std::ceil((window.to - window.from) * kFrameRate - 1e-6));
    for (std::size_t k = 0; k < count; ++k) {
        std::vector<std::uint8_t> rgb(std::size_t(kWidth) * kHeight * 3);
        // Asks for the middle of each frame, counted from the start of the file, so rounding of
        // the time cannot pick a neighbour.
        if (!video->ReadRGB(qelmediatypes::TickTime::FromSeconds((double(k) + 0.5) / kFrameRate), kWidth, kHeight,
                            rgb.data(), kWidth * 3)) {
            mError = "frame " + std::to_string(k) + " of the export did not decode";
            // Drops the frames already read, so that a partly decoded export is not compared as if
            // it were whole.
            out.frames.clear();
            return out;
        }
        out.frames.push_back(std::move(rgb));
    }
    sound->Read({}, std::llround((window.to - window.from) * kSoundRate), out.sound);
    return out;
}

// Exports a window at its first request and returns the stored result afterwards. That first
// request must come while the movie is unedited, or the edit would be kept as part of the plain
// export.
const Exported& ShortMovie::Plain(const Span& window) {
    auto it = mPlain.find(window);
    if (it == mPlain.end()) it = mPlain.emplace(window, Export(window)).first;
    return it->second;
}

// Takes back as many steps as were added since the constructor: with 5 noted and 8 now, three
// undos. It stops early when the command is not accepted.
void ShortMovie::Restore() {
    // Bounded: an undo that took nothing back would otherwise be asked again for ever.
    for (std::size_t left = mBench.GetUndoHistory().undoCount; left > mSteps; --left) {
        if (!Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false)) break;
        mBench.Settle();
    }
}

}  // namespace EveryItem
