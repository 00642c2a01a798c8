/*
 * Shows caution boxes for scores whose files are missing. Both messages go through one helper,
 * which localizes the text and the title and then adds the file name if there is one.
 */
#include "Dravo/ScoreAssets.h"

#include "Tuvex/MessageBox.h"
#include "qelcore/config/Localizer.h"

namespace Dravo {

namespace {

void ShowScoreBox(const char* text, const qelcore::utility::PlatformString& name) {
    auto* localizer = qelcore::config::Localizer::Get();
    auto message = localizer->Localize(text);
    // The name is added after localizing, so it is never part of the looked-up text. A blank line
    // sets it apart; an empty name adds nothing.
    if (!name.empty()) message += u"\n\n" + name;
    Tuvex::MessageBoxW(message, localizer->Localize("$$$/Dravo/SoundScore/ScoreMessageTitle=Score"),
                       Tuvex::MBFlag::kOK, Tuvex::MBIcon::kCaution, Tuvex::MBResult::kOK);
}

}  // namespace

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

}  // namespace Dravo
