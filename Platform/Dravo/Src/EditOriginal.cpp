/*
 * Opens the source file of a clip through a replaceable opener. CanEditOriginal and EditOriginal
 * share SourcePath, so both accept the same clips: those whose first media is online, has a path
 * and is not generated content.
 */
#include "Dravo/EditOriginal.h"

#include <utility>

#include "Dravo/Notices.h"
#include "Dravo/Testing/CallLog.h"
#include "qelcore/config/Localizer.h"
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

Opener& TheOpener() {
    // One opener serves the whole program; it starts empty until SetOpener is called.
    static Opener open;
    return open;
}
}  // namespace

bool CanEditOriginal(const BE::Ref<BE::IMasterClip>& masterClip) { return !SourcePath(masterClip).empty(); }

bool EditOriginal(const BE::Ref<BE::IMasterClip>& masterClip) {
    const auto path = SourcePath(masterClip);
    if (path.empty()) return false;
    Testing::RecordCall("EditOriginal(" + qelcore::utility::UTF16to8(path) + ")");
    const Opener& open = TheOpener();
    // Without an opener the call is logged and counts as done.
    if (!open || open(path)) return true;
    auto* localizer = qelcore::config::Localizer::Get();
    ShowNotice(localizer->Localize("$$$/Dravo/EditOriginal/NoProgram=No program on this computer opens the clip's "
                                   "file:") +
                   u"\n\n" + path,
               localizer->Localize("$$$/Dravo/EditOriginal/Title=Edit Original"));
    // True means that the clip had a file to open, even if no program took it; the user has then
    // been told by the notice.
    return true;
}

void SetOpener(Opener open) { TheOpener() = std::move(open); }

}  // namespace Dravo::EditOriginal
