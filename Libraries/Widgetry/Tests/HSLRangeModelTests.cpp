// The colour-range control's values, colour operations and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "ControlFixture.h"
#include "Kasp/ColorSpace.h"
#include "Widgetry/HSLRangeDefinitionControl.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using namespace Tuvex;
using Colour = Kasp::ParamColor<unsigned char>;
using qelcore::testing::MessageCatcher;

// Absolute, on values that run from 0 to 100. It leaves room for the float rounding of the colour
// conversion, which exact comparison would not.
constexpr float kTolerance = 1e-4f;

// Selects the create function in Make and the formula in ValueOf, so both must handle a new kind.
enum class Kind { Hue, Saturation, Luma };

// A test calls Make, works on the control, then reads the result twice: from the getters through
// ExpectRange, and from the messages held by the catcher. The catcher is null until Make has run.
class HSLRangeModel : public WidgetryTest::ControlFixture {
protected:
    // May be called again within one test if the control was destroyed in between, as the tables
    // do. The default id of 7 is the one the message checks expect.
    void Make(Kind kind, unsigned int id = 7) {
        const Rect bounds(10, 10, 300, 48);
        if (kind == Kind::Hue) control.CreateHueRangeDefinitionControl(&window, bounds, id);
        if (kind == Kind::Saturation) control.CreateSaturationRangeDefinitionControl(&window, bounds, id);
        if (kind == Kind::Luma) control.CreateLumaRangeDefinitionControl(&window, bounds, id);
        control.Show();
        // Made after the create call, because the control has no station to listen to before it. A
        // new catcher for every Make also starts the count again for each table case.
        catcher = std::make_unique<MessageCatcher>(control.GetStationID());
        // Uses up the repaint asked for by creating and showing, so that a later RepaintRequested
        // answers for the test's own calls.
        Settle();
    }
    // The arguments run in the order of SetValue: start threshold, start softness, end threshold,
    // end softness.
    void ExpectRange(float st, float ss, float et, float es) {
        EXPECT_NEAR(control.GetStartThreshold(), st, kTolerance);
        EXPECT_NEAR(control.GetStartSoftness(), ss, kTolerance);
        EXPECT_NEAR(control.GetEndThreshold(), et, kTolerance);
        EXPECT_NEAR(control.GetEndSoftness(), es, kTolerance);
    }

    HSLRangeDefinitionControl control{&window};
    // Declared after the control, so it is destroyed first.
    std::unique_ptr<MessageCatcher> catcher;
};

TEST_F(HSLRangeModel, DefaultsAndSetters) {
    Make(Kind::Hue);
    EXPECT_EQ(control.GetMinValue(), 0.0f);
    EXPECT_EQ(control.GetMaxValue(), 100.0f);
    ExpectRange(0, 0, 100, 0);

    control.SetStartThreshold(150, true);  // clamped, repainted
    EXPECT_EQ(control.GetStartThreshold(), 100.0f);
    EXPECT_TRUE(RepaintRequested());
    Settle();
    control.SetStartSoftness(-5, false);  // clamped, no repaint asked
    EXPECT_EQ(control.GetStartSoftness(), 0.0f);
    EXPECT_FALSE(RepaintRequested());
    // The unrestricted setter keeps 150 although the maximum is 100, and it asks for a repaint
    // without a flag.
    control.UnrestrictedSetStartThreshold(150);
    EXPECT_EQ(control.GetStartThreshold(), 150.0f);
    EXPECT_TRUE(RepaintRequested());

    control.SetValue(10, 2, 90, 3);
    Settle();
    control.SetValue(10, 2, 90, 3);  // the stored values: nothing to do
    EXPECT_FALSE(RepaintRequested());
    // The five-value form takes the hue offset first. A new control already has 0.5, so nothing
    // differs and no repaint follows.
    control.SetValue(0.5f, 10, 2, 90, 3);
    EXPECT_FALSE(RepaintRequested());
    control.SetValue(0.25f, 10, 2, 90, 3);  // only the hue offset differs
    EXPECT_TRUE(RepaintRequested());
    Settle();
    // The four values equal the stored ones, yet this call repaints, unlike SetValue above and the
    // single unrestricted setter below.
    control.UnrestrictedSetValue(10, 2, 90, 3);  // always repaints
    EXPECT_TRUE(RepaintRequested());
    Settle();
    control.UnrestrictedSetEndThreshold(90);  // unchanged: no repaint
    EXPECT_FALSE(RepaintRequested());

    // The new scale of 20 to 50 leaves 10 and 90 outside it. Changing the limits does not clamp
    // what is stored.
    control.SetMinValue(20);
    control.SetMaxValue(50);  // the stored range is left alone
    ExpectRange(10, 2, 90, 3);
    EXPECT_EQ(catcher->Count(), 0u);  // setters send nothing
}

