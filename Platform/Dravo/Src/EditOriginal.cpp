#include "Dravo/EditOriginal.h"

#include "Dravo/Testing/CallLog.h"
#include "qelcore/utility/UTF.h"

namespace Dravo::EditOriginal {

namespace {
qelcore::utility::PlatformString SourcePath(const BE::Ref<BE::IMasterClip>& masterClip) {
    if (!masterClip) return {};
    const auto content = masterClip->GetContentType();
    if (content == BE::ContentType::kTitle || content == BE::ContentType::kSequence ||
        content == BE::ContentType::kSynthetic)
        return {};
    const auto media = masterClip->GetMedia(0);
    if (!media || media->IsOffline()) return {};
    return media->GetPath();
}
}  // namespace

bool CanEditOriginal(const BE::Ref<BE::IMasterClip>& masterClip) { return !SourcePath(masterClip).empty(); }

bool EditOriginal(const BE::Ref<BE::IMasterClip>& masterClip) {
    const auto path = SourcePath(masterClip);
    if (path.empty()) return false;
    Testing::RecordCall("EditOriginal(" + qelcore::utility::UTF16to8(path) + ")");
    return true;
}

}  // namespace Dravo::EditOriginal
