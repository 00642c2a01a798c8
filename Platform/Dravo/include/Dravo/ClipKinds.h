#pragma once
// What kind of clip, media or selection the tools are looking at: the
// editing layer's flag predicates. Kinds that the model has no field for
// (motion titles, collage items, effects masks) are master-clip properties
// (Testing::SetClipKind).
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace Dravo {

using BE::Ref;

// The current project's settings; empty without a project.
Ref<BE::IProjectSettings> GetCurrentProjectSettings();

namespace RichTitles {
// A motion title: a title made from a template project.
bool IsRichTitlesMasterClip(const Ref<BE::IMasterClip>& clip);
bool IsRichTitlesTrackItem(const Ref<BE::ITrackItem>& item);
bool IsRichTitlesProjectItem(const Ref<BE::IProjectItem>& item);
}  // namespace RichTitles

namespace MasterClipState {
// The backend's blocking state of a clip (its media still being prepared):
// while it holds, the clip opens in no editor.
bool IsBlocking(const Ref<BE::IMasterClip>& clip);
}  // namespace MasterClipState

namespace Utilities {
// Made by the editor (a black video, a colour matte): media without a file
// that is not a title.
bool IsSyntheticMedia(const Ref<BE::IMedia>& media);
bool IsStill(const Ref<BE::IMasterClip>& clip);
}  // namespace Utilities

namespace Tilecast {
// An item made by the collage tool.
bool IsTilecastProjectItem(const Ref<BE::IProjectItem>& item);
}

namespace MTUtils {
bool IsMTTrackProjectItem(const Ref<BE::IProjectItem>& item);
}

namespace EffectsMask {
// The mask clip itself: it draws nothing, the clip it masks shows through.
bool IsEffectsMaskMasterClip(const Ref<BE::IMasterClip>& clip);
// Exactly two video clips of one group, one of them an effects mask.
bool IsEffectsMaskedSelection(const Ref<BE::ITrackItemSelection>& selection);
// The clip under the mask of such a selection; empty otherwise.
Ref<BE::ITrackItem> GetUnderlyingTrackItemForEffects(const Ref<BE::ITrackItemSelection>& selection,
                                                     const BE::MediaType& type);
}  // namespace EffectsMask

namespace SoundScoreUtils {
bool IsScoreTrackItem(const Ref<BE::ITrackItem>& item);
bool IsScorePresentInSelection(const Ref<BE::ITrackItemSelection>& selection);
}  // namespace SoundScoreUtils

namespace Testing {
enum class ClipKind { kRichTitle, kTilecast, kEffectsMask, kBlocking };
void SetClipKind(const Ref<BE::IMasterClip>& clip, ClipKind kind, bool on = true);
}  // namespace Testing

}  // namespace Dravo
