#pragma once
// The short movie every item of the panels and pop-ups is tried on, made in
// the editor from the demo's own footage: Harbour taken out (with its sound,
// the room closed), so that the edit at 7 s joins footage five seconds apart
// (Dunes shows the footage's 4-7 s, Market its 12-15 s), and a photo of the
// footage's first frame placed after Market. It is exported as the Share
// page exports a movie's work area (an MP4 of 320 x 180 at 15 frames a
// second with its sound) and read back; Restore undoes what an item did.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BE/ITrackItem.h"
#include "EditorBench/EditorBench.h"
#include "TestMain/TempFolder.h"
#include "Tuvex/Types.h"

namespace EveryItem {

inline constexpr int kWidth = 320, kHeight = 180, kFrameRate = 15, kSoundRate = 48000;
// Where the items go: the edit between Dunes and Market, and Market (the
// third clip of 'Video 1', after Beach and Dunes).
inline constexpr std::size_t kClipIndex = 2;
inline constexpr double kEdit = 7.0;
inline constexpr double kClipEnd = 10.0;
// The photo after Market.
inline constexpr double kPhotoStart = 10.0;

// A stretch of the movie, in seconds.
struct Span {
    double from = 0.0;
    double to = 0.0;
    bool Holds(double seconds) const { return seconds >= from && seconds < to; }
    friend bool operator<(const Span& a, const Span& b) { return std::pair{a.from, a.to} < std::pair{b.from, b.to}; }
};
// What the items on Market are exported over: a second either side of it.
inline constexpr Span kAroundTheClip{6.0, 11.0};

// An exported movie read back: its frames (RGB rows, kWidth x kHeight),
// frame k showing the movie at window.from + k / kFrameRate, and its sound
// (stereo, interleaved) from window.from.
struct Exported {
    Span window;
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<float> sound;
    double FrameTime(std::size_t k) const { return window.from + double(k) / kFrameRate; }
    // The frame showing the time (the last one for a time past the end).
    const std::vector<std::uint8_t>& FrameAt(double seconds) const;
};

class ShortMovie {
public:
    explicit ShortMovie(EditorBench::Bench& bench);
    ShortMovie(const ShortMovie&) = delete;
    ShortMovie& operator=(const ShortMovie&) = delete;

    // Empty when the movie was made and its plain export read back.
    const std::string& GetError() const { return mError; }
    EditorBench::Bench& GetBench() { return mBench; }

    // Market, and the photo after it.
    BE::Ref<BE::ITrackItem> Clip() const;
    BE::Ref<BE::ITrackItem> Photo() const;
    // The footage file behind the clips.
    const std::string& Footage() const { return mFootage; }
    // A clip where the Expert timeline draws it (empty when it does not).
    Tuvex::Rect OnTimeline(const BE::Ref<BE::ITrackItem>& item) const;

    // The movie as it stands, exported over the window and read back; empty
    // frames, with the reason in GetError, when the export failed.
    Exported Export(const Span& window = kAroundTheClip);
    // The movie as it was made, exported over the window (once per window).
    const Exported& Plain(const Span& window = kAroundTheClip);
    // Undoes every step taken since the movie was made.
    void Restore();

private:
    EditorBench::Bench& mBench;
    TestMain::TempFolder mFolder{"every-item"};
    std::string mError;
    std::string mFootage;
    std::string mPreset;
    std::size_t mSteps = 0;
    std::map<Span, Exported> mPlain;
};

}  // namespace EveryItem
