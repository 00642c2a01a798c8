#pragma once
// The narration panel: Record counts down 3, 2, 1 and starts recording
// from the machine's default capture device (through the window backend)
// at the playhead; the same button, reading Stop, ends it (or calls off the
// countdown); the sound is saved as a new WAV in
// the project's folder (NarrationWav) and placed on the narration track
// where the recording started, as one undo step. Play reviews the movie
// from there (and stops it again). Without a capture device the panel says
// so and nothing is recorded.
#include <memory>
#include <string>
#include <vector>

#include "BE/ISequence.h"
#include "CoachMarks/GuidedMarks.h"
#include "NarrationBay/NarrationWav.h"
#include "Tuvex/SoundInput.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/geom/Geom.h"
#include "qelmediatypes/TickTime.h"

namespace NarrationBay {

class NarrationView : public Tuvex::WindowImpl {
public:
    NarrationView();
    ~NarrationView() override;
    NarrationView(const NarrationView&) = delete;
    NarrationView& operator=(const NarrationView&) = delete;

    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();

    bool IsCountingDown() const { return mCountdown > 0; }
    bool IsRecording() const { return static_cast<bool>(mFile); }
    const Tuvex::Static& GetStatus() const { return mStatus; }
    // The last narration placed (empty before one is).
    const BE::Ref<BE::IMasterClip>& GetNarration() const { return mNarration; }
    // Writes what the device captured since the last call (the timer calls
    // it while recording); a recording that reaches its longest length ends.
    void TakeCapturedSound();

    bool ObeyCommand(const Tuvex::Command& command) override;

    GE::GuidedMarks& GetGuidedMarks() { return mGuidedMarks; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;
    void DidShow() override;
    void DidHide() override;
    void OnClose() override;
    void DestroySelf() override;
    bool TimerNotifySelf(int timerID) override;

private:
    void Layout();
    void StartCountdown();
    void CountDown();
    void StartRecording();
    void StopRecording();
    // Writes what arrived; true when the recording must end (the file is
    // full or cannot be written).
    bool Drain();
    void Review();
    void Say(const std::string& text);

    Tuvex::Static mHeading;
    Tuvex::TextButton mRecord;
    Tuvex::TextButton mPlay;
    Tuvex::Static mStatus;
    std::unique_ptr<Tuvex::SoundInput> mInput;
    std::unique_ptr<NarrationWav> mFile;
    std::vector<float> mChunk;
    BE::Ref<BE::ISequence> mSequence;
    qelmediatypes::TickTime mStart;
    int mCountdown = 0;
    BE::Ref<BE::IMasterClip> mNarration;
    GE::GuidedMarks mGuidedMarks;
};

}  // namespace NarrationBay
