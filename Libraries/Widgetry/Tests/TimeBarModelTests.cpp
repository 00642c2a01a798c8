// The time bar's model: part times and their range, the zoom, the times per
// pixel, the conversions between times and x positions, and the contracts.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "BE/Preferences/IProperties.h"
#include "TimeBarFixture.h"

namespace WidgetryTest {
namespace {

using Bar = Tuvex::TimeBarControlAppearance;

class TimeBarModel : public TimeBarFixture {};

TEST_F(TimeBarModel, SetPartTimeClampsAllButTheMarkPointsAndKeepsInvalid) {
    TestTimeBar bar;
    bar.Create();
    // The range is 10 to 20 s. The upper bound is set first, so the lower one never passes it on
    // the way.
    bar.SetTimeMax(Sec(20));
    bar.SetTimeMin(Sec(10));
    struct Case {
        TickTime given;
        TickTime clamped;  // every part but 5 to 10
    } const cases[] = {{Sec(5), Sec(10)},
                       {Sec(15), Sec(15)},
                       {Sec(25), Sec(20)},
                       {kTime_Invalid, kTime_Invalid},
                       {qelmediatypes::kTime_Max, Sec(20)},
                       {qelmediatypes::kTime_Min, Sec(10)}};
    for (const auto& c : cases)
        for (std::int32_t part = 0; part < Bar::partValue_Count; ++part) {
            // The loop also writes to the time min and time max parts. The range must not follow
            // them: the last case still expects 10, although those parts have by then been given
            // 15, 20 and an invalid time.
            bar.SetPartTime(part, c.given);
            const bool markPoint = part >= Bar::partValue_MarkIn && part <= Bar::partValue_AudioMarkOut;
            // The six mark points keep what they are given, even the largest and smallest times,
            // so code reading them cannot count on the range.
            EXPECT_EQ(bar.GetPartTime(part), markPoint ? c.given : c.clamped) << part << " " << c.given.GetTicks();
        }

    // Time min above time max: every clamped part ends at time max.
    bar.SetTimeMin(Sec(30));
    for (std::int32_t part : {Bar::partValue_Time, Bar::partValue_WorkIn, Bar::partValue_TimeMin}) {
        bar.SetPartTime(part, Sec(25));
        EXPECT_EQ(bar.GetPartTime(part), Sec(20)) << part;
    }
}

TEST_F(TimeBarModel, TimeRangeDragsTheZoomAlong) {
    struct Case {
        bool setMin;  // else SetTimeMax
        TickTime bound;
        TickTime zoomIn, zoomOut;  // afterwards
    } const cases[] = {
        {true, Sec(30), Sec(30), Sec(50)},   // above the zoom in: zoom in and bar move
        {true, Sec(60), Sec(60), Sec(60)},   // above the zoom out too
        {true, Sec(5), Sec(10), Sec(50)},    // below: nothing moves
        {false, Sec(40), Sec(10), Sec(40)},  // below the zoom out
        {false, Sec(5), Sec(5), Sec(5)},     // below the zoom in too
        {false, Sec(80), Sec(10), Sec(50)},
    };
    for (const auto& c : cases) {
        TestTimeBar bar;
        bar.Create();
        SetUpRange(bar);
        bar.SetZoomInOut(Sec(10), Sec(50));
        // The conditional only chooses which setter runs. Both start from the same range of 0 to
        // 100 s and the same zoom of 10 to 50 s.
        c.setMin ? bar.SetTimeMin(c.bound) : bar.SetTimeMax(c.bound);
        EXPECT_EQ(bar.GetZoomIn(), c.zoomIn) << c.bound.GetSeconds();
        // The zoom bar carries the time of its left end, not of its middle, hence the comparison
        // with the zoom in.
        EXPECT_EQ(bar.GetPartTime(Bar::partValue_ZoomCenter), c.zoomIn);
        EXPECT_EQ(bar.GetZoomOut(), c.zoomOut);
        EXPECT_EQ(bar.GetPartTime(c.setMin ? Bar::partValue_TimeMin : Bar::partValue_TimeMax), c.bound);
    }
    // No bound at all is no change.
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar);
    bar.SetTimeMin(kTime_Invalid);
    bar.SetTimeMax(kTime_Invalid);
    EXPECT_EQ(bar.GetTimeMin(), TickTime(0));
    EXPECT_EQ(bar.GetTimeMax(), Sec(100));
}

TEST_F(TimeBarModel, SetTimePerPixel) {
    {  // Before creation it only stores.
        TestTimeBar bar;
        // Without Create there is no width to spread a span over, so the zoom out stays 0 and no
        // refresh is asked for.
        bar.SetTimePerPixel(0.5);
        EXPECT_EQ(bar.GetTimePerPixel(), 0.5);
        EXPECT_EQ(bar.GetZoomOut(), TickTime(0));
        EXPECT_EQ(bar.refreshes, 0);
    }
    {  // The same value again does nothing.
        TestTimeBar bar;
        bar.Create();
        SetUpRange(bar);
        bar.SetZoomInOut(Sec(10), Sec(20));
        // 0.03125 is a power of two and survives the way through a float unchanged, so the second
        // call really passes an equal value.
        bar.SetTimePerPixel(0.03125);
        const TickTime out = bar.GetZoomOut();
        const int refreshes = bar.refreshes;
        bar.SetTimePerPixel(0.03125);
        EXPECT_EQ(bar.GetZoomOut(), out);
        EXPECT_EQ(bar.refreshes, refreshes);
    }
    // On 593 pixels, 0.01 shows 5.93 s and fits after 10. 0.1 shows 59.3 s, which from 80 would
    // pass the end, so the zoom becomes 40.7 to 100. 1.0 asks for more than the whole range and
    // gets 0 to 100.
    struct Case {
        TickTime zoomIn, zoomOut;
        double tpp;
        bool pinned;  // the span passes the range end
    } const cases[] = {{Sec(10), Sec(20), 0.01, false}, {Sec(80), Sec(90), 0.1, true}, {Sec(80), Sec(90), 1.0, true}};
    for (const auto& c : cases) {
        TestTimeBar bar;
        bar.Create();
        SetUpRange(bar);
        bar.SetZoomInOut(c.zoomIn, c.zoomOut);
        // The span is worked out from the value rounded to a float. Using the double directly
        // would be off by some ticks and break the exact comparisons below.
        const TickTime visible = TickTime(qelmediatypes::kTicksPerSecond) *
                                 (double(static_cast<float>(c.tpp)) * bar.GetScrollWidthInPixels());
        bar.SetTimePerPixel(c.tpp);
        if (c.pinned) {
            EXPECT_EQ(bar.GetZoomOut(), Sec(100)) << c.tpp;
            EXPECT_EQ(bar.GetZoomIn(), std::max(Sec(100) - visible, TickTime(0))) << c.tpp;
        } else {
            EXPECT_EQ(bar.GetZoomIn(), c.zoomIn);
            EXPECT_EQ(bar.GetZoomOut(), c.zoomIn + visible);
        }
        // The zoom setters spread the new span over the width again.
        const double spread = (bar.GetZoomOut() - bar.GetZoomIn()).GetSeconds() / bar.GetScrollWidthInPixels();
        EXPECT_FLOAT_EQ(float(bar.GetTimePerPixel()), float(spread)) << c.tpp;
        // Where the whole range is shown the requested value is not kept: 1.0 ends as 100 / 593,
        // about 0.169. It is therefore compared with the request only if the zoom in is above 0.
        if (bar.GetZoomIn() > TickTime(0)) {
            EXPECT_NEAR(bar.GetTimePerPixel(), c.tpp, c.tpp * 1e-3);
        }
    }
}

TEST_F(TimeBarModel, BadTimesPerPixelAreReportedAndStayHarmless) {
    const double inf = std::numeric_limits<double>::infinity();
    // 1e300 is a finite, positive double but too large for a float. It gets past both contracts,
    // so the reads below have to cope with it unreported.
    for (double tpp : {0.0, -1.0, std::nan(""), inf, -inf, 1e300}) {
        qelcore::testing::ContractRecorder recorder;
        TestTimeBar bar;
        bar.Create();
        SetUpRange(bar);
        bar.SetZoomInOut(Sec(10), Sec(20));
        bar.SetTimePerPixel(tpp);
        // Everything that reads the time per pixel stays defined.
        for (std::int32_t part = 0; part < Bar::partValue_Count; ++part) (void)bar.GetUnbiasedPartOffset(part);
        (void)bar.RulerXToTime(300);
        (void)bar.RulerPixelsToDuration(-300);
        (void)bar.GetVisibleDuration();
        (void)bar.ChooseTickLevel();
        bar.SlideZoom(Sec(5));
        const auto reports = Reports(recorder);
        // NaN and minus infinity break both conditions, since NaN compares false with 0. 0 and -1
        // break only the first, and plus infinity only the second.
        const bool positive = tpp > 0.0, finite = std::isfinite(tpp);
        // Matches condition and function together, because other methods may report while they
        // handle the same bad value and must not be counted here.
        const auto count = [&](const char* condition) {
            return std::count_if(reports.begin(), reports.end(), [&](const auto& r) {
                return r.first == condition && r.second == "Tuvex::TimeBarControlAppearance::SetTimePerPixel";
            });
        };
        EXPECT_EQ(count("inTimePerPixel > 0.0"), positive ? 0 : 1) << tpp;
        EXPECT_EQ(count("!_isnan(inTimePerPixel) && _finite(inTimePerPixel)"), finite ? 0 : 1) << tpp;
        if (std::isnan(tpp)) {
            // Nothing to spread: the zoom out stays and says so.
            const auto zoomOut = std::count(
                reports.begin(), reports.end(),
                std::pair<std::string, std::string>("!_isnan(mRulerTimePerPixel) && _finite(mRulerTimePerPixel)",
                                                    "Tuvex::TimeBarControlImplBase::SetZoomOut"));
            EXPECT_EQ(zoomOut, 1);
            // Reports() yields pairs of condition and function only, so the file name has to be
            // read from the recorder itself.
            for (const auto& report : recorder.Reports())
                if (report.function == "Tuvex::TimeBarControlImplBase::SetZoomOut") {
                    EXPECT_EQ(report.file, "Libraries/Widgetry/Src/TimeBarControlImplBase");
                }
        }
    }
}

TEST_F(TimeBarModel, WorkAreaAndNavigation) {
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar);
    // An invalid work in is stored as 0 for all parts that start there, and the centre is then the
    // middle of 0 and 50, which is 25.
    bar.SetWorkInOutPoints(kTime_Invalid, Sec(50));
    for (std::int32_t part :
         {Bar::partValue_WorkIn, Bar::partValue_NaviWorkIn, Bar::partValue_NaviWorkArea, Bar::partValue_WorkArea})
        EXPECT_EQ(bar.GetPartTime(part), TickTime(0)) << part;
    EXPECT_EQ(bar.GetWorkOut(), Sec(50));
    EXPECT_EQ(bar.GetPartTime(Bar::partValue_WorkCenter), Sec(25));

