// Feeds arbitrary text to the timecode parser in every format, and formats
// whatever it reads back. Built as a plain program: main runs the seeds and
// a fixed-seed set of mutations of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Kasp/Timecode.h"
#include "../Common/MutationTable.h"

// Turns the bytes into UTF-16 text and offers it to a new Timecode for each of the 60 pairs of ten
// formats and six rates. Text that is accepted gets formatted, read back by a second object, then
// stepped by both increment calls and formatted again. No values are compared, so a failure shows
// only as a crash or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace mt = qelmediatypes;
    // Bytes pair into UTF-16 units, so any unit can appear.
    std::u16string text;
    // The low byte comes first: 3A 00 gives ':', while 00 D8 gives the lone surrogate D800.
    for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    // An odd last byte becomes a unit of its own with a zero high byte, so no input byte is
    // dropped.
    if (size % 2) text.push_back(data[size - 1]);
    static const mt::TimeDisplay kFormats[] = {
        mt::kTimeDisplay_Invalid,          mt::kTimeDisplay_24Timecode,      mt::kTimeDisplay_2997DropTimecode,
        mt::kTimeDisplay_5994DropTimecode, mt::kTimeDisplay_60Timecode,      mt::kTimeDisplay_Frames,
        mt::kTimeDisplay_FeetFrames16mm,   mt::kTimeDisplay_FeetFrames35mm,  mt::kTimeDisplay_AudioSamples,
        mt::kTimeDisplay_AudioMilliseconds};
    static const mt::FrameRate kRates[] = {mt::kFrameRate_VideoNTSC, mt::kFrameRate_Video5994, mt::kFrameRate_Video25,
                                           mt::kFrameRate_Audio44100, mt::kFrameRate_Zero, mt::FrameRate(1)};
    for (mt::TimeDisplay f : kFormats)
        for (const mt::FrameRate& r : kRates) {
            Kasp::Timecode tc(f, r);
            if (tc.SetTime(text)) {
                const std::u16string shown = tc.GetString();
                Kasp::Timecode back(f, r);
                // Reading back uses a separate object, so tc still holds the value parsed from the
                // input when it is incremented. The return value is ignored: a refusal here is not
                // a failure.
                back.SetTime(shown);
                // Both increments run whatever the format, so feet and frames are also stepped on
                // a timecode format and the reverse.
                tc.IncrementHMSF(1, 1, 1, 1);
                tc.IncrementFeetFrames(-1, -1);
                (void)tc.GetString();
            }
        }
    return 0;
}

#ifndef CW_LIBFUZZER
int main(int argc, char** argv) {
    // An argument that is not a number gives 0 rounds, which runs the seeds alone.
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20000;
    const auto narrow = [](const char* s) { return std::string(s); };
    // UTF-16 little-endian seeds of typical entries.
    std::vector<std::string> seeds;
    for (const char* s : {"00:01:00;02", "+00:00:01:00", "-00:00:01:00", "-", "+", "+-1", "99:99:99:99",
                          "0001+15", "1234", "01:02:03.004", "00:00:01:47999", "999999999999999", "10000"}) {
        // A zero byte after each ASCII character makes the little-endian pair that the entry point
        // joins again: "-" becomes 2D 00.
        std::string wide;
        for (char c : narrow(s)) wide += c, wide += '\0';
        seeds.push_back(wide);
    }
    for (const std::string& s : seeds) FuzzTable::RunOne(s);
    static const char* const kTokens[] = {":\0", ";\0", "+\0", "-\0", ".\0", "9\0", "0\0", "\xFF\xFF", " \0"};
    std::mt19937 random(20261214);
    for (int i = 0; i < rounds; ++i)
        FuzzTable::RunOne(FuzzTable::MutateWithTokens(seeds[random() % seeds.size()], random, kTokens));
    std::printf("fuzz_timecode: %zu seeds and %d mutations passed\n", seeds.size(), rounds);
    return 0;
}
#endif
