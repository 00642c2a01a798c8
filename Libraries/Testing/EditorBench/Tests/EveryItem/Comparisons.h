#pragma once
// How an item's export is held against the plain one: frames apart by the
// mean of their bytes' differences, sound by the loudness of its
// difference, each at the times where the item must show and elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ShortMovie.h"

namespace EveryItem {

using Frame = std::vector<std::uint8_t>;

// Frames show a change when more than kShowsInShare of their bytes differ
// by more than kChangedByte, or when they are further apart on average than
// kShowsInFrames; they are the same when at most kSameShare of their bytes
// differ so and they are closer than kSameFrames. Frames of the same
// pictures export alike, byte for byte far from a change; near one (before
// it too: the encoder's rate control looks ahead) they are coded a little
// differently, by about 1.3 on average but hardly ever by more than 8 (at
// most 0.011 % of their bytes). The default Gaussian Blur of the 180-row
// export changes 1.3 % to 1.8 % of the footage's bytes by more than 8.
inline constexpr int kChangedByte = 8;
inline constexpr double kShowsInShare = 0.005;
inline constexpr double kShowsInFrames = 4.0;
inline constexpr double kSameShare = 0.001;
inline constexpr double kSameFrames = 2.5;
// The loudness (root mean square) of the difference of two sounds over a
// tenth of a second that shows a change, and below which there is none.
inline constexpr double kShowsInSound = 0.02;
inline constexpr double kSameSound = 0.006;

// The mean of the bytes' differences, 0 to 255.
double Distance(const Frame& a, const Frame& b);
// The share of the bytes that differ by more than kChangedByte.
double ChangedShare(const Frame& a, const Frame& b);
// The mean of the bytes, 0 (black) to 255.
double Brightness(const Frame& frame);
// Each byte halfway between the two frames'.
Frame Halfway(const Frame& a, const Frame& b);
// The share of the bytes of the frame that lie between the two others'
// (within the tolerance).
double ShareBetween(const Frame& frame, const Frame& a, const Frame& b, int tolerance);
// The footage's picture at a time of the file, read as the exports read it.
Frame FootageAt(const std::string& path, double seconds);
// The loudness of the difference of the two exports' sound over the tenth of
// a second from the time.
double SoundDistance(const Exported& a, const Exported& b, double seconds);

// Where an item must change the export: its picture over one span and its
// sound over another (an empty span: nowhere).
struct Shows {
    Span picture;
    Span sound;
};
// The export differs from the plain one inside the spans and is the same
// outside them (a frame's length and a tenth of a second of sound at their
// edges left out, where a frame or the sound's coding straddles them); with
// no picture span, the same everywhere as after a change.
::testing::AssertionResult ShowsWhereItMust(const Exported& plain, const Exported& with, const Shows& where);

// Keeps a frame as a PNG in the test's output folder, to be looked at.
void KeepFrame(const Frame& frame, const std::string& name);

}  // namespace EveryItem
