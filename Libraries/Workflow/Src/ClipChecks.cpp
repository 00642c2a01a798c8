/*
 * Answers questions about timeline clips and shows the message boxes that go with them. A track
 * item leads to its child clip, and from there to the master clip or the clip, whose absence is
 * thrown instead of returned. Texts are localized just before their box is shown.
 */
#include "ClipChecks.h"

#include "Tuvex/MessageBox.h"
#include "qelcore/config/Localizer.h"

namespace WF::detail {

namespace {
// Answered by the source object of title media.
const qelcore::utility::Guid kTitleSourceIID{"3AD0BE42-8F68-485C-B136-6D308E733F1C"};
}  // namespace

BE::Ref<BE::IChildClip> ChildClipOf(const BE::Ref<BE::ITrackItem>& item) {
    BE::Ref<BE::IClipTrackItem> clipItem(item);
    return clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
}

// The child itself is not tested, so callers have to rule out an empty result of ChildClipOf
// first.
BE::Ref<BE::IMasterClip> RequireMasterClip(const BE::Ref<BE::IChildClip>& child) {
    auto master = child->GetMasterClip();
    if (!master) throw qelcore::classref::NullInterfaceException();
    return master;
}

BE::Ref<BE::IClip> RequireClip(const BE::Ref<BE::IChildClip>& child) {
    auto clip = child->GetClip();
    if (!clip) throw qelcore::classref::NullInterfaceException();
    return clip;
}

// Two one-sided tests replace an absolute value: 1.00004 gives about 0.00004 and -0.00004, both
// under the limit, and passes; -1.0 gives -2.0 and 2.0, and fails.
bool IsNormalSpeed(double speed) { return speed - 1.0 < 0.00005 && 1.0 - speed < 0.00005; }

bool IsPlainVideoMedia(const BE::Ref<BE::IMasterClip>& master) {
    if (master->GetMediaType(BE::kMediaType_Video) != 1) return false;
    auto media = BE::MasterClipUtils::GetMedia(master, 0);
    if (!media) return false;
    if (auto source = media->GetSource()) {
        void* title = nullptr;
        // Takes both a success code and a non-null pointer to count as a title; otherwise the
        // stream test below decides.
        if (source->QueryInterface(kTitleSourceIID, &title) == qelcore::classref::kResult_OK && title) return false;
    }
    BE::Ref<BE::IVideoStream> video(media->GetStream(BE::kMediaType_Video));
    return video && !video->IsStill();
}

void ShowMessage(const char* text, const char* title, int icon) {
    auto* localizer = qelcore::config::Localizer::Get();
    Tuvex::MessageBoxW(localizer->Localize(text), localizer->Localize(title), Tuvex::MBFlag::Type(1),
                       Tuvex::MBIcon::Type(icon), Tuvex::MBResult::Type(0), {}, {}, {});
}

bool AskYesNo(const char* text, const char* title) {
    auto* localizer = qelcore::config::Localizer::Get();
    return Tuvex::MessageBoxW(localizer->Localize(text), localizer->Localize(title), Tuvex::MBFlag::Type(16),
                              Tuvex::MBResult::Type(64)) == Tuvex::MBResult::Type(32);
}

}  // namespace WF::detail
