// The SDL sound stream, on SDL's silent driver (it plays at the device's
// pace without a card).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "SoundInput.h"
#include "SoundOutput.h"

// One second of stereo is 48000 frames but 96000 floats: Queue and QueuedFrames count frames,
// while the vector holds a value for each channel.
TEST(SoundOutputTest, QueuesPlaysAwayAndClears) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto out = TuvexSDL::OpenSoundOutput(48000, 2);
    // ASSERT stops the test here, since the lines below dereference out.
    ASSERT_TRUE(out) << SDL_GetError();
    const std::vector<float> tone(48000 * 2, 0.25f);
    out->Queue(tone.data(), 48000);
    // An upper bound, not an equality, because the device may already have taken part of the tone.
    EXPECT_LE(out->QueuedFrames(), 48000);
    EXPECT_GT(out->QueuedFrames(), 0);
    // The device takes what is queued as it plays.
    const auto before = out->QueuedFrames();
    // Polls for up to 200 waits of 10 ms, about two seconds, and leaves at the first change, so a
    // slow machine passes without a fixed sleep.
    for (int i = 0; i < 200 && out->QueuedFrames() == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LT(out->QueuedFrames(), before);
    out->Clear();
    EXPECT_EQ(out->QueuedFrames(), 0);
    out.reset();
    // SDL counts the users of a subsystem, so zero here means the stream gave back its own hold on
    // audio when it was destroyed.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(SoundOutputTest, ShapesNoDeviceTakesAreRefused) {
    EXPECT_FALSE(TuvexSDL::OpenSoundOutput(0, 2));
    EXPECT_FALSE(TuvexSDL::OpenSoundOutput(48000, 0));
    EXPECT_FALSE(TuvexSDL::OpenSoundOutput(48000, 9));
}

TEST(SoundInputTest, TheSilentDriverCapturesAtItsPaceAndClosesItsSubsystem) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto in = TuvexSDL::OpenSoundInput(48000, 1);
    ASSERT_TRUE(in) << SDL_GetError();
    std::vector<float> samples(48000);
    std::int64_t taken = 0;
    // Take may give 0 while nothing has been captured yet, so this retries for up to about three
    // seconds. With one channel, the buffer's size in floats is also its size in frames.
    for (int i = 0; i < 300 && taken == 0; ++i) {
        taken += in->Take(samples.data(), static_cast<std::int64_t>(samples.size()));
        if (taken == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(taken, 0);
    EXPECT_LE(taken, 48000);
    // Room for no frames takes none, even if more sound has arrived since.
    EXPECT_EQ(in->Take(samples.data(), 0), 0);
    in.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(TuvexSDL::OpenSoundInput(48000, 0));
    EXPECT_FALSE(TuvexSDL::OpenSoundInput(0, 1));
}