    // Without a navigation time per pixel every navigation conversion is 0.
    TestTimeBar fresh;
    fresh.Create();
    // The zeros below mean something only while the navigation time per pixel is 0, so this is
    // checked first and stops the test if it fails. A conversion that divided by it would have no
    // defined integer result.
    ASSERT_EQ(fresh.GetNavigationTimePerPixel(), 0.0);
    EXPECT_EQ(fresh.NavigationTimeToX(Sec(7)), 0);
    EXPECT_EQ(fresh.NavigationXToTime(250), TickTime(0));
    EXPECT_EQ(fresh.NavigationPixelsToDuration(250), TickTime(0));
    EXPECT_EQ(fresh.GetUnbiasedPartOffset(Bar::partValue_NaviTime), 0);
}

TEST_F(TimeBarModel, ZoomSpanToTimePerPixelSkipsTheWorkBar) {
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar);
    const double before = bar.GetTimePerPixel();
    bar.UseWorkBar(true);
    // Counted after the work bar is switched on, so a refresh caused by the switch is not blamed
    // on the call under test.
    const int refreshes = bar.refreshes;
    bar.ZoomTimeDeltaToTimePerPixel(TickTime(0), Sec(10));
    EXPECT_EQ(bar.GetTimePerPixel(), before);
    EXPECT_EQ(bar.refreshes, refreshes);
    bar.UseWorkBar(false);
    // The same call as before with only the work bar switched off, which shows that the work bar
    // alone had held it back.
    bar.ZoomTimeDeltaToTimePerPixel(TickTime(0), Sec(10));
    EXPECT_FLOAT_EQ(float(bar.GetTimePerPixel()), float(10.0 / bar.GetScrollWidthInPixels()));
}

