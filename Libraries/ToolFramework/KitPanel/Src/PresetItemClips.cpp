// The preset item's clips: the master clip of the preset file and the
// preview sequence carrying the preset's effects.
#include <algorithm>

#include "BE/Backend.h"
#include "BE/BinTree.h"
#include "BE/ISelection.h"
#include "BE/ITrackItem.h"
#include "BE/IVideoClip.h"
#include "BE/MediaFactory.h"
#include "BE/Preferences/IProperties.h"
#include "Captionsmith/TitleTemplates.h"
#include "Dravo/ClipActions.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "DravoMedia/Media.h"
#include "Kasp/PathUtils.h"
#include "KitPanel/ParseEffectPresetBin.h"
#include "PresetItemImpl.h"
#include "PresetLengths.h"
#include "Tuvex/Geometry.h"
#include "qelcore/classref/ClassFactory.h"

namespace KitPanel {

using qelcore::classref::NullInterfaceException;

namespace internal {

// Imports the file with parameters made from the settings and wraps the resulting media in one
// master clip. A negative result from CreateMedia gives an empty reference, which callers must
// test for.
BE::Ref<BE::IMasterClip> CreateMediaMasterClip(const qelcore::utility::PlatformString& path,
                                               const BE::Ref<BE::IProjectSettings>& settings) {
    const auto params = Dravo::MediaParams::Create(settings);
    std::vector<BE::Ref<BE::IMedia>> media;
    std::vector<std::uint8_t> buffer;
    bool imported = false;
    if (Dravo::Media::CreateMedia(path, params, false, media, buffer, imported, false, false, -1, false) < 0) return {};
    const auto video = settings ? settings->GetVideoSettings() : BE::Ref<BE::IVideoSettings>();
    // Without settings, or without video settings in them, the time display format falls back to
    // 0.
    return BE::MasterClipFactory::CreateMasterClip(media, video ? video->GetTimeDisplayFormat() : 0);
}

}  // namespace internal

namespace {

// Returns the reference it was given, so a check can wrap a call in place. When the argument is a
// temporary, store the result by value, as the const auto locals below do; a reference to it would
// dangle after the statement.
template <class T>
const BE::Ref<T>& Require(const BE::Ref<T>& ref) {
    if (!ref) throw NullInterfaceException();
    return ref;
}

}  // namespace

// Works out a frame size with the project's shape, puts it into a settings object and creates the
// clip from the preset file. It throws when the project, its settings or the preferences are
// missing, but can return an empty clip when the file cannot be imported.
BE::Ref<BE::IMasterClip> PresetItem::CreateMasterClip() {
    const auto& lengths = internal::Lengths();
    const qelcore::geom::Rect bounds{0, 0, lengths.clipBoundsWidth, lengths.clipBoundsHeight};
    std::int32_t width = bounds.width;
    std::int32_t height = bounds.height;

    const auto project = Require(Dravo::GetProject());
    if (const auto settings = project->GetSettings()) {
        if (const auto video = settings->GetVideoSettings()) {
            // The frame is converted to square pixels before fitting, so the shape is the one seen
            // on screen. For example, 1440 by 1080 with a pixel aspect of 4:3 is seen as 16:9,
            // which in bounds of 320 by 320 fits as 320 by 180.
            const auto square = qelmediatypes::AdjustPixelAspectRectToSquarePixelRect(video->GetFrameRect(),
                                                                                      video->GetPixelAspectRatio());
            const auto fitted = Tuvex::FitRectInRect(square, bounds);
            // The lower limits keep a very thin shape from ending with a zero side: a fitted size
            // of 0 by 0 becomes 1 by 2.
            width = std::max(1, fitted.width);
            height = std::max(2, fitted.height);
        }
    }
    const auto projectSettings = Require(project->GetSettings());
    const auto projectVideo = projectSettings->GetVideoSettings();

    const BE::IPropertiesRef preferences(BE::GetBackend());
    Require(preferences);
    auto settings = qelcore::classref::CreateClassInstanceRef<BE::IProjectSettings>(BE::kProjectSettingsClassID);
    BE::ISerializeableRef stored(settings);
    // The stored default settings replace the new object only when they can be read; otherwise the
    // new object is used as created.
    if (stored && preferences->GetObject(BE::kPrefsDefaultProjectSettings, stored))
        settings = BE::Ref<BE::IProjectSettings>(stored);
    Require(settings);
    const auto video = Require(settings->GetVideoSettings());
    video->SetFrameRect({0, 0, width, height});
    video->SetPixelAspectRatio(projectVideo ? projectVideo->GetPixelAspectRatio()
                                            : qelmediatypes::kPixelAspectRatio_DVNTSC);

    const auto& path = mImpl->presetPath;
    // Only title templates use the settings adjusted above. Other files are imported with the
    // project's own settings, so the computed size has no effect on them.
    if (Kasp::PathUtils::GetExtensionPart(path) == u".prtl")
        return Captionsmith::CreateTitleMasterClipFromTemplate(path, settings);
    return internal::CreateMediaMasterClip(path, projectSettings);
}

// With effects, the clip is placed in a temporary sequence, the effects are appended to the placed
// item, and the sequence is wrapped in a new master clip. Later calls return the cached result.
BE::Ref<BE::IMasterClip> PresetItem::GetMediaItemPreviewMasterClip() {
    if (mImpl->previewMade) return mImpl->previewMasterClip;
    const auto clip = CreateMasterClip();
    const auto& effects = mImpl->effectsPresetPath;
    // Without effects, or without media to carry them, the preview is the
    // plain clip (possibly none), made once.
    if (!clip || effects.empty() || !Kasp::PathUtils::IsValidPath(effects) ||
        !Kasp::PathUtils::ExistsOnDisk(effects, false)) {
        mImpl->previewMasterClip = clip;
        mImpl->previewMade = true;
        return clip;
    }

    const auto sourceFactory = qelcore::classref::CreateClassInstanceRef<BE::ISourceFactory>(BE::kSourceFactoryClassID);
    // An active sequence is needed only on this path, as the model for the new one and the source
    // of its frame rate; without one this throws.
    const auto active = Require(Dravo::GetActiveSequence());
    const auto sequence = Require(BE::SequenceFactory::CreateSequence(u"RichTitleGraphicPreview", active,
                                                                       BE::Ref<>(sourceFactory), false));
    const auto track = BE::TrackFactory::CreateVideoClipTrack(active->GetVideoFrameRate());
    const BE::Ref<BE::ISequenceEditor> editor(sequence);
    Require(editor);
    const BE::Ref<BE::IExecutor> executor(sequence);
    // Run without undo, so building a preview adds no steps to the user's undo history.
    Dravo::ExecuteActionWithoutUndo(executor, editor->CreateAddTrackAction(track, 0), true);

    Dravo::ClipActions::SetScaleToFrameSize(clip->GetClip(BE::kMediaType_Video, 0), true, false);
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        {clip}, sequence->GetVideoFrameRate(), BE::Ref<>(sourceFactory), true, false, sequence, false);
    Dravo::SequenceActions::AddIntrinsicFilters(sequence, selection);
    std::vector<BE::Ref<BE::ITrackItem>> placed;
    Dravo::ExecuteActionWithoutUndo(
        executor,
        editor->CreatePlaceSelectionAction(selection, qelmediatypes::kTime_Min, 0, 0, placed, true, true, false,
                                           BE::kMediaType_Video, false),
        true);

