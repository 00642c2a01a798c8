/*
 * Reads a title's look from its track item and writes a changed look back. Reading goes from the
 * item through its master clip to the title text in the source. Writing never alters that text in
 * place: it builds a new title master clip and has the sequence actions swap it in. Items that are
 * not titles yield empty results, which callers use as the test for a title.
 */
#include "TitlerBay/TitleLook.h"

#include "BaySupport/SelectedClip.h"
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"

namespace TitlerBay {

namespace {
// Each link may be missing, and a null at any step comes out as a null master clip.
BE::Ref<BE::IMasterClip> MasterOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clip{item};
    const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    return child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
}

// A field left out here would make a change to it alone look like no change, and the edit would be
// dropped.
bool SameLook(const Captionsmith::TitleTemplate& a, const Captionsmith::TitleTemplate& b) {
    return a.text == b.text && a.textColor == b.textColor && a.backgroundColor == b.backgroundColor &&
           a.freezeFrame == b.freezeFrame && a.font == b.font && a.bold == b.bold && a.size == b.size &&
           a.animation == b.animation;
}
}  // namespace

BE::Ref<BE::ITitleText> TitleTextOf(const BE::Ref<BE::ITrackItem>& item) {
    const auto master = MasterOf(item);
    if (!master || master->GetContentType() != BE::ContentType::kTitle) return {};
    const auto media = master->GetMedia(0);
    return BE::Ref<BE::ITitleText>{media ? media->GetSource() : BE::Ref<>()};
}

std::optional<Captionsmith::TitleTemplate> TitleLookOf(const BE::Ref<BE::ITrackItem>& item) {
    const auto text = TitleTextOf(item);
    if (!text) return std::nullopt;
    return Captionsmith::TemplateOf(*text);
}

BE::PlatformString TitleNameOf(const BE::Ref<BE::ITrackItem>& item) {
    const auto master = MasterOf(item);
    return master && !master->GetName().empty() ? master->GetName() : BE::PlatformString(u"Title");
}

// A selected clip that is not a title gives null, as no selection does.
BE::Ref<BE::ITrackItem> SelectedTitle(const BE::Ref<BE::ISequence>& sequence) {
    const auto found = BaySupport::OnlySelectedVideoClip(sequence);
    return TitleLookOf(found) ? found : BE::Ref<BE::ITrackItem>();
}

TitleLookGiven GiveTitleLook(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& title,
                             const Captionsmith::TitleTemplate& look) {
    const auto now = TitleLookOf(title);
    if (!sequence || !now) return TitleLookGiven::kRefused;
    // Stops before a replacement is built, so giving the same look twice makes no edit.
    if (SameLook(*now, look)) return TitleLookGiven::kAlready;
    // The title's name is carried over to the new master clip.
    const auto replacement =
        Captionsmith::CreateTitleMasterClip(look, TitleNameOf(title), Dravo::GetCurrentProjectSettings());
    return replacement && Dravo::SequenceActions::ReplaceTitle(sequence, title, replacement) ? TitleLookGiven::kGiven
                                                                                              : TitleLookGiven::kRefused;
}

}  // namespace TitlerBay