TEST_F(TimeBarModel, RulerPositionsAndTimesInvertWithinAPixel) {
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar, 60);
    bar.SetZoomInOut(Sec(10), Sec(40));
    const std::int32_t inset = bar.GetLeftInset();
    for (std::int32_t x = inset; x < inset + bar.GetScrollWidthInPixels(); x += 7) {
        const TickTime t = bar.RulerXToTime(x);
        // Times read from the ruler lie on whole frames of 30 fps. This rounding is why going back
        // to x may miss by a pixel.
        EXPECT_EQ(t, t.AlignToFrame(qelmediatypes::kFrameRate_Video30));
        EXPECT_LE(std::abs(bar.RulerTimeToX(t) - x), 1) << x;
    }
    // Frames 300 to 1200 are the zoomed span of 10 to 40 s. Going through x can lose up to one
    // pixel's time plus one frame, and the tolerance is the sum of both.
    for (std::int64_t f = 300; f <= 1200; f += 37)
        EXPECT_LE(std::abs(bar.RulerXToTime(bar.RulerTimeToX(Frames(f))).GetTicks() - Frames(f).GetTicks()),
                  TickTime::FromSeconds(bar.GetTimePerPixel()).GetTicks() + Frames(1).GetTicks());
    EXPECT_EQ(bar.RulerTimeToX(Sec(10)), inset);
    // Times far outside the range saturate instead of wrapping.
    bar.SetZoomInOut(Sec(10), Sec(10) + Frames(1));
    EXPECT_EQ(bar.RulerTimeToX(qelmediatypes::kTime_Max), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(bar.RulerTimeToX(kTime_Invalid), std::numeric_limits<std::int32_t>::min());
}

