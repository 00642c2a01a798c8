// The launch checks over real selections: each row names its selection, the
// boxes it must show and the answer.
#include <gtest/gtest.h>

#include "SelectionScene.h"
#include "Workflow/GlowmendValidator.h"
#include "Workflow/KenBurnsValidator.h"
#include "Workflow/MomentTrimmingValidator.h"
#include "Workflow/TimeRemappingValidator.h"

namespace WF::testing {
namespace {

using Build = std::function<void(ProjectBuilder&)>;

// One table row: the scene to build, the scripted replies to questions, and what the validator
// must then return and show.
struct Row {
    const char* name;
    Build build;  // empty: no project and no active sequence
    bool expected;
    // Compared as a whole and in order, so an extra, missing or swapped box fails the row; an
    // empty list demands that no box appears.
    std::vector<Box> boxes;
    // Queued before the validator runs. The "effects, No" row queues nothing and still expects a
    // refusal, so an unscripted question does not count as Yes.
    std::vector<Tuvex::MBResult::Type> answers = {};
};

// A single clip "A" (selected) after a change of the model.
Build One(std::function<void(ProjectBuilder&)> change = {}, std::function<void(ProjectBuilder&)> before = {}) {
    // The two hooks differ in time: content types and Trimwise sources go in "before", so they are
    // set when Add builds the clips, while speed, effects and offline state go in "change" and act
    // on existing clips. Both are captured by value because the returned builder runs later,
    // inside Run.
    return [change, before](ProjectBuilder& b) {
        if (before) before(b);
        // A covers 0 up to but not including 2, and B starts at 3 after a gap. B and the audio
        // item stay unselected, so a check that counted the whole sequence would wrongly see
        // several items.
        b.Add("V1: A[0,2) B[3,5)\nA1: s[0,2)");
        if (change) change(b);
        Select(b, {"A"});
    };
}

// Two selected video items make HasSeveralItems true, the smallest case that does.
const Build kTwo = [](ProjectBuilder& b) {
    b.Add("V1: A[0,2) B[3,5)");
    Select(b, {"A", "B"});
};
// The sequence exists and has a clip, which separates an empty selection from a missing sequence.
const Build kNothing = [](ProjectBuilder& b) { b.Add("V1: A[0,2)"); };
// The selected item is audio, so the validators' video filter drops it and they see an empty
// selection, although the user did select something.
const Build kAudioOnly = [](ProjectBuilder& b) {
    b.Add("V1: A[0,2)\nA1: s[0,2)");
    Select(b, {"s"});
};
// Meant for the "before" hook of One. A title still counts as a selected video item, so it gets
// past the empty test and is turned down only by tools that ask for plain video.
const auto kTitle = [](ProjectBuilder& b) { SetContent(b, "A", BE::ContentType::kTitle); };
const auto kStill = [](ProjectBuilder& b) { SetContent(b, "A", BE::ContentType::kStill); };
// A Trimwise clip "A" whose moments came from clip "src" (empty: deleted).
std::function<void(ProjectBuilder&)> TrimwiseOf(const char* source) {
    // Only the pointer is captured, so the name must outlive the builder; the string literals used
    // in the tables do.
    return [source](ProjectBuilder& b) { b.Trimwise("A", source); };
}

class SelectionChecks : public SelectionScene {
protected:
    // The validator type is a template argument, so the tables of all four tools go through the
    // same steps.
    template <class Validator>
    void Run(const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            // Adds the row's name to a failure, since all rows share the same expectation lines.
            SCOPED_TRACE(r.name);
            Activate(r.build);
            for (auto answer : r.answers) Tuvex::Testing::MessageBoxScript::Push(answer);
            // Must come after Activate: the constructor takes the selection, and a validator made
            // earlier would judge the scene of the row before.
            Validator validator;
            // The id is arbitrary, as these validators ignore their argument.
            EXPECT_EQ(validator.Validate(u"any"), r.expected);
            EXPECT_EQ(ShownBoxes(), r.boxes);
            // Holds for passing rows too: agreeing to lose the effects must not yet remove them
            // during the check.
            ExpectModelUnchanged();
            // Drops replies that no question used up, so they cannot answer one in the next row.
            Tuvex::Testing::MessageBoxScript::Clear();
        }
    }
};

// Expected texts are spelled out, not taken from Messages.h, so an accidental change there makes a
// row fail.
const std::u16string kTRNoClip = u"To launch Time Remapping, please select a Video clip.";
const std::u16string kTRNoClipTitle = u"Please select a Clip";
const Box kTRInvalid{u"You can apply Time Remapping on a Video clip only.\n\nIt does not work on a Title, Adjustment "
                     u"Layer, Favorite moments clip, Image, Audio, Time stretched clip, Readyreel or Tilecast.",
                     u"Please select a valid Video clip", 1, 64, 0};

// The rows fix the order of the checks as well as their results: a stabilised, offline clip shows
// only the stabilizer box, and a Trimwise clip in the same state passes. The speeds bracket the
// tolerance: 0.00004 away from 1 passes on either side, 0.00005 above is refused. The row with
// 100,000 keyframes passes because this validator does not count keyframes, while Trimwise refuses
// the same clip.
TEST_F(SelectionChecks, TimeRemapping) {
    const Box noClip{kTRNoClip, kTRNoClipTitle, 1, 64, 0};
    const Box offline{u"Selected Media is currently unavailable.", u"Media unavailable", 1, 16, 0};
    const Box shake{u"Shake Reduction and Time Remapping can't be used on same clip", u"Error", 1, 64, 0};
    SetMode(false);
    Run<TimeRemappingValidator>({
        {"plain video", One(), true, {}},
        {"speed 1.00004", One([](auto& b) { SetSpeed(b, "A", 1.00004); }), true, {}},
        {"speed 0.99996", One([](auto& b) { SetSpeed(b, "A", 0.99996); }), true, {}},
        {"speed 1.00005", One([](auto& b) { SetSpeed(b, "A", 1.00005); }), false, {kTRInvalid}},
        {"stabiliser before offline", One([](auto& b) { AddStabiliser(b, "A"); SetOffline(b, "A"); }), false, {shake}},
        {"offline", One([](auto& b) { SetOffline(b, "A"); }), false, {offline}},
        {"Trimwise clip, offline and stabilised",
         One([](auto& b) { SetOffline(b, "A"); AddStabiliser(b, "A"); }, TrimwiseOf("src")), true, {}},
        {"title", One({}, kTitle), false, {kTRInvalid}},
        {"still image", One({}, kStill), false, {kTRInvalid}},
        {"adjustment layer", One([](auto& b) { MakeAdjustmentLayer(b, "A"); }), false, {kTRInvalid}},
        {"100,000 keyframes", One([](auto& b) { SetKeyframes(b, "A", 100000); }), true, {}},
        {"nothing selected", kNothing, false, {noClip}},
        {"audio only", kAudioOnly, false, {noClip}},
        {"two clips", kTwo, false,
         {{u"Please select a single Video clip for Time Remapping.", u"Please select a single Video Clip", 1, 64, 0}}},
        {"no active sequence", {}, false, {noClip}},
    });
}

// The combined rows show which test wins. With three keyframes and speed 2.0 the keyframe count, 3
// > 2, ends the check before the speed is read, so the general box is expected and not the one
// about resetting the speed. A disabled clip reports just that, even if it is also stretched or an
// adjustment layer.
TEST_F(SelectionChecks, Trimwise) {
    const Box noClip{u"To start using Trimwise, please select a video clip.", u"Please select a video clip", 1, 64, 0};
    const Box disabled{u"Please Enable clip on the Timeline to perform this operation", u"Disabled Clip", 1, 16, 0};
    const Box stretchedQuick{u"Trimwise tool works on non-timestretched video clip.\nPlease reset the clip speed to "
                             u"'100%' from Timestretch tool and relaunch Trimwise. ",
                             u"Remove Timestretch", 1, 64, 0};
    // Differs from the expert text only in its list, which leaves out stretched clips because they
    // have their own box in this mode.
    const Box invalidQuick{u"You can use Trimwise on a video clip only. \nIt does not work on a Title, Adjustment "
                           u"Layer, Image, Audio, Readyreel or Tilecast.",
                           u"Please select a video clip", 1, 64, 0};
    const Box invalidExpert{u"You can use Trimwise on a video clip only. \nIt does not work on a Title, Adjustment "
                            u"Layer, Image, Audio, Readyreel, Tilecast or Time Stretched clips.",
                            u"Please select a video clip", 1, 64, 0};
    // Comes from AskYesNo, so its last three values differ from those of the ShowMessage boxes
    // around it.
    const Box effects{u"'Trimwise' will remove all earlier effects.\nDo you want to continue?",
                      u"Remove Applied Effects.", 16, 1, 64};
    const Box offline{u"Selected Media is currently unavailable.", u"Media unavailable", 1, 16, 0};
    const Box missing{u"Clip on which moments were created seems to be missing... Please delete this clip",
                      u"Media unavailable", 1, 16, 0};
    // Rows capture this by reference, which holds because Run builds and checks every scene before
    // the test returns.
    const auto stretch = [](auto& b) { SetSpeed(b, "A", 2.0); };

    // Quick mode, the only one in which the separate box for stretched clips can appear.
    SetMode(true);
    Run<MomentTrimmingValidator>({
        {"plain video", One(), true, {}},
        {"disabled adjustment layer", One([](auto& b) { b.Disable("A"); MakeAdjustmentLayer(b, "A"); }), false, {disabled}},
        {"disabled and stretched", One([&](auto& b) { b.Disable("A"); stretch(b); }), false, {disabled}},
        {"stretched, quick", One(stretch), false, {stretchedQuick}},
        {"stretched adjustment layer", One([&](auto& b) { MakeAdjustmentLayer(b, "A"); stretch(b); }), false,
         {invalidQuick}},
        {"two keyframes", One([](auto& b) { SetKeyframes(b, "A", 2); }), true, {}},
        {"three keyframes and stretched", One([&](auto& b) { SetKeyframes(b, "A", 3); stretch(b); }), false,
         {invalidQuick}},
        {"100,000 keyframes", One([](auto& b) { SetKeyframes(b, "A", 100000); }), false, {invalidQuick}},
        {"effects, No", One([](auto& b) { AddEffect(b, "A"); }), false, {effects}},
        {"effects, Yes", One([](auto& b) { AddEffect(b, "A"); }), true, {effects}, {Tuvex::MBResult::kYes}},
        {"effects, Yes, offline", One([](auto& b) { AddEffect(b, "A"); SetOffline(b, "A"); }), false,
         {effects, offline}, {Tuvex::MBResult::kYes}},
        {"offline", One([](auto& b) { SetOffline(b, "A"); }), false, {offline}},
        {"Trimwise clip", One({}, TrimwiseOf("src")), true, {}},
        {"Trimwise clip, source deleted", One({}, TrimwiseOf("")), false, {missing}},
        {"Trimwise clip, source offline", One([](auto& b) { SetOffline(b, "src"); }, TrimwiseOf("src")), false,
         {offline}},
        {"title", One({}, kTitle), false, {invalidQuick}},
        {"still image", One({}, kStill), false, {invalidQuick}},
        {"audio only", kAudioOnly, false, {noClip}},
        {"two clips", kTwo, false,
         {{u"To start using Trimwise, please select a single video clip.", u"Please select a single video clip", 1, 64,
           0}}},
        {"no active sequence", {}, false, {noClip}},
    });

    // Outside quick mode stretched and remapped clips share one box, so the speed flag no longer
    // matters.
    SetMode(false);
    Run<MomentTrimmingValidator>({
        {"stretched, expert", One(stretch), false, {invalidExpert}},
        {"three keyframes, expert", One([](auto& b) { SetKeyframes(b, "A", 3); }), false, {invalidExpert}},
    });
}

// The offline row is the only one here that expects both a box and a start. With a Trimwise clip
// the same offline state must stay silent, because that clip is accepted before the media is
// looked at.
TEST_F(SelectionChecks, PanAndZoom) {
    const Box noClip{u"To start Pan and Zoom tool please select a single Image or Video clip.",
                     u"Please select a Clip or Image", 1, 64, 0};
    const Box offline{u"Selected Media is currently offline and you might not be able to use Pan and Zoom Mode "
                      u"properly.",
                      u"Media Offline", 1, 16, 0};
    SetMode(false);
    Run<KenBurnsValidator>({
        {"plain video", One(), true, {}},
        {"still image", One({}, kStill), true, {}},
        {"offline warns and starts", One([](auto& b) { SetOffline(b, "A"); }), true, {offline}},
        {"adjustment layer",
         One([](auto& b) { MakeAdjustmentLayer(b, "A"); }),
         false,
         {{u"Pan and Zoom does not work for Adjustment Layer", u"Please select a valid Video clip or Image", 1, 16, 0}}},
        {"Trimwise clip, offline", One([](auto& b) { SetOffline(b, "A"); }, TrimwiseOf("src")), true, {}},
        {"nothing selected", kNothing, false, {noClip}},
        {"two clips", kTwo, false,
         {{u"Please select a single Image or Video Clip at a time for Pan and Zoom tool.",
           u"Please select a single Image or Video Clip", 1, 64, 0}}},
        {"no active sequence", {}, false, {noClip}},
    });
}

// This check only counts items, so a title and an offline adjustment layer pass without a box, and
// the four refusals share one text.
TEST_F(SelectionChecks, Glowmend) {
    const Box invalid{u"Glowmend works only on a Video or an Image.", u"Invalid Selection", 1, 16, 0};
    SetMode(true);
    Run<GlowmendValidator>({
        {"plain video", One(), true, {}},
        {"still image", One({}, kStill), true, {}},
        {"title", One({}, kTitle), true, {}},
        {"offline adjustment layer", One([](auto& b) { SetOffline(b, "A"); MakeAdjustmentLayer(b, "A"); }), true, {}},
        {"two clips", kTwo, false, {invalid}},
        {"nothing selected", kNothing, false, {invalid}},
        {"audio only", kAudioOnly, false, {invalid}},
        {"no active sequence", {}, false, {invalid}},
    });
}

}  // namespace
}  // namespace WF::testing