// The colour's value on a 0..100 scale, by the platform's colour arithmetic.
float ValueOf(Kind kind, Colour c, float hueOffset) {
    float y = 0, pb = 0, pr = 0;
    // The channels go in as fractions of 255, so a full channel is 1.
    Kasp::ColorRGBToYPbPr(c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f, y, pb, pr);
    if (kind == Kind::Luma) return 100 * y;
    // The length of the chroma vector over that of (0.5, 0.5), the longest one if both parts stay
    // within 0.5. For example pb 0.3 and pr 0.4 give 0.5 / 0.7071, about 70.7.
    if (kind == Kind::Saturation) return 100 * std::sqrt(pb * pb + pr * pr) / std::sqrt(0.5f);
    float f = Kasp::ColorPbPrToHue(pb, pr) + hueOffset;
    // Keeps the fractional part, so the hue wraps round: a sum of 1.2 gives 20 and a sum of -0.25
    // gives 75.
    return 100 * (f - std::floor(f));
}

// One colour operation from a starting range: the range after it and the
// message it sent. With relative set, every threshold and the payload are
// offsets from the colour's value v.
struct ColourCase {
    const char* what;
    Kind kind;
    Colour colour;
    bool relative;
    float st, et;  // before (softnesses 0)
    enum Op { Add, Remove } op;
    float expectSt, expectEt;
    // None also means that the catcher must stay empty; the payload is not read then.
    enum Sent { None, Start, End } sent;
    float payload;
};

// Adding moves the nearer hue end onto the colour. With the start at v + 10 and the end at v - 10
// the colour lies in the gap, 10 from both, and the start moves. Removing settles a hue tie the
// other way, by moving the end. For saturation the midpoint decides: in v - 5 to v + 20 it is v +
// 7.5, so the colour is below it and the start moves.
TEST_F(HSLRangeModel, AddAndRemoveTable) {
    const Colour black{0, 0, 0}, white{255, 255, 255}, grey{128, 128, 128}, orange{230, 140, 20};
    const ColourCase cases[] = {
        {"inside the range: nothing", Kind::Luma, grey, false, 0, 100, ColourCase::Add, 0, 100, ColourCase::None, 0},
        {"black below a luma range", Kind::Luma, black, false, 20, 80, ColourCase::Add, 0, 80, ColourCase::Start, 0},
        {"white above a luma range", Kind::Luma, white, false, 20, 80, ColourCase::Add, 20, 100, ColourCase::End, 100},
        {"hue tie on add moves the start", Kind::Hue, orange, true, 10, -10, ColourCase::Add, 0, -10,
         ColourCase::Start, 0},
        {"hue nearer the end on add moves the end", Kind::Hue, orange, true, 15, -10, ColourCase::Add, 15, 0,
         ColourCase::End, 0},
        {"hue tie on remove moves the end", Kind::Hue, orange, true, -10, 10, ColourCase::Remove, -10, 0,
         ColourCase::End, 0},
        {"hue remove nearer the start", Kind::Hue, orange, true, -5, 10, ColourCase::Remove, 0, 10,
         ColourCase::Start, 0},
        {"saturation removal at the middle moves the end", Kind::Saturation, orange, true, -10, 10,
         ColourCase::Remove, -10, 0, ColourCase::End, 0},
        {"saturation removal below the middle moves the start", Kind::Saturation, orange, true, -5, 20,
         ColourCase::Remove, 0, 20, ColourCase::Start, 0},
        {"removing outside the range: nothing", Kind::Luma, black, false, 20, 80, ColourCase::Remove, 20, 80,
         ColourCase::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.kind);
        // Zero leaves the absolute rows as they are written. The 0.5 has to match the hue offset
        // of a new control, or the expected hues would be shifted.
        const float v = c.relative ? ValueOf(c.kind, c.colour, 0.5f) : 0.0f;
        // The unrestricted setter stores the starting range exactly, even if v plus an offset
        // leaves the scale. It sends no message, which the count below relies on.
        control.UnrestrictedSetValue(c.st + v, 0, c.et + v, 0);
        Colour colour = c.colour;
        if (c.op == ColourCase::Add) control.AddColorToRange(colour);
        if (c.op == ColourCase::Remove) control.RemoveColorFromRange(colour);
        ExpectRange(c.expectSt + v, 0, c.expectEt + v, 0);
        // An assertion that stops the test, so the message is not read when the count is wrong.
        ASSERT_EQ(catcher->Count(), c.sent == ColourCase::None ? 0u : 1u);
        if (c.sent == ColourCase::Start) {
            const auto* m = catcher->Last<HSLRangeDefinitionControlStartThresholdChangedQuickMessage>();
            ASSERT_NE(m, nullptr);
            EXPECT_NEAR(m->value, c.payload + v, kTolerance);
            EXPECT_EQ(m->id, 7u);
        }
        if (c.sent == ColourCase::End) {
            const auto* m = catcher->Last<HSLRangeDefinitionControlEndThresholdChangedQuickMessage>();
            ASSERT_NE(m, nullptr);
            EXPECT_NEAR(m->value, c.payload + v, kTolerance);
        }
        // Without this the next Make would create over a living control, which raises a contract
        // report.
        control.Destroy();
    }
}

