// The message box whose "do not show again" choice the preferences remember.
#include "Widgetry/MessageBoxIfPreferred.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "WidgetryFixture.h"
#include "qelcore/testing/MessageCatcher.h"

namespace WidgetryTest {
namespace {

using qelcore::utility::ImmutableString;
using Tuvex::MBResult;

// Two keys work together: this one holds whether the box is silenced, the next one the answer to
// give in its place.
const ImmutableString kSilenced("Test.Warning.DoNotShow");
const ImmutableString kAnswer("Test.Warning.Answer");

// A test prepares the keys, pushes the answer and tick that stand in for the user, calls Show, and
// compares the returned answer and the number of boxes recorded.
class RememberedBox : public Fixture {
protected:
    int Show(const ImmutableString& answerKey = kAnswer) {
        return Tuvex::ShowMessageBoxIfPreferred(u"Tracking may take a while.", u"Tracking", Tuvex::MBFlag::kYesNoCancel,
                                                kSilenced, answerKey, nullptr, u"", u"", u"",
                                                Tuvex::MBWorkflow::kDefault);
    }
    // The tests pass the opposite of the value they expect, so a fallback that comes back
    // untouched fails the check.
    bool ReadBool(const ImmutableString& key, bool fallback) {
        BE::SerializeableValue value(fallback);
        Preferences()->GetValue(key, value);
        return value.GetBool();
    }
    std::size_t Boxes() { return Tuvex::Testing::MessageBoxScript::GetRecords().size(); }
    // Silence(false) is needed before a box can appear at all, because a key missing from the
    // store also shows nothing.
    void Silence(bool silenced) { Preferences()->SetValue(kSilenced, BE::SerializeableValue(silenced), false); }
};

TEST_F(RememberedBox, KeysTheStoreDoesNotHoldShowNothing) {
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(RememberedBox, TheBoxShowsUntilTickedWithAnAnswerOtherThanTwo) {
    Silence(false);
    // boxesAfter is a running total, so an unchanged number means that the step showed no box.
    struct Step {
        MBResult::Type answer;
        bool tick;
        int expected;
        std::size_t boxesAfter;
    };
    const Step steps[] = {
        {MBResult::kNo, false, MBResult::kNo, 1},
        {MBResult::kCancel, true, MBResult::kCancel, 2},  // 2 is never remembered
        {MBResult::kYes, true, MBResult::kYes, 3},
        {MBResult::kNo, false, MBResult::kYes, 3},        // remembered: no box
    };
    // The ticked Cancel is not stored, so the third step still shows a box. Its ticked Yes is
    // stored, and the fourth step returns Yes although No was pushed.
    for (const Step& step : steps) {
        Tuvex::Testing::MessageBoxScript::Push(step.answer, step.tick);
        EXPECT_EQ(Show(), step.expected);
        EXPECT_EQ(Boxes(), step.boxesAfter);
    }
    // Discards the No that the last step never used. The records remain and are read next.
    Tuvex::Testing::MessageBoxScript::Clear();
    EXPECT_TRUE(Tuvex::Testing::MessageBoxScript::GetRecords().back().showCheckBox);
    // Remembering an answer also turns the show-all flag off.
    EXPECT_FALSE(ReadBool(Tuvex::kPrefsGeneralShowAllDoNotShowAgainMessages, true));
}

TEST_F(RememberedBox, TheShowAllFlagIsLeftAloneWhenTheMessageWasSilencedMeanwhile) {
    Silence(false);
    Preferences()->SetValue(Tuvex::kPrefsGeneralShowAllDoNotShowAgainMessages, BE::SerializeableValue(true), false);
    // Runs while the box is up, so the message is already silenced when the ticked answer comes to
    // be handled.
    Tuvex::Testing::MessageBoxScript::SetObserver([this](Tuvex::OSWindow&, const Tuvex::Testing::MessageBoxRecord&) { Silence(true); });
    Tuvex::Testing::MessageBoxScript::Push(MBResult::kYes, true);
    EXPECT_EQ(Show(), MBResult::kYes);
    // The observer captures this test and must not outlast it.
    Tuvex::Testing::MessageBoxScript::SetObserver({});
    EXPECT_TRUE(ReadBool(Tuvex::kPrefsGeneralShowAllDoNotShowAgainMessages, false));
}

TEST_F(RememberedBox, ReadOnlyKeysStoreNothingAndWarnOnce) {
    Silence(false);
    // Just the answer key is read-only; the silencing key could still be written, which is what
    // the check further down is about.
    Preferences()->SetReadOnly(kAnswer, true);
    qelcore::testing::MessageCatcher warnings(Preferences()->GetWarningStation());
    Tuvex::Testing::MessageBoxScript::Push(MBResult::kYes, true);
    EXPECT_EQ(Show(), MBResult::kYes);
    // The warning arrives through the main-thread queue, so the queue is emptied before counting.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(warnings.Count<BE::OverrideReadOnlyPropertyWarningMessage>(), 1u);
    EXPECT_FALSE(ReadBool(kSilenced, true));  // the flag was not written alone
    Tuvex::Testing::MessageBoxScript::Push(MBResult::kNo, false);
    EXPECT_EQ(Show(), MBResult::kNo);  // so the box still shows
}

TEST_F(RememberedBox, AnEmptyAnswerKeyIsAContractViolation) {
    Silence(false);
    Tuvex::Testing::MessageBoxScript::Push(MBResult::kYes, true);
    // The user's answer is still returned; it is just not remembered.
    EXPECT_EQ(Show(ImmutableString()), MBResult::kYes);
    EXPECT_EQ(qelcore::debug::GetContractReports().size(), 1u);
    // Removes the expected report so that it is not left for later checks.
    qelcore::debug::ClearContractReports();
    EXPECT_FALSE(ReadBool(kSilenced, true));
}

TEST_F(RememberedBox, NoPreferencesInterfaceThrowsBeforeAnyBox) {
    BE::SetBackend(BE::CreateBackendWithoutServices());
    EXPECT_THROW(Show(), qelcore::classref::NullInterfaceException);
    EXPECT_EQ(Boxes(), 0u);
    // Takes this backend out again so that it does not stay in place after the test.
    BE::SetBackend({});
}

}  // namespace
}  // namespace WidgetryTest
