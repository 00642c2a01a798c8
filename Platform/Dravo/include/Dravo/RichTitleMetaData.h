#pragma once
// What a motion title keeps about its template: the template project's path
// (a master-clip property), the template information read from it, and the
// template structure an edit works on. The template engine is outside this
// system: reading, building and the edit's start are recorded
// (Dravo/Testing/CallLog.h).
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "Dravo/RichTitleTemplates.h"
#include "qelcore/utility/ImmutableString.h"

namespace Dravo {

namespace RichTitles {

// Master-clip property: the path of the title's template project (wide string).
inline constexpr const char* kRichTitlesTemplateMetadataPathClipItemKey = "Dravo.RichTitles.TemplateMetadataPath";

// The template path stored on the title's master clip; empty when none.
qelcore::utility::PlatformString GetRichTitleTemplateMetaDataProjectPath(const BE::Ref<BE::ITrackItem>& item);
// The same of a template's master clip (a dragged template, before it is in
// a sequence).
qelcore::utility::PlatformString GetRichTitleTemplateMetaDataProjectPath(const BE::Ref<BE::IMasterClip>& clip);
// The title's template information; empty for an item that is no motion
// title or has no template path.
BE::Ref<RichTitleTemplateInfo> GetRichTitleTemplateMetaData(const BE::Ref<BE::ITrackItem>& item);
// Template information read from a template project file.
BE::Ref<RichTitleTemplateInfo> SerializeRichTitleTemplateFromFile(const qelcore::utility::PlatformString& path,
                                                                  const qelcore::utility::ImmutableString& key);
// The structure an edit of the template works on, over the title's nested sequence.
BE::Ref<RichTitleTemplate> CreateRichTitleTemplateStructure(const BE::Ref<RichTitleTemplateInfo>& info,
                                                            const BE::Ref<BE::ISequence>& nestedSequence,
                                                            const qelcore::utility::ImmutableString& key);

// The media time at which the title's item starts showing its clip.
BE::TickTime GetTrackItemInPoint(const BE::Ref<BE::ITrackItem>& item);
// The media time at which the title's own content starts: its start, zero.
BE::TickTime GetClipInPoint(const BE::Ref<BE::IClip>& clip);

namespace Testing {
// Makes the clip a motion-title template whose template project lies at path.
void SetRichTitleTemplateMetaDataProjectPath(const BE::Ref<BE::IMasterClip>& clip,
                                             const qelcore::utility::PlatformString& path);
// Whether the template project at path builds its background from a freeze
// frame (read by SerializeRichTitleTemplateFromFile); cleared by ResetRichTitles.
void SetTemplateUsesFreezeFrame(const qelcore::utility::PlatformString& path, bool uses);
}  // namespace Testing

}  // namespace RichTitles

namespace RichTitleUtils {
// Whether the template's background is a freeze frame of the clip the title
// is dropped on; false for an empty template.
bool IsFreezeFrameUsedInTemplate(const BE::Ref<RichTitleTemplateInfo>& info);
}  // namespace RichTitleUtils

namespace Utilities {
// The sequence a nested-sequence clip (a motion title) shows; empty otherwise.
BE::Ref<BE::ISequence> GetNestedSequenceFromTrackItem(const BE::Ref<BE::ITrackItem>& item);
}

namespace Tilecast {
// The master clip behind a clip item; empty for other items.
BE::Ref<BE::IMasterClip> GetMasterClipFromTrackItem(const BE::Ref<BE::ITrackItem>& item);
}

}  // namespace Dravo
