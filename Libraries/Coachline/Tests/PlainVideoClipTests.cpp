// Which timeline items the guided edits accept as plain video clips.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "BE/IAction.h"
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "Coachline/IsPlainVideoClip.h"
#include "Dravo/ClipKinds.h"
#include "qelcore/classref/Unknown.h"

namespace {

using BE::Ref;
using BE::Testing::ProjectBuilder;
using qelcore::classref::InterfaceID;
using qelcore::classref::ResultCode;

// The model's master clips have at most one stream of a type; this one
// reports a second video stream and is the real clip in all else.
class TwoVideoStreams final : public qelcore::classref::UnknownImpl<BE::IMasterClip> {
public:
    explicit TwoVideoStreams(Ref<BE::IMasterClip> real) : mReal(std::move(real)) {}
    // Only the video count is made up. GetMedia and HasMediaType still forward, so a request for
    // stream 1 gets whatever the real clip answers.
    std::int32_t GetMediaType(const BE::MediaType& type) const override {
        return type == BE::kMediaType_Video ? 2 : mReal->GetMediaType(type);
    }
    BE::PlatformString GetName() const override { return mReal->GetName(); }
    bool IsAdjustmentLayer() const override { return mReal->IsAdjustmentLayer(); }
    bool HasMediaType(const BE::MediaType& type) const override { return mReal->HasMediaType(type); }
    BE::ContentType GetContentType() const override { return mReal->GetContentType(); }
    Ref<BE::IMedia> GetMedia(std::int32_t stream) const override { return mReal->GetMedia(stream); }
    Ref<BE::ISequence> GetSequence() const override { return mReal->GetSequence(); }
    Ref<BE::IProjectItem> GetProjectItem() const override { return mReal->GetProjectItem(); }
    BE::MasterClipFlags GetFlags() const override { return mReal->GetFlags(); }
    void SetFlags(const BE::MasterClipFlags& flags) override { mReal->SetFlags(flags); }
    bool IsSplitExcluded() const override { return mReal->IsSplitExcluded(); }
    Ref<> GetClip(const BE::MediaType& type, std::int32_t index) const override { return mReal->GetClip(type, index); }
    // A query for IMasterClip has to stay with this object: forwarded, it would hand out the real
    // clip, and with it the true stream count. Other interfaces come from the real clip, so calls
    // made through them bypass this class.
    ResultCode QueryInterface(const InterfaceID& iid, void** out) override {
        if (iid == BE::IMasterClip::GetIID()) return UnknownImpl::QueryInterface(iid, out);
        return mReal->QueryInterface(iid, out);
    }

private:
    Ref<BE::IMasterClip> mReal;
};

// Swaps the master clip and nothing else. GetClip still yields the real clip, so speed and the
// like read as they do on the model's item.
class ChildOverMaster final : public qelcore::classref::UnknownImpl<BE::IChildClip> {
public:
    ChildOverMaster(Ref<BE::IChildClip> real, Ref<BE::IMasterClip> master)
        : mReal(std::move(real)), mMaster(std::move(master)) {}
    BE::PlatformString GetName() const override { return mReal->GetName(); }
    Ref<BE::IClip> GetClip() const override { return mReal->GetClip(); }
    Ref<BE::IMasterClip> GetMasterClip() const override { return mMaster; }

private:
    Ref<BE::IChildClip> mReal;
    Ref<BE::IMasterClip> mMaster;
};

// A clip item whose child clip is the given one; the real item in all else.
class ItemOverChild final : public qelcore::classref::UnknownImpl<BE::ITrackItem, BE::IClipTrackItem> {
public:
    ItemOverChild(Ref<BE::ITrackItem> real, Ref<BE::IChildClip> child)
        : mReal(std::move(real)), mChild(std::move(child)) {
        // Converts the item to its clip interface once, for the forwards below. They use the
        // result unchecked, so the item passed in must be a clip item, not a transition or a gap.
        mRealClip = Ref<BE::IClipTrackItem>(mReal);
    }
    BE::TrackItemType GetType() const override { return mReal->GetType(); }
    BE::MediaType GetMediaType() const override { return mReal->GetMediaType(); }
    std::int32_t GetTrackIndex() const override { return mReal->GetTrackIndex(); }
    BE::TickTime GetStart() const override { return mReal->GetStart(); }
    BE::TickTime GetEnd() const override { return mReal->GetEnd(); }
    BE::TickTime GetDuration() const override { return mReal->GetDuration(); }
    Ref<BE::IChildClip> GetChildClip() const override { return mChild; }
    bool IsDisabled() const override { return mRealClip->IsDisabled(); }
    bool IsLinked() const override { return mRealClip->IsLinked(); }
    bool IsGrouped() const override { return mRealClip->IsGrouped(); }
    Ref<BE::ITransitionTrackItem> GetHeadTransition() const override { return mRealClip->GetHeadTransition(); }
    Ref<BE::ITransitionTrackItem> GetTailTransition() const override { return mRealClip->GetTailTransition(); }
    Ref<BE::IAction> CreateTailTransitionAction(const Ref<BE::ITransitionTrackItem>& transition) override {
        return mRealClip->CreateTailTransitionAction(transition);
    }

private:
    Ref<BE::ITrackItem> mReal;
    Ref<BE::IClipTrackItem> mRealClip;
    Ref<BE::IChildClip> mChild;
};

// Wraps from the inside out: the master clip first, then a child clip that returns it, then an
// item that returns that child. The model's sequence keeps its own item, and only the returned
// reference leads to the two streams. The item must have a child clip, since it is used unchecked.
Ref<BE::ITrackItem> WithTwoVideoStreams(const Ref<BE::ITrackItem>& item) {
    const auto child = Ref<BE::IClipTrackItem>(item)->GetChildClip();
    const auto master = qelcore::classref::MakeRef<TwoVideoStreams>(child->GetMasterClip());
    const auto over = qelcore::classref::MakeRef<ChildOverMaster>(child, Ref<BE::IMasterClip>(master));
    return Ref<BE::ITrackItem>(qelcore::classref::MakeRef<ItemOverChild>(item, Ref<BE::IChildClip>(over)));
}

// Works on the clip inside item A, so A must already be in the sequence. Rows therefore call this
// from their item step.
void SetSpeed(ProjectBuilder& b, double speed) {
    Ref<BE::IClipTrackItem>(b.Item("A"))->GetChildClip()->GetClip()->SetSpeed(speed);
}

// Describes the media under the name A, for use in the before step, ahead of the Add that places
// A. Fields not set here keep their defaults.
void SetContent(ProjectBuilder& b, BE::ContentType content, bool hasVideo = true) {
    BE::MediaDescription d;
    d.content = content;
    d.hasVideo = hasVideo;
    b.SetMedia("A", d);
}

// One row of the table. The test runs before on a builder without clips, then adds the sequence,
// then calls item. An empty before is skipped, but item is called unchecked and must be set.
struct ClipCase {
    // More than a label: the loop compares it with "empty reference" to decide whether an item
    // must exist, so that row can't be renamed on its own.
    const char* name;
    // Prepares the media before the clips are added.
    std::function<void(ProjectBuilder&)> before;
    // Changes the added clip, or picks another item of the sequence.
    std::function<Ref<BE::ITrackItem>(ProjectBuilder&)> item;
    bool plain;
};

Ref<BE::ITrackItem> ClipA(ProjectBuilder& b) { return b.Item("A"); }
std::function<Ref<BE::ITrackItem>(ProjectBuilder&)> AtSpeed(double speed) {
    // Captures the speed by value, because the function runs long after AtSpeed has returned.
    return [speed](ProjectBuilder& b) {
        SetSpeed(b, speed);
        return b.Item("A");
    };
}

TEST(IsPlainVideoClip, AnswersForEveryKindOfItem) {
    // The rates close in on the tolerance: 0.00004 away from 1 still counts as normal, 0.0001 away
    // on either side does not. NaN has its own row because every ordering comparison with it is
    // false, so a check that only rejects differences above a limit would let it through.
    const ClipCase cases[] = {
        {"plain", {}, ClipA, true},
        {"rate just inside normal", {}, AtSpeed(1.00004), true},
        {"rate 1.0001", {}, AtSpeed(1.0001), false},
        {"rate 0.9999", {}, AtSpeed(0.9999), false},
        {"rate NaN", {}, AtSpeed(std::numeric_limits<double>::quiet_NaN()), false},
        {"rate infinite", {}, AtSpeed(std::numeric_limits<double>::infinity()), false},
        {"Trimwise item", [](ProjectBuilder& b) { b.Trimwise("A", "src"); }, ClipA, false},
        {"rich title",
         {},
         [](ProjectBuilder& b) {
             // The kind is set on the master clip, not on the item, and after the clip has been
             // added.
             Dravo::Testing::SetClipKind(b.Master("A"), Dravo::Testing::ClipKind::kRichTitle);
             return b.Item("A");
         },
         false},
        {"two video streams", {}, [](ProjectBuilder& b) { return WithTwoVideoStreams(b.Item("A")); }, false},
        {"no video stream", [](ProjectBuilder& b) { SetContent(b, BE::ContentType::kAudio, false); }, ClipA, false},
        {"title media", [](ProjectBuilder& b) { SetContent(b, BE::ContentType::kTitle); }, ClipA, false},
        {"still", [](ProjectBuilder& b) { SetContent(b, BE::ContentType::kStill); }, ClipA, false},
        {"offline",
         {},
         [](ProjectBuilder& b) {
             b.Master("A")->GetMedia(0)->SetOffline(true);
             return b.Item("A");
         },
         false},
        {"transition",
         {},
         [](ProjectBuilder& b) {
             // A ends and B starts at second 2, so this looks up the transition at their cut.
             return b.Track(BE::kMediaType_Video, 0)
                 ->GetTrackItem(BE::kTrackItemType_Transition, BE::Testing::Seconds(2));
         },
         false},
        {"gap",
         {},
         [](ProjectBuilder& b) {
             // B ends at 4 and C starts at 6, so second 5 lies inside the gap.
             return b.Track(BE::kMediaType_Video, 0)->GetTrackItem(BE::kTrackItemType_Empty, BE::Testing::Seconds(5));
         },
         false},
        {"empty reference", {}, [](ProjectBuilder&) { return Ref<BE::ITrackItem>(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new builder for each row, so that a speed or media change can't reach the next one.
        ProjectBuilder b;
        if (c.before) c.before(b);
        b.Add("V1: A[0,2) B[2,4) C[6,8) {A|B 1 0.5}");
        const auto item = c.item(b);
        // A lookup that finds nothing would give an empty reference, which is also expected to
        // answer false. Without this check the transition and gap rows could pass without testing
        // their item.
        if (std::string(c.name) != "empty reference") {
            ASSERT_TRUE(item);
        }
        EXPECT_EQ(GEW::IsPlainVideoClip(item), c.plain);
    }
}

}  // namespace
