/*
 * Keeps a player's readiness as a plain flag and counts the requests to prepare. A new player
 * copies its first readiness from a process-wide setting, so changing that setting leaves existing
 * players as they are. The Testing functions reach the concrete class through a cast.
 */
#include "Varn/IPlayer.h"

namespace Varn {

namespace {
class MediaPlayer final : public qelcore::classref::UnknownImpl<IPlayer> {
public:
    explicit MediaPlayer(bool ready) : mReady(ready) {}
    bool IsReadyForPlayback() const override { return mReady; }
    void PrepareForPlayback() override {
        // Counts each request, even when the player is already ready. A player made unready and
        // prepared once reports ready and a count of 1.
        ++mPrepareCount;
        mReady = true;
    }

    void SetReady(bool ready) { mReady = ready; }
    int GetPrepareCount() const { return mPrepareCount; }

private:
    bool mReady;
    int mPrepareCount = 0;
};

// Returned by reference so that SetNewPlayersReady can write it. The value outlives a test, so one
// that sets it to false must set it back.
bool& NewPlayersReady() {
    static bool ready = true;
    return ready;
}

// Null for another implementation of IPlayer, and a null pointer casts to null too, so callers
// check the result.
MediaPlayer* Ours(const IPlayerRef& player) { return dynamic_cast<MediaPlayer*>(player.get()); }
}  // namespace

const qelcore::utility::Guid& IPlayer::GetIID() {
    static const qelcore::utility::Guid id("{3F9C2B71-54E8-4A0D-B6C3-81D27E4F9A05}");
    return id;
}

IPlayerRef CreatePlayer() { return IPlayerRef(qelcore::classref::MakeRef<MediaPlayer>(NewPlayersReady()).get()); }

namespace Testing {
void SetNewPlayersReady(bool ready) { NewPlayersReady() = ready; }

bool SetReadyForPlayback(const IPlayerRef& player, bool ready) {
    auto* p = Ours(player);
    if (p) p->SetReady(ready);
    return p != nullptr;
}

int GetPrepareCount(const IPlayerRef& player) {
    auto* p = Ours(player);
    return p ? p->GetPrepareCount() : 0;
}
}  // namespace Testing

}  // namespace Varn
