/*
 * Answers questions about sound scores and remix clips from boolean properties stored on the
 * master clip, and shows the notices for missing score files. Track items and project items are
 * first resolved to their master clip, so items that share a master clip share the answer. The
 * Testing setters write the same keys that the queries read.
 */
#include "Dravo/ScoreAssets.h"

#include <utility>

#include "BE/IClip.h"
#include "BE/Preferences/IProperties.h"
#include "CTL/Remix.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Notices.h"
#include "Dravo/RichTitleMetaData.h"
#include "qelcore/config/Localizer.h"

namespace {

constexpr char kRelinkPendingKey[] = "Dravo.ScoreAssets.RelinkPending";
constexpr char kAssetsMissingKey[] = "Dravo.ScoreAssets.Missing";
constexpr char kRemixKey[] = "CTL.Remix.Item";

// False can mean that the clip offers no properties, that the key could not be read or that false
// was stored; callers cannot tell these apart.
bool Flag(const BE::Ref<BE::IMasterClip>& clip, const char* key) {
    BE::Ref<BE::IProperties> props{clip};
    if (!props) return false;
    BE::SerializeableValue value(false);
    return props->GetValue(qelcore::utility::ImmutableString(key), value) && value.GetBool();
}

// Does nothing, without reporting it, when the clip offers no properties.
void SetFlag(const BE::Ref<BE::IMasterClip>& clip, const char* key, bool on) {
    if (BE::Ref<BE::IProperties> props{clip})
        props->SetValue(qelcore::utility::ImmutableString(key), BE::SerializeableValue(on), false);
}

void ShowScoreBox(const char* text, const qelcore::utility::PlatformString& name) {
    auto* localizer = qelcore::config::Localizer::Get();
    auto message = localizer->Localize(text);
    // The name goes below the text after a blank line. An empty name adds nothing, which is how
    // AssetMissingForScore gets a plain message.
    if (!name.empty()) message += u"\n\n" + name;
    Dravo::ShowNotice(message, localizer->Localize("$$$/Dravo/SoundScore/ScoreMessageTitle=Score"));
}

}  // namespace

namespace Dravo {

// The result is false both for an item that is no score and for a score with no relink pending; ok
// separates the two, being true only for a score.
bool SoundScoreUtils::IsScoreAssetsRelinkPending(const BE::Ref<BE::ITrackItem>& item, bool& ok) {
    const auto master = Dravo::Tilecast::GetMasterClipFromTrackItem(item);
    ok = master && master->GetFlags().soundScore;
    return ok && Flag(master, kRelinkPendingKey);
}

// Gives the master clip only when it is a score whose assets are not marked missing, otherwise an
// empty reference. A pending relink does not matter here.
BE::Ref<BE::IMasterClip> SoundScoreUtils::GetMasterClipForScore(const BE::Ref<BE::IProjectItem>& projectItem) {
    auto master = projectItem ? projectItem->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    return master && master->GetFlags().soundScore && !Flag(master, kAssetsMissingKey) ? master
                                                                                       : BE::Ref<BE::IMasterClip>();
}

void SoundScoreUtils::AssetMissingForScore() {
    ShowScoreBox("$$$/Dravo/SoundScore/AssetMissing=Some files this score needs are missing. "
                 "Download the score again from the Audio panel.",
                 {});
}

void SoundScoreUtils::OnlineAssetsMissingForScoreMessage(const qelcore::utility::PlatformString& fileName) {
    ShowScoreBox("$$$/Dravo/SoundScore/OnlineAssetsMissing=This score is not downloaded completely. "
                 "Connect to the internet and drop it again:",
                 fileName);
}

void Testing::SetScoreAssetsRelinkPending(const BE::Ref<BE::IMasterClip>& clip, bool pending) {
    SetFlag(clip, kRelinkPendingKey, pending);
}

void Testing::SetScoreAssetsMissing(const BE::Ref<BE::IMasterClip>& clip, bool missing) {
    SetFlag(clip, kAssetsMissingKey, missing);
}

}  // namespace Dravo

namespace CTL::Remix {

// Clips without the flag, and null clips, count as ordinary ones.
bool IsRemixItem(const BE::Ref<BE::IMasterClip>& clip) { return clip && Flag(clip, kRemixKey); }

bool IsRemixItem(const BE::Ref<BE::ITrackItem>& item) {
    return IsRemixItem(Dravo::Tilecast::GetMasterClipFromTrackItem(item));
}

void Testing::SetRemixItem(const BE::Ref<BE::IMasterClip>& clip, bool on) { SetFlag(clip, kRemixKey, on); }

}  // namespace CTL::Remix