// A marker with or without the property interface.
class FakeProperties : public qelcore::classref::UnknownImpl<BE::IProperties> {
public:
    void Synchronize() override {}
    bool GetValue(const qelcore::utility::ImmutableString& key, BE::SerializeableValue& value) override {
        // With has set to false the object still offers the interface but does not know the key,
        // which differs from PlainMarker below.
        if (!has || key.str() != "BeatDetect.IsBeatMarker") return false;
        value = BE::SerializeableValue(beat);
        return true;
    }
    bool SetValue(const qelcore::utility::ImmutableString&, const BE::SerializeableValue&, bool) override {
        return false;
    }
    bool IsReadOnly(const qelcore::utility::ImmutableString&) override { return false; }
    void SetReadOnly(const qelcore::utility::ImmutableString&, bool) override {}
    bool GetObject(const qelcore::utility::ImmutableString&, BE::ISerializeableRef&) override { return false; }
    bool SetObject(const qelcore::utility::ImmutableString&, const BE::ISerializeableRef&, bool) override {
        return false;
    }
    bool Flush() override { return true; }
    qelcore::utility::ImmutableString GetWarningStation() override { return {}; }
    bool has = true;
    bool beat = false;
};

// Offers no property interface at all, so the query for it fails.
class PlainMarker : public qelcore::classref::UnknownImpl<qelcore::classref::Unknown> {};

