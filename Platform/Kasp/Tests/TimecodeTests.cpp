// The timecode formatter and parser.
#include <gtest/gtest.h>

#include "Kasp/Timecode.h"

namespace {

using Kasp::Timecode;
using qelmediatypes::FrameRate;
using qelmediatypes::TickTime;
using qelmediatypes::TimeDisplay;
namespace mt = qelmediatypes;

// Narrows unit by unit, which is enough for the ASCII texts used here.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Formats one time through a fresh Timecode, with the default style unless one is given.
std::string Show(TimeDisplay f, FrameRate r, TickTime t, Timecode::Style style = {}) {
    Timecode tc(f, r);
    tc.SetStyle(style);
    tc.SetTime(t);
    return Narrow(tc.GetString());
}

TickTime Frames(std::int64_t n, FrameRate r) { return TickTime::FromFrames(n, r); }

// Formats a time, parses the text in a second object and compares, which holds GetString and
// ParseTimecode to the same rules.
TEST(TimecodeTest, EveryFormatRoundTripsAtEveryRate) {
    const std::pair<const char*, FrameRate> videoRates[] = {
        {"23.976", mt::kFrameRate_Video23976}, {"24", mt::kFrameRate_Video24},   {"25", mt::kFrameRate_Video25},
        {"29.97", mt::kFrameRate_VideoNTSC},   {"30", mt::kFrameRate_Video30},   {"50", mt::kFrameRate_Video50},
        {"59.94", mt::kFrameRate_Video5994},   {"60", mt::kFrameRate_Video60}};
    struct Setup { TimeDisplay format; const char* rateName; FrameRate rate; };
    std::vector<Setup> setups;
    // The drop format is used at rates without drop counting too, to cover its plain path.
    for (TimeDisplay f : {mt::kTimeDisplay_2997DropTimecode, mt::kTimeDisplay_Frames, mt::kTimeDisplay_FeetFrames16mm,
                          mt::kTimeDisplay_FeetFrames35mm})
        for (const auto& [name, rate] : videoRates) setups.push_back({f, name, rate});
    setups.push_back({mt::kTimeDisplay_AudioSamples, "48k", mt::kFrameRate_Audio48000});
    setups.push_back({mt::kTimeDisplay_AudioMilliseconds, "48k", mt::kFrameRate_Audio48000});

    for (const Setup& s : setups) {
        // The unit a format counts: a frame, a sample, or a millisecond.
        const TickTime unit = s.format == mt::kTimeDisplay_AudioMilliseconds ? TickTime::FromMilliseconds(1)
                                                                             : Frames(1, s.rate);
        // The label 00:01:00;02 read in that rate's timecode (one minute and two frames).
        const TickTime oneMinuteTwo =
            Kasp::ParseTimecode(u"00:01:00;02", mt::kTimeDisplay_2997DropTimecode, s.rate);
        // Stops here if the label can't be read, since the loop below would otherwise test an
        // invalid time.
        ASSERT_NE(oneMinuteTwo, mt::kTime_Invalid) << s.rateName;
        // Rounded down to a whole unit, because an hour at 29.97 is not a whole number of frames
        // and the text couldn't carry the rest.
        const TickTime hour = TickTime(mt::kTicksPerSecond * 3600 / unit.GetTicks() * unit.GetTicks());
        for (TickTime t : {mt::kTime_Zero, unit, oneMinuteTwo, hour}) {
            Timecode out(s.format, s.rate);
            out.SetTime(t);
            const std::u16string text = out.GetString();
            // The second object gets nothing from the first but the text.
            Timecode in(s.format, s.rate);
            EXPECT_TRUE(in.SetTime(text)) << s.format << " @" << s.rateName << " " << Narrow(text);
            // At 48000 the label means one minute and two samples, which is no whole millisecond.
            // The ticks can't come back, so the texts are compared.
            if (s.format == mt::kTimeDisplay_AudioMilliseconds && t == oneMinuteTwo) {
                EXPECT_EQ(in.GetString(), text);  // between milliseconds: the text survives
            } else {
                EXPECT_EQ(in.GetTime(), t) << s.format << " @" << s.rateName << " " << Narrow(text);
            }
        }
    }
}

// Fixed texts catch an error made alike in formatting and parsing, which the round trip would
// miss.
TEST(TimecodeTest, StringsOfEachFormat) {
    struct Case { TimeDisplay f; FrameRate r; TickTime t; const char* text; };
    // The drop rows can be worked by hand: 3600 frames at 59.94 gain 4 skipped numbers, and 3604
    // is 60 seconds and 4 frames. At 25, 1502 frames are 60 * 25 + 2 with nothing skipped.
    const Case cases[] = {
        {mt::kTimeDisplay_2997DropTimecode, mt::kFrameRate_VideoNTSC, Frames(1800, mt::kFrameRate_VideoNTSC), "00:01:00;02"},
        {mt::kTimeDisplay_2997DropTimecode, mt::kFrameRate_VideoNTSC, Frames(17982, mt::kFrameRate_VideoNTSC), "00:10:00;00"},
        {mt::kTimeDisplay_2997DropTimecode, mt::kFrameRate_Video5994, Frames(3600, mt::kFrameRate_Video5994), "00:01:00;04"},
        {mt::kTimeDisplay_2997NonDropTimecode, mt::kFrameRate_VideoNTSC, Frames(1800, mt::kFrameRate_VideoNTSC), "00:01:00:00"},
        {mt::kTimeDisplay_2997DropTimecode, mt::kFrameRate_Video25, Frames(1502, mt::kFrameRate_Video25), "00:01:00:02"},
        {mt::kTimeDisplay_2997DropTimecode, mt::kFrameRate_Video23976, Frames(24, mt::kFrameRate_Video23976), "00:00:01:00"},
        {mt::kTimeDisplay_Frames, mt::kFrameRate_Video30, Frames(1234, mt::kFrameRate_Video30), "1234"},
        {mt::kTimeDisplay_FeetFrames16mm, mt::kFrameRate_Video24, Frames(41, mt::kFrameRate_Video24), "0001+01"},
        {mt::kTimeDisplay_FeetFrames35mm, mt::kFrameRate_Video24, Frames(41, mt::kFrameRate_Video24), "0002+09"},
        {mt::kTimeDisplay_AudioSamples, mt::kFrameRate_Audio48000, TickTime::FromSeconds(61) + Frames(7, mt::kFrameRate_Audio48000), "00:01:01:00007"},
        {mt::kTimeDisplay_AudioMilliseconds, mt::kFrameRate_Audio48000, TickTime::FromMilliseconds(3723004), "01:02:03.004"},
        {mt::kTimeDisplay_30Timecode, mt::kFrameRate_Video30, -Frames(31, mt::kFrameRate_Video30), "-00:00:01:01"},
        {mt::kTimeDisplay_30Timecode, mt::kFrameRate_Video30, mt::kTime_Invalid, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(c.f, c.r, c.t), c.text) << c.text;
}

// The style fields not named in the braces keep their defaults.
TEST(TimecodeTest, StyleBytes) {
    const TickTime twoSeconds = TickTime::FromSeconds(2);
    const auto f = mt::kTimeDisplay_30Timecode;
    const auto r = mt::kFrameRate_Video30;
    EXPECT_EQ(Show(f, r, twoSeconds, {.showHours = 0}), "00:02:00");
    // Hidden hours come back once they are not zero.
    EXPECT_EQ(Show(f, r, TickTime::FromSeconds(3600), {.showHours = 0}), "01:00:00:00");
    // Compacting shortens the first field alone; minutes keep two digits.
    EXPECT_EQ(Show(f, r, twoSeconds, {.showHours = 1, .compactFirstField = 1}), "0:00:02:00");
    // Two seconds are 60 frames, and the end style shows the one before, 59.
    EXPECT_EQ(Show(f, r, twoSeconds, {.showHours = 1, .endTime = 1}), "00:00:01:29");
    // Zero must not turn into a negative label in the end style.
    EXPECT_EQ(Show(f, r, mt::kTime_Zero, {.showHours = 1, .endTime = 1}), "00:00:00:00");
}

TEST(TimecodeTest, BadTextIsInvalid) {
    // The cases cover blank and sign-only text, double signs, fields out of range, empty fields, a
    // fifth field, more than nine digits in a field, foreign characters, and a text of 33
    // characters, one over the limit.
    for (const char16_t* text : {u"", u" ", u"+", u"-", u"+-1", u"--1", u"99:99:99:99", u"abc", u"00:00:0a:00",
                                 u"1:2:3:4:5", u"999999999999999", u"::", u"00:00:00:30", u"1::2", u"00:60:00:00",
                                 u"123456789012345678901234567890123", u"0x10", u"1e5"}) {
        Timecode tc(mt::kTimeDisplay_30Timecode, mt::kFrameRate_Video30);
        EXPECT_FALSE(tc.SetTime(std::u16string(text))) << Narrow(text);
        // A failed parse must also leave the stored time invalid.
        EXPECT_EQ(tc.GetTime(), mt::kTime_Invalid) << Narrow(text);
    }
    // Limits that belong to one format: frames take no plus and at most 15 digits, feet need one
    // or two digits after the plus and fewer frames than a foot holds, and a sub-second field must
    // stay below a full second.
    const struct { TimeDisplay f; const char16_t* text; } others[] = {
        {mt::kTimeDisplay_Frames, u"12+3"},        {mt::kTimeDisplay_Frames, u"9999999999999999"},
        {mt::kTimeDisplay_FeetFrames35mm, u"1+16"}, {mt::kTimeDisplay_FeetFrames16mm, u"1+"},
        {mt::kTimeDisplay_FeetFrames16mm, u"+1+1+1"}, {mt::kTimeDisplay_AudioSamples, u"00:00:00:48000"},
        {mt::kTimeDisplay_AudioMilliseconds, u"00:00:00.1000"}, {mt::kTimeDisplay_Invalid, u"1"}};
    for (const auto& o : others) {
        // The audio formats get a sample rate, so that 48000 is exactly one sample too many.
        const bool audio = o.f == mt::kTimeDisplay_AudioSamples || o.f == mt::kTimeDisplay_AudioMilliseconds;
        EXPECT_EQ(Kasp::ParseTimecode(o.text, o.f, audio ? mt::kFrameRate_Audio48000 : mt::kFrameRate_Video24),
                  mt::kTime_Invalid)
            << Narrow(o.text);
    }
}

// Covers the forms a user may type, then increments that build on one another.
TEST(TimecodeTest, SignsShortFormsAndIncrements) {
    const auto r = mt::kFrameRate_Video30;
    const auto f = mt::kTimeDisplay_30Timecode;
    EXPECT_EQ(Kasp::ParseTimecode(u"+00:00:01:00", f, r), TickTime::FromSeconds(1));
    EXPECT_EQ(Kasp::ParseTimecode(u"-00:00:01:00", f, r), -TickTime::FromSeconds(1));
    // Fields are filled from the right, so two of them mean seconds and frames.
    EXPECT_EQ(Kasp::ParseTimecode(u"1:00", f, r), TickTime::FromSeconds(1));   // seconds and frames
    EXPECT_EQ(Kasp::ParseTimecode(u"10000", f, r), TickTime::FromSeconds(60));  // digit pairs from the right
    EXPECT_EQ(Kasp::ParseTimecode(u" 5 ", f, r), Frames(5, r));
    // A label that drop-frame skips reads as the next one.
    EXPECT_EQ(Kasp::ParseTimecode(u"00:01:00;00", mt::kTimeDisplay_2997DropTimecode, mt::kFrameRate_VideoNTSC),
              Frames(1800, mt::kFrameRate_VideoNTSC));

    Timecode tc(f, r);
    tc.SetTime(Frames(10, r) + TickTime(5));  // between frames: increments land on frame starts
    // 10 frames and 5 ticks plus 30 frames and 2 frames make 42 frames and 5 ticks; flooring drops
    // the 5.
    tc.IncrementHMSF(0, 0, 1, 2);
    EXPECT_EQ(tc.GetTime(), Frames(42, r));
    tc.SetFormat(mt::kTimeDisplay_FeetFrames16mm, r);
    // Changing the format kept frame 42. One 16mm foot adds 40 and the frames take 2 away, which
    // gives 80.
    tc.IncrementFeetFrames(1, -2);
    EXPECT_EQ(tc.GetTime(), Frames(80, r));
    tc.SetTime(mt::kTime_Max);
    tc.IncrementHMSF(1, 0, 0, 0);  // saturates, no overflow
    // A sum that wrapped around would be negative, so this check is enough to notice it.
    EXPECT_GE(tc.GetTime(), mt::kTime_Zero);
}

}  // namespace
