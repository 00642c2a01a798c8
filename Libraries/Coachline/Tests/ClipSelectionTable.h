#pragma once
// The selection messages a one-clip guided edit meets at its clip step, as
// one table for every such edit: what is selected, which sequence the
// message names, and whether the edit takes the clip, clears the selection
// and keeps Next off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BE/IClip.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/GEMessages.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Messages.h"
#include "Dravo/SelectionNotify.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW::Testing {

// A sequence with every kind of item the clip step meets: plain clips A and
// B, a title T, a rich title R, a clip H grouped with its mask M, a clip P
// beside a mask Q it is not grouped with, a clip S slowed down, a Trimwise
// result W and an audio clip a.
inline const char* const kClipSelectionSequence =
    "V1: A[0,2) B[2,4) R[5,6) H[6,8)&1 P[8,10) S[10,12)\nV2: M[6,8)&1 Q[8,10)\nA1: a[12,14)";

// Gives the items their kinds; the title and the Trimwise result are added.
inline void MakeClipSelectionKinds(BE::Testing::ProjectBuilder& project) {
    BE::MediaDescription title;
    title.name = u"T";
    title.content = BE::ContentType::kTitle;
    title.hasAudio = false;
    project.SetMedia("T", title);
    project.Add("V1: T[4,5)");
    project.Trimwise("W", "src");
    project.Add("V1: W[14,16)");
    Dravo::Testing::SetClipKind(project.Master("R"), Dravo::Testing::ClipKind::kRichTitle);
    Dravo::Testing::SetClipKind(project.Master("M"), Dravo::Testing::ClipKind::kEffectsMask);
    Dravo::Testing::SetClipKind(project.Master("Q"), Dravo::Testing::ClipKind::kEffectsMask);
    BE::Ref<BE::IClipTrackItem>(project.Item("S"))->GetChildClip()->GetClip()->SetSpeed(0.5);
}

inline void AnnounceSelectionOf(const BE::Ref<BE::ISequence>& station, const BE::Ref<BE::ISequence>& payload) {
    const BE::Ref<BE::INotification> notification{station};
    qelcore::messaging::BroadcastMessage(notification->GetStationID(),
                                         Dravo::SequenceClipSelectionChangedMessage(payload));
}

// Selects without the sequence announcing it, as a caller that announces
// its changes itself would.
inline void SelectQuietly(GuidedEditBench& bench, const std::vector<std::string>& names) {
    Dravo::SequenceUtils::SetSelectionAutoNotify(false);
    bench.SelectClips(names);
    Dravo::SequenceUtils::SetSelectionAutoNotify(true);
}

enum class SelectionPayload { kActive, kOther, kEmpty };

struct ClipSelectionCase {
    const char* what;
    std::vector<std::string> select;
    SelectionPayload payload;
    bool accepted;
    // The active sequence's selection afterwards.
    std::vector<std::string> after;
    // The other sequence lost its selection.
    bool otherCleared = false;
};

// Runs the cases at the clip step; an accepted clip moves the edit on, and a
// back move brings it to the clip step again (with Next on, no jump).
inline void RunClipSelectionCases(GuidedEditBench& bench, std::uint32_t clipStep, std::uint32_t nextStep,
                                  const std::vector<ClipSelectionCase>& cases) {
    auto& project = bench.Project();
    BE::Testing::ProjectBuilder other("V1: Z[0,1)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(bench.State().step, clipStep);
        other.Sequence()->GetCurrentSelection()->Add(other.Item("Z"));
        SelectQuietly(bench, c.select);
        const auto payload = c.payload == SelectionPayload::kActive  ? project.Sequence()
                             : c.payload == SelectionPayload::kOther ? other.Sequence()
                                                                     : BE::Ref<BE::ISequence>();
        AnnounceSelectionOf(project.Sequence(), payload);
        bench.Settle();
        const auto state = bench.State();
        EXPECT_EQ(state.step, c.accepted ? nextStep : clipStep);
        EXPECT_EQ(state.selection, c.after);
        EXPECT_EQ(other.Sequence()->GetCurrentSelection()->IsEmpty(), c.otherCleared);
        if (!c.accepted) {
            EXPECT_FALSE(state.next);
        }
        if (c.accepted && state.step == nextStep) {
            // The back move itself: some edits keep the Back button off there.
            bench.Post(GE::GEMoveToPrevStepMessage());
            EXPECT_EQ(bench.State().step, clipStep);
            EXPECT_TRUE(bench.State().next);
        }
        other.Sequence()->GetCurrentSelection()->Clear();
        SelectQuietly(bench, {});
    }
}

}  // namespace GEW::Testing