// The range reaches 0.75 to either side of the colour, with both softnesses 3. White has luma 100,
// so its end of 100.75 is clamped to 100. A hue at 0.5 gives -0.25, which wraps to 99.75, and
// 1.25, so the start ends up above the end.
TEST_F(HSLRangeModel, CentreTable) {
    const Colour white{255, 255, 255}, orange{230, 140, 20};
    // The offset that puts orange's hue fraction at 0.005, near the seam.
    const float seamOffset = 0.5f + (0.005f - ValueOf(Kind::Hue, orange, 0.5f) / 100);
    struct Case {
        const char* what;
        Kind kind;
        Colour colour;
        float hueOffset, start, end;
    } cases[] = {
        {"white on luma", Kind::Luma, white, 0.5f, 99.25f, 100},
        {"a hue across the seam: start above end", Kind::Hue, orange, seamOffset, 99.75f, 1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.kind);
        control.UnrestrictedSetHueOffset(c.hueOffset);
        Colour colour = c.colour;
        control.CenterColorRange(colour);
        ExpectRange(c.start, 3, c.end, 3);
        // One message carries all four values; there are no separate threshold messages.
        ASSERT_EQ(catcher->Count(), 1u);
        const auto* m = catcher->Last<HSLRangeDefinitionControlAllChangedQuickMessage>();
        ASSERT_NE(m, nullptr);
        EXPECT_NEAR(m->startSoftness, 3, kTolerance);
        EXPECT_NEAR(m->startThreshold, c.start, kTolerance);
        EXPECT_NEAR(m->endThreshold, c.end, kTolerance);
        EXPECT_NEAR(m->endSoftness, 3, kTolerance);
        EXPECT_EQ(m->id, 7u);
        control.Destroy();
    }
}

// The scale is 20 to 120. Black maps to 20, below the start of 50, so the start moves there. White
// maps to 120, where 0.75 to either side gives 119.25 and a top clamped to 120.
TEST_F(HSLRangeModel, ScaleNotStartingAtZeroMapsFromTheMinimum) {
    Make(Kind::Luma);
    control.SetMinValue(20);
    control.SetMaxValue(120);
    control.SetValue(50, 0, 60, 0);
    Colour black{0, 0, 0};
    control.AddColorToRange(black);  // luma 0: the minimum
    EXPECT_NEAR(control.GetStartThreshold(), 20, kTolerance);
    Colour white{255, 255, 255};
    control.CenterColorRange(white);  // luma 1: the maximum
    ExpectRange(119.25f, 3, 120, 3);
}

TEST_F(HSLRangeModel, UncreatedControlReportsAndAnswersDefaults) {
    // Set up before the first call, so that it sees every report the bare control causes.
    qelcore::testing::ContractRecorder recorder;
    HSLRangeDefinitionControl bare(&window);
    EXPECT_EQ(bare.GetEndThreshold(), 100.0f);
    bare.SetStartThreshold(5, true);
    Colour c{1, 2, 3};
    bare.AddColorToRange(c);
    EXPECT_TRUE(bare.GetStationID().str().empty());
    // One report for each of the four calls: the getter, the setter, the colour operation and the
    // station query. The constructor adds none.
    ASSERT_EQ(recorder.Count(), 4u);
    EXPECT_EQ(recorder.Reports()[0].condition, "mImpl.get() != NULL");
    EXPECT_EQ(recorder.Errors().size(), 4u);

    // A second Create replaces the control after a report.
    bare.CreateLumaRangeDefinitionControl(&window, Rect(0, 0, 100, 30), 1);
    const auto first = bare.GetStationID();
    bare.CreateLumaRangeDefinitionControl(&window, Rect(0, 0, 100, 30), 2);
    EXPECT_EQ(recorder.Reports().back().condition, "mImpl.get() == NULL");
    EXPECT_NE(bare.GetStationID(), first);
    // The fixture's own control is never created here, so the one child is the second creation;
    // the first has left the window.
    EXPECT_EQ(window.GetChildren().size(), 1u);
}

TEST_F(HSLRangeModel, HostileValuesNeitherCrashNorPoison) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Make(Kind::Hue);
    control.SetValue(nan, inf, -inf, nan);
    ExpectRange(0, 100, 0, 0);  // NaN clamps to the bottom of the scale, infinities to its ends
    control.UnrestrictedSetValue(nan, inf, nan, -inf, 1e30f);
    control.UnrestrictedSetHueOffset(1.7f);
    Colour c{10, 200, 30};
    control.AddColorToRange(c);
    control.RemoveColorFromRange(c);
    control.CenterColorRange(c);
    // CenterColorRange derives the range from the colour, so the NaN start stored above is
    // replaced by a finite one.
    EXPECT_TRUE(std::isfinite(control.GetStartThreshold()));
    control.SetMinValue(80);
    control.SetMaxValue(10);  // minimum above maximum
    // With the limits reversed no particular result is expected; these calls and the picture just
    // have to complete.
    control.SetStartThreshold(50, true);
    control.CenterColorRange(c);
    Snapshot();
}

}  // namespace
