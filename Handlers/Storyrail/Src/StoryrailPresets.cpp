// Preset files and the random pan-and-zoom preset.
#include "StoryrailBay/StoryrailPresets.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "ActiveModel.h"
#include "BackendSupport.h"
#include "BE/BinTree.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "Dravo/EffectActions.h"
#include "Dravo/MUI.h"
#include "Dravo/SequenceUtils.h"
#include "Kasp/PathUtils.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailFiles.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/EffectFilterItems.h"
#include "Varn/MatchNames.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay {

namespace {

using BE::Ref;
using qelcore::utility::PlatformString;

constexpr char16_t kGeometryMatchName[] = u"Ravo.QNDR Geometry";
constexpr char kEditParameterName[] = "$$$/Dravo/DravoEditParameterActionName=Edit Parameter";

// The mutex guards the source, which SetPanAndZoomRandomSource replaces and NextRandom calls.
struct RandomSource {
    std::mutex mutex;
    std::function<int()> source;
};

RandomSource& TheRandomSource() {
    static RandomSource random;
    return random;
}

// An installed source runs with the lock held, so it must not call SetPanAndZoomRandomSource: the
// mutex is not recursive and the thread would wait on itself.
int NextRandom() {
    auto& random = TheRandomSource();
    std::lock_guard lock(random.mutex);
    if (random.source) return random.source();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return std::rand();
}

// An empty path stays empty instead of becoming "/", which lets the caller still recognise a
// missing folder.
PlatformString WithSeparator(PlatformString path) {
    if (!path.empty() && path.back() != u'/') path += u'/';
    return path;
}

// A clip whose frame is at most as wide as it is high (square included).
bool IsPortrait(const Ref<BE::ITrackItem>& clip) {
    // Anything that is not a video clip, a null clip included, counts as not portrait, so the
    // caller falls back to the landscape presets.
    if (!clip || clip->GetType() != BE::kTrackItemType_Clip || clip->GetMediaType() != BE::kMediaType_Video)
        return false;
    const auto master = internal::MasterClipOf(clip);
    if (!master || BE::MasterClipUtils::GetContentType(master) != 1) return false;
    const auto media = BE::MasterClipUtils::GetMedia(master, 0);
    const Ref<BE::IVideoStream> stream{media ? media->GetStream(BE::kMediaType_Video) : nullptr};
    if (!stream || stream->GetFrameHeight() <= 0) return false;
    const double ratio = stream->GetPixelAspectRatio().AsDouble();
    // The pixel aspect ratio turns stored width into displayed width. A 1080 by 1920 frame with
    // square pixels gives 0.5625 and is portrait; 1440 by 1080 with a ratio of 4/3 gives about
    // 1.78 and is not.
    return ratio * double(stream->GetFrameWidth()) / double(stream->GetFrameHeight()) <= 1.0;
}

}  // namespace

// An empty function takes the installed source away, and NextRandom goes back to std::rand.
void SetPanAndZoomRandomSource(std::function<int()> source) {
    auto& random = TheRandomSource();
    std::lock_guard lock(random.mutex);
    random.source = std::move(source);
}

// A project's load support resolves what a loaded item refers to in that
// project (media, other items). A filter preset here is its parameter values
// alone and refers to nothing, so it has no load-support step to hand the
// project to.
void LoadFilterPresetFile(Ref<BE::IFilterPreset>& preset, const PlatformString& path, const Ref<BE::IProject>&) {
    // On any failure the preset is left as the caller passed it, so a caller that needs to detect
    // failure must start with a null one.
    if (path.empty() || !Kasp::PathUtils::ExistsOnDisk(path, false)) return;
    const auto tree = BE::TreeFactory::LoadTree(path);
    const auto root = tree ? tree->GetRoot() : Ref<BE::IBinTreeItem>();
    // The preset is looked for in one fixed place: the first child of the root's first child. Of
    // the presets held there, only the first is used.
    const auto bin = root ? root->GetFirstChild() : Ref<BE::IBinTreeItem>();
    const auto item = bin ? bin->GetFirstChild() : Ref<BE::IBinTreeItem>();
    const Ref<Tesk::EffectFilterPresetItem> presets{item ? item->GetContent() : Ref<>()};
    if (!presets) return;
    const auto all = presets->GetFilterPreset();
    if (!all.empty() && all.front()) preset = all.front();
}