TEST_F(TimeBarModel, BeatMarkersAreToldByTheirProperty) {
    TestTimeBar bar;
    auto marker = qelcore::classref::MakeRef<FakeProperties>();
    EXPECT_FALSE(bar.IsBeatMarker(marker.get()));
    marker->beat = true;
    EXPECT_TRUE(bar.IsBeatMarker(marker.get()));
    // A property that is not there counts as no beat, even though the flag is still true.
    marker->has = false;
    EXPECT_FALSE(bar.IsBeatMarker(marker.get()));
    auto plain = qelcore::classref::MakeRef<PlainMarker>();
    // Lacking the whole interface is an error and not a "no": the call throws, and callers must
    // pass markers that have properties.
    EXPECT_THROW(bar.IsBeatMarker(plain.get()), qelcore::classref::NullInterfaceException);
}

TEST_F(TimeBarModel, ContractsReportOnceAndCarryOn) {
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar);
    // This bar is never created and takes the bad time per pixel, so the other cases keep the
    // sound value of the first bar.
    TestTimeBar fresh;
    // Each run also checks what comes back after the report: the left inset for positions, time 0
    // for times, and an exception for the null marker. The zoom conversions break their contract
    // here because this bar has no zoom limiter.
    struct Case {
        std::function<void()> run;
        const char* condition;
        const char* function;
    } const cases[] = {
        {[&] { fresh.SetTimePerPixel(-2.0); }, "inTimePerPixel > 0.0",
         "Tuvex::TimeBarControlAppearance::SetTimePerPixel"},
        {[&] { EXPECT_EQ(bar.GetUnbiasedPartOffset(48), bar.GetLeftInset()); }, "inPartValue < partValue_Count",
         "Tuvex::TimeBarControlAppearance::GetUnbiasedPartOffset"},
        {[&] { EXPECT_EQ(bar.TimeToZoomOffset(Bar::partValue_ZoomIn, Sec(1), 0.1), bar.GetLeftInset()); },
         "((inPartValue == partValue_ZoomOut) || (inPartValue == partValue_ZoomIn) || (inPartValue == "
         "partValue_ZoomCenter)) && (mZoomLimiter != NULL)",
         "Tuvex::TimeBarControlAppearance::TimeToZoomOffset"},
        {[&] { EXPECT_EQ(bar.ZoomInOffsetToTime(40), TickTime(0)); }, "mZoomLimiter != NULL",
         "Tuvex::TimeBarControlAppearance::ZoomInOffsetToTime"},
        {[&] { EXPECT_EQ(bar.ZoomOutOffsetToTime(40), TickTime(0)); }, "mZoomLimiter != NULL",
         "Tuvex::TimeBarControlAppearance::ZoomOutOffsetToTime"},
        {[&] { bar.ZoomTimeDeltaToTimePerPixel(Sec(10), Sec(5)); }, "inZoomOut >= inZoomIn",
         "Tuvex::TimeBarControlAppearance::ZoomTimeDeltaToTimePerPixel"},
        {[&] { EXPECT_THROW(bar.IsBeatMarker(nullptr), qelcore::classref::NullInterfaceException); },
         "inMarker != NULL", "Tuvex::TimeBarControlAppearance::IsBeatMarker"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps the reports apart, so the count of one below refers
        // to this call alone.
        qelcore::testing::ContractRecorder recorder;
        c.run();
        const auto reports = Reports(recorder);
        // Fatal, since the first entry is read right after. It also shows that the fallback path
        // does not report a second time.
        ASSERT_EQ(reports.size(), 1u) << c.condition;
        EXPECT_EQ(reports[0].first, c.condition);
        EXPECT_EQ(reports[0].second, c.function);
        // Named by the class the check belongs to, whichever file holds it.
        EXPECT_EQ(recorder.Reports()[0].file, "Libraries/Widgetry/Src/TimeBarControlAppearance") << c.function;
        EXPECT_EQ(recorder.Errors(), std::vector<std::string>{qelcore::debug::kInputContractViolationKey});
    }
    // The report does not reject the value: -2.0 is stored and read back as given.
    EXPECT_EQ(fresh.GetTimePerPixel(), -2.0);  // carried on with the value
}

}  // namespace
}  // namespace WidgetryTest
