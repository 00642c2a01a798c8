// The effect, transition and volume calls of the editing layer as a table
// of calls and answers, run in order on one project.
#include <gtest/gtest.h>

#include <sstream>

#include "BE/IClip.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/Sequence.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TransitionActions.h"
#include "Tesk/Fades.h"
#include "Tesk/MovieLooks.h"
#include "Tesk/Testing/StandIns.h"
#include "Tesk/Transitions.h"
#include "Varn/MatchNames.h"
#include "Varn/Testing/ModuleMakers.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
namespace SA = Dravo::SequenceActions;

// Narrows character by character, which is enough for the plain ASCII names in this table.
std::string Text(const PlatformString& s) { return {s.begin(), s.end()}; }
std::string Text(bool b) { return b ? "true" : "false"; }
std::string Text(std::int32_t n) { return std::to_string(n); }
// A stream prints 50 as "50", where std::to_string would give "50.000000" and miss the expected
// texts.
std::string Text(float f) {
    std::ostringstream out;
    out << f;
    return out.str();
}

TEST(EffectCallTable, CallsAndAnswers) {
    Tesk::Testing::StandInScope scope;
    // A fills 0 to 2 on the video track and B follows from 2 to 4, while a lies under A on the
    // audio track. Position 1 therefore hits A or a, position 2 is the cut between A and B, and
    // position 9 is past everything.
    ProjectBuilder b("V1: A[0,2)^1 B[2,4)\nA1: a[0,2)^1");
    Dravo::SetProject(b.Project());
    Dravo::SetActiveSequence(b.Sequence());
    auto seq = b.Sequence();
    auto v1 = b.Track(kMediaType_Video, 0);
    auto a1 = b.Track(kMediaType_Audio, 0);
    // One filter per media type, so that the table can also try the video filter on the audio
    // track.
    auto blur = Varn::Testing::MakeFilterModule(u"Blur", u"Gaussian Blur", Pell::kMediaType_Video);
    auto echo = Varn::Testing::MakeFilterModule(u"Echo", u"Echo", Pell::kMediaType_Audio);
    // Looks the item up again at each call, so a row sees the chain as the rows before it left it.
    auto chain = [&](const char* name) { return Ref<IComponentOwner>{b.Item(name)}->GetComponentChain(); };
    // Takes the first component of the audio master track's chain as the volume parameter; front()
    // needs that chain to hold at least one.
    auto volume = [&] {
        auto master = Ref<IAudioTrackGroup>{seq->GetTrackGroup(kMediaType_Audio)}->GetMasterTrack();
        return Ref<IComponentParam>{master->GetComponentChain()->GetComponents().front()};
    };
    // Clears the sequence's own selection before filling it, so the group holds just A, a and B
    // whatever was selected earlier.
    auto selectAll = [&] {
        auto sel = seq->GetCurrentSelection();
        sel->Clear();
        for (const char* n : {"A", "a", "B"}) sel->Add(b.Item(n));
        return Ref<ITrackItemGroup>{sel};
    };
    // The answer is a function, not a value, so the call happens when its row is reached and not
    // while the table is being built.
    struct Row {
        const char* call;
        std::function<std::string()> answer;
        const char* expected;
    };
    // The order of the rows matters, since they all change the same project. For instance, A has
    // no effects at first, two appends are refused with -1 (no clip at 9 s) and -2 (video filter
    // on an audio track), the next one answers 0, and only then does A count as having effects.
    const Row rows[] = {
        {"components of A", [&] {
             // These two components are there before any filter is added. The opacity row further
             // down reads index 1 and so relies on this order.
             std::string s;
             for (const auto& c : chain("A")->GetComponents()) s += Text(c->GetDisplayName()) + ";";
             return s;
         }, "Motion;Opacity;"},
        {"components of a", [&] { return Text(chain("a")->GetComponents().front()->GetMatchName()); },
         "Ravo.QNDR Volume"},
        {"Utilities::TrackItemHasEffectsApplied(A)",
         [&] { return Text(Dravo::Utilities::TrackItemHasEffectsApplied(b.Item("A"), seq, false)); }, "false"},
        {"AppendTrackItemFilter(V1, Blur, 9 s)",
         [&] { return Text(SA::AppendTrackItemFilter(seq, v1, blur, Seconds(9))); }, "-1"},
        {"AppendTrackItemFilter(A1, Blur, 1 s)",
         [&] { return Text(SA::AppendTrackItemFilter(seq, a1, blur, Seconds(1))); }, "-2"},
        {"AppendTrackItemFilter(V1, Blur, 1 s)",
         [&] { return Text(SA::AppendTrackItemFilter(seq, v1, blur, Seconds(1))); }, "0"},
        {"AppendTrackItemFilter(A1, Echo, 1 s)",
         [&] { return Text(SA::AppendTrackItemFilter(seq, a1, echo, Seconds(1))); }, "0"},
        {"Utilities::TrackItemHasEffectsApplied(A)",
         [&] { return Text(Dravo::Utilities::TrackItemHasEffectsApplied(b.Item("A"), seq, false)); }, "true"},
        {"ClearTrackItemEffects(all selected, audio)",
         [&] { return Text(SA::ClearTrackItemEffects(seq, selectAll(), false, false, false, true, false, false)); },
         "true"},
        {"effects of A, of a", [&] {
             // The row before cleared audio effects only: A keeps its Blur, while a has lost the
             // Echo it was given, hence "Blur,0".
             return Text(chain("A")->GetEffectMatchNames().front()) + "," +
                    Text(static_cast<std::int32_t>(chain("a")->GetEffectMatchNames().size()));
         }, "Blur,0"},
        {"Tesk::IsAlreadyFaded(in, audio, video)", [&] { return Text(Tesk::IsAlreadyFaded(seq, true, true, true)); },
         "false"},
        {"Tesk::ApplyFadeInOut(audio, video, add)", [&] { return Text(Tesk::ApplyFadeInOut(seq, true, true, false)); },
         "true"},
        {"Tesk::IsAlreadyFaded(out, audio, video)", [&] { return Text(Tesk::IsAlreadyFaded(seq, false, true, true)); },
         "true"},
        {"opacity of A at 0.5 s",
         [&] { return Text(chain("A")->GetComponents()[1]->GetParam(0)->GetValueAt(Seconds(0.5))); },
         "50"},
        {"master volume", [&] {
             Pell::ParamValue<float> v;
             volume()->GetValue(v);
             return Text(v.GetValue()) + " type " + Text(v.GetType());
         }, "1 type 9"},
        {"master volume set 0.0", [&] {
             volume()->SetValue(Pell::ParamValue<float>(0.0f));
             // Starts at 5 so that the 0 in the answer has to come from the parameter and not from
             // a fresh value.
             Pell::ParamValue<float> v(5.0f);
             volume()->GetValue(v);
             return Text(v.GetValue());
         }, "0"},
        {"Tesk::FindDefaultTransition(video)", [&] {
             // Filled in by the call: the default length of one second appears as the 1 after the
             // name.
             TickTime d;
             const auto name = Text(Tesk::FindDefaultTransition(seq, kMediaType_Video, &d)->GetDisplayName());
             return name + " " + BE::Testing::FormatTime(d);
         }, "Cross Dissolve 1"},
        {"Tesk::FindDefaultTransition(any)",
         [&] { return Text(!Tesk::FindDefaultTransition(seq, kMediaType_Any, nullptr)); },
         "true"},
        {"CreateApplyTransitionAction(V1, 2 s) executed", [&] {
             // The time of 2 s is the cut where A ends and B starts, so the V1 row that follows
             // shows the transition between them as {A|B 1 0.5}.
             auto action = SA::CreateApplyTransitionAction(seq, Ref<ITrack>{v1}, {}, Seconds(2), {}, 0.5f, false, true);
             // Runs with the sequence as executor, whose undo stack the last row counts. Its 5
             // steps match the two appends that answered 0, the clearing, the fade and this
             // transition; the refused appends and the volume set directly on its parameter add
             // none.
             return Text(Dravo::ExecuteAction(Ref<IExecutor>{seq}, action, SA::kAction_ApplyTransition, u"T"));
         }, "true"},
        {"V1 after", [&] { return Describe(seq).substr(0, Describe(seq).find('\n')); },
         "V1: A[0,2)^1 B[2,4) {A|B 1 0.5}"},
        {"steps", [&] { return Text(static_cast<std::int32_t>(Ref<IExecutor>{seq}->GetUndoStack()->GetUndoCount())); },
         "5"},
    };
    // Runs the calls in table order. A mismatch does not stop the loop, so one failed row can make
    // later ones fail as well; look at the first one reported.
    for (const auto& row : rows) EXPECT_EQ(row.answer(), row.expected) << row.call;
}

}  // namespace