    const auto group = Require(sequence->GetTrackGroup(BE::kMediaType_Video));
    const auto firstTrack = Require(group->GetTrack(0));
    // This fetches the item the effects go on. If it is null, or the effects file gives no tree,
    // the effects are skipped and the preview is still made from the sequence.
    const auto item = firstTrack->GetTrackItem(BE::kTrackItemType_Clip, qelmediatypes::kTime_Zero);

    const auto compound = qelcore::classref::CreateClassInstanceRef<BE::ICompoundAction>(BE::kCompoundActionClassID);
    const auto tree = BE::TreeFactory::LoadTree(effects);
    if (tree && item) {
        std::vector<BE::Ref<BE::IFilterPreset>> presets;
        std::vector<BE::Ref<Varn::IFilterModule>> modules;
        // The parser stops at the first item, which is either an effect or a preset, so at most
        // one of the two lists is filled.
        ParseEffectPresetBin(tree->GetRoot(), presets, modules);
        for (const auto& preset : presets)
            if (auto action = Dravo::SequenceActions::CreateAppendTrackItemPresetAction(sequence, item, preset))
                Require(compound)->AddAction(action);
        for (const auto& module : modules)
            if (auto action = Dravo::SequenceActions::CreateAppendTrackItemFilterAction(sequence, item, module))
                Require(compound)->AddAction(action);
    }
    // All collected effects are applied in one action; with none collected, the compound runs
    // empty.
    Dravo::ExecuteActionWithoutUndo(executor, BE::Ref<BE::IAction>(compound), true);

    mImpl->previewMasterClip =
        Require(BE::MasterClipFactory::CreateMasterClip(sequence, BE::Ref<>(sourceFactory), true));
    // Set last, so that when a step above throws, nothing is cached and the next call builds the
    // preview again.
    mImpl->previewMade = true;
    return mImpl->previewMasterClip;
}

}  // namespace KitPanel
