/*
 * Finds the template project behind a rich title and builds the info and template objects for it.
 * The project path is a property of the master clip, so a track item is first followed through its
 * child clip to that master clip. Which templates use a freeze frame is kept apart, in a set of
 * paths guarded by a mutex, which SerializeRichTitleTemplateFromFile consults for the info it
 * makes.
 */
#include "Dravo/RichTitleMetaData.h"

#include "BE/Preferences/IProperties.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Testing/CallLog.h"
#include "RichTitleTemplateFiles.h"
#include "qelcore/utility/UTF.h"

namespace Dravo {

namespace Tilecast {
// Each step tests the one before, so an item that is no clip item, or has no child clip, ends as
// an empty reference.
BE::Ref<BE::IMasterClip> GetMasterClipFromTrackItem(const BE::Ref<BE::ITrackItem>& item) {
    BE::Ref<BE::IClipTrackItem> clip{item};
    auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    return child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
}
}  // namespace Tilecast

namespace Utilities {
BE::Ref<BE::ISequence> GetNestedSequenceFromTrackItem(const BE::Ref<BE::ITrackItem>& item) {
    auto master = Tilecast::GetMasterClipFromTrackItem(item);
    return master ? master->GetSequence() : BE::Ref<BE::ISequence>();
}
}  // namespace Utilities

namespace internal {
// Shared by the serializing and the Testing function. Hold the mutex while touching the set.
TemplateFiles& TheTemplateFiles() {
    static TemplateFiles files;
    return files;
}
}  // namespace internal

namespace RichTitles {

qelcore::utility::PlatformString GetRichTitleTemplateMetaDataProjectPath(const BE::Ref<BE::ITrackItem>& item) {
    // An item without a master clip passes a null clip on, which the other overload answers with
    // an empty path.
    return GetRichTitleTemplateMetaDataProjectPath(Tilecast::GetMasterClipFromTrackItem(item));
}

qelcore::utility::PlatformString GetRichTitleTemplateMetaDataProjectPath(const BE::Ref<BE::IMasterClip>& clip) {
    BE::Ref<BE::IProperties> properties{clip};
    if (!properties) return {};
    BE::SerializeableValue value{qelcore::utility::PlatformString()};
    if (!properties->GetValue(qelcore::utility::ImmutableString(kRichTitlesTemplateMetadataPathClipItemKey), value))
        return {};
    // The kind is tested because the key could hold something other than a string; that counts as
    // no path.
    return value.GetKind() == BE::ValueKind::kUTF16String ? value.GetUTF16String() : qelcore::utility::PlatformString();
}

BE::Ref<RichTitleTemplateInfo> GetRichTitleTemplateMetaData(const BE::Ref<BE::ITrackItem>& item) {
    if (!IsRichTitlesTrackItem(item)) return {};
    const auto path = GetRichTitleTemplateMetaDataProjectPath(item);
    // An info made here keeps its freeze frame flag at the default false, since the set of
    // template files is not consulted on this route. No stored path means no info.
    return path.empty() ? BE::Ref<RichTitleTemplateInfo>() : RichTitleTemplateInfo::Create(path);
}

BE::Ref<RichTitleTemplateInfo> SerializeRichTitleTemplateFromFile(const qelcore::utility::PlatformString& path,
                                                                  const qelcore::utility::ImmutableString&) {
    Dravo::Testing::RecordCall("RichTitles::SerializeRichTitleTemplateFromFile(" + qelcore::utility::UTF16to8(path) + ")");
    auto info = RichTitleTemplateInfo::Create(path);
    auto& files = internal::TheTemplateFiles();
    std::lock_guard lock(files.mutex);
    // The flag is copied at this moment. A later change to the set does not reach an info that
    // already exists.
    info->SetUsesFreezeFrame(files.freezeFrame.contains(path));
    return info;
}

// The nested sequence only shows in the log. The template is built from the info alone, and a null
// info is passed on as it is.
BE::Ref<RichTitleTemplate> CreateRichTitleTemplateStructure(const BE::Ref<RichTitleTemplateInfo>& info,
                                                            const BE::Ref<BE::ISequence>& nestedSequence,
                                                            const qelcore::utility::ImmutableString&) {
    Dravo::Testing::RecordCall("RichTitles::CreateRichTitleTemplateStructure(" +
                        (info ? qelcore::utility::UTF16to8(info->GetTemplateFilePath()) : std::string("none")) + ", " +
                        (nestedSequence ? "sequence" : "none") + ")");
    return RichTitleTemplate::Create(info);
}

BE::TickTime GetTrackItemInPoint(const BE::Ref<BE::ITrackItem>& item) {
    BE::Ref<BE::IClipTrackItem> clipItem{item};
    auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    auto clip = child ? child->GetClip() : BE::Ref<BE::IClip>();
    // A break anywhere in the chain gives a default TickTime, which a caller cannot tell from a
    // clip whose in point has that value.
    return clip ? clip->GetMediaInPoint() : BE::TickTime();
}

BE::TickTime GetClipInPoint(const BE::Ref<BE::IClip>&) { return BE::TickTime(); }

namespace Testing {
void SetRichTitleTemplateMetaDataProjectPath(const BE::Ref<BE::IMasterClip>& clip,
                                             const qelcore::utility::PlatformString& path) {
    // Writes the same key that the path getter reads. A clip without properties is left alone.
    if (BE::Ref<BE::IProperties> properties{clip})
        properties->SetValue(qelcore::utility::ImmutableString(kRichTitlesTemplateMetadataPathClipItemKey),
                             BE::SerializeableValue(path), false);
}

void SetTemplateUsesFreezeFrame(const qelcore::utility::PlatformString& path, bool uses) {
    auto& files = internal::TheTemplateFiles();
    std::lock_guard lock(files.mutex);
    // Membership in the set is the flag itself, so setting or clearing it twice changes nothing
    // more.
    if (uses)
        files.freezeFrame.insert(path);
    else
        files.freezeFrame.erase(path);
}
}  // namespace Testing

}  // namespace RichTitles

bool RichTitleUtils::IsFreezeFrameUsedInTemplate(const BE::Ref<RichTitleTemplateInfo>& info) {
    // A null info counts as not using a freeze frame.
    return info && info->UsesFreezeFrame();
}

}  // namespace Dravo