// Appending the preset and reordering the components go into one compound action, so they are
// executed together. A null preset still allows the reorder.
void ApplyPresetToTrackItem(const Ref<BE::ITrackItem>& item, const Ref<BE::ISequence>& sequence,
                            const Ref<BE::IProject>&, const Ref<BE::IFilterPreset>& preset) {
    if (!item || !sequence) return;
    const auto compound = internal::CreateCompound();
    if (preset) compound->AddAction(Dravo::SequenceActions::CreateAppendTrackItemPresetAction(sequence, item, preset));
    const Ref<BE::IComponentOwner> owner{item};
    const auto chain = owner ? owner->GetComponentChain() : Ref<BE::IComponentChain>();
    if (chain) {
        Ref<BE::IComponent> opacity;
        Ref<BE::IComponent> geometry;
        // The chain is read before the compound runs, so this loop sees the components the item
        // has now, without those the preset will add. If a match name occurs twice, the last one
        // is kept.
        for (const auto& component : chain->GetComponents()) {
            if (!component) continue;
            if (component->GetMatchName() == Varn::kMatchnameOpacity) opacity = component;
            if (component->GetMatchName() == kGeometryMatchName) geometry = component;
        }
        if (opacity && geometry) compound->AddAction(chain->CreateReorderAction(geometry, opacity));
    }
    // With no preset and no reorder there is nothing to execute.
    if (compound->IsEmpty()) return;
    Dravo::ExecuteAction(Ref<BE::IExecutor>{sequence}, Ref<BE::IAction>{compound},
                         Dravo::kActionKindName_ComponentParamSetValue, internal::Localize(kEditParameterName));
}

// Picks a numbered preset file from the portrait or landscape folder and applies it to the first
// selected video item. Any missing folder, file or preset ends the command with nothing changed.
void StoryrailView::ApplyRandomPanAndZoomPreset(const Tuvex::Command&) {
    const auto model = internal::Model();
    const auto sequence = model ? model->GetActiveSequence() : Ref<BE::ISequence>();
    if (!sequence) return;
    Ref<BE::ITrackItem> clip;
    if (Dravo::SequenceUtils::IsNonEmptyClipSelection(sequence)) {
        const Ref<BE::ITrackItemGroup> items{sequence->GetCurrentSelection()};
        if (!items) throw qelcore::classref::NullInterfaceException();
        const auto video = items->GetItems(BE::kMediaType_Video);
        // With no video selected the clip stays null; the search still runs, and
        // ApplyPresetToTrackItem then returns without acting.
        if (!video.empty()) clip = video.front();
    }
    const bool portrait = IsPortrait(clip);
    const PlatformString folder = WithSeparator(Dravo::MUI::GetQuickRoomPresetsLocation());
    if (folder.empty() || !Kasp::PathUtils::IsDirectory(folder)) return;
    const PlatformString word = portrait ? kPortraitPresetsFolder : kLandscapePresetsFolder;
    const PlatformString sub = WithSeparator(folder + word);
    if (!Kasp::PathUtils::IsDirectory(sub)) return;
    const auto files = ListVisibleFiles(sub);
    if (files.empty()) return;
    // The cast to unsigned keeps a negative number from the source from giving a negative index.
    // With 10 files, 23 gives k = 3 and so preset number 4.
    const int k = static_cast<int>(static_cast<unsigned>(NextRandom()) % files.size());
    char number[16];
    std::snprintf(number, sizeof number, "%i", k + 1);
    // The listing supplies only the count; the name is built from the number, so the files have to
    // be numbered from 1 without gaps. A number with no file behind it is caught by the next
    // check.
    const PlatformString path = sub + word + u" Pan and Zoom " + qelcore::utility::UTF8to16(number) + u".prfpset";
    if (!Kasp::PathUtils::ExistsOnDisk(path, false)) return;
    Ref<BE::IFilterPreset> preset;
    LoadFilterPresetFile(preset, path, model->GetProject());
    if (preset) ApplyPresetToTrackItem(clip, sequence, model->GetProject(), preset);
}

}  // namespace StoryrailBay
