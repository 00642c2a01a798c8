#include "Dravo/RichTitleMetaData.h"

#include "BE/Preferences/IProperties.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Testing/CallLog.h"
#include "qelcore/utility/UTF.h"

namespace Dravo {

namespace Tilecast {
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

namespace RichTitles {

qelcore::utility::PlatformString GetRichTitleTemplateMetaDataProjectPath(const BE::Ref<BE::ITrackItem>& item) {
    BE::Ref<BE::IProperties> properties{Tilecast::GetMasterClipFromTrackItem(item)};
    if (!properties) return {};
    BE::SerializeableValue value{qelcore::utility::PlatformString()};
    if (!properties->GetValue(qelcore::utility::ImmutableString(kRichTitlesTemplateMetadataPathClipItemKey), value))
        return {};
    return value.GetKind() == BE::ValueKind::kUTF16String ? value.GetUTF16String() : qelcore::utility::PlatformString();
}

BE::Ref<RichTitleTemplateInfo> GetRichTitleTemplateMetaData(const BE::Ref<BE::ITrackItem>& item) {
    if (!IsRichTitlesTrackItem(item)) return {};
    const auto path = GetRichTitleTemplateMetaDataProjectPath(item);
    return path.empty() ? BE::Ref<RichTitleTemplateInfo>() : RichTitleTemplateInfo::Create(path);
}

BE::Ref<RichTitleTemplateInfo> SerializeRichTitleTemplateFromFile(const qelcore::utility::PlatformString& path,
                                                                  const qelcore::utility::ImmutableString&) {
    Testing::RecordCall("RichTitles::SerializeRichTitleTemplateFromFile(" + qelcore::utility::UTF16to8(path) + ")");
    return RichTitleTemplateInfo::Create(path);
}

BE::Ref<RichTitleTemplate> CreateRichTitleTemplateStructure(const BE::Ref<RichTitleTemplateInfo>& info,
                                                            const BE::Ref<BE::ISequence>& nestedSequence,
                                                            const qelcore::utility::ImmutableString&) {
    Testing::RecordCall("RichTitles::CreateRichTitleTemplateStructure(" +
                        (info ? qelcore::utility::UTF16to8(info->GetTemplateFilePath()) : std::string("none")) + ", " +
                        (nestedSequence ? "sequence" : "none") + ")");
    return RichTitleTemplate::Create(info);
}

BE::TickTime GetTrackItemInPoint(const BE::Ref<BE::ITrackItem>& item) {
    BE::Ref<BE::IClipTrackItem> clipItem{item};
    auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    auto clip = child ? child->GetClip() : BE::Ref<BE::IClip>();
    return clip ? clip->GetMediaInPoint() : BE::TickTime();
}

BE::TickTime GetClipInPoint(const BE::Ref<BE::IClip>&) { return BE::TickTime(); }

}  // namespace RichTitles

}  // namespace Dravo
