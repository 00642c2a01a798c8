#pragma once
// Music scores: whether a score item's generated assets still wait for
// relinking, the score behind a project item, and the messages that a
// score's assets are missing.
#include "BE/ITrackItem.h"
#include "BE/IMasterClip.h"
#include "qelcore/utility/PlatformString.h"

namespace Dravo {

namespace SoundScoreUtils {
// True while the score's assets wait; ok is false when the item's assets
// could not be asked (no score, no master clip).
bool IsScoreAssetsRelinkPending(const BE::Ref<BE::ITrackItem>& item, bool& ok);
// The score's master clip when the project item holds a score whose assets
// are at hand; empty otherwise.
BE::Ref<BE::IMasterClip> GetMasterClipForScore(const BE::Ref<BE::IProjectItem>& projectItem);
// The platform's message boxes that a dropped score cannot be placed: its
// assets are missing, or (with the file's name) not all downloaded yet.
// Shown as notices (Dravo/Notices.h).
void AssetMissingForScore();
void OnlineAssetsMissingForScoreMessage(const qelcore::utility::PlatformString& fileName);
}  // namespace SoundScoreUtils

namespace Testing {
void SetScoreAssetsRelinkPending(const BE::Ref<BE::IMasterClip>& clip, bool pending);
// A score whose generated assets are gone (not downloaded completely).
void SetScoreAssetsMissing(const BE::Ref<BE::IMasterClip>& clip, bool missing);
}  // namespace Testing

}  // namespace Dravo
