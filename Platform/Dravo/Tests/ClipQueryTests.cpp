// The master-clip, media and clip queries the tools' selection checks read.
#include <gtest/gtest.h>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;

TEST(ClipQueries, AnswersFollowTheMediaAndTheFlags) {
    // The content, hasVideo and offline fields are fed into the media, and hasVideo and offline
    // are also expected back. The still and title fields are purely expected answers.
    struct Case {
        const char* name;
        ContentType content;
        bool hasVideo;
        bool offline;
        bool still;
        bool title;
    };
    // "lost" differs from "movie" only in being offline, which shows that the offline answer comes
    // from that flag and not from the content type.
    const Case cases[] = {
        {"movie", ContentType::kMovie, true, false, false, false},
        {"photo", ContentType::kStill, true, false, true, false},
        {"song", ContentType::kAudio, false, false, false, false},
        {"lost", ContentType::kMovie, true, true, false, false},
        {"caption", ContentType::kTitle, true, false, false, true},
    };
    for (const auto& c : cases) {
        // Each case gets its own project, so no media carries over from the case before.
        ProjectBuilder b;
        MediaDescription d;
        d.content = c.content;
        d.hasVideo = c.hasVideo;
        d.offline = c.offline;
        b.SetMedia(c.name, d);
        auto master = b.Master(c.name);
        EXPECT_EQ(master->GetMediaType(kMediaType_Video), c.hasVideo ? 1 : 0) << c.name;
        EXPECT_EQ(Dravo::MasterClip::IsStill(master), c.still) << c.name;
        EXPECT_EQ(Dravo::ProjectItemHelpers::IsMediaOffline(master), c.offline) << c.name;
        EXPECT_EQ(MasterClipUtils::GetContentType(master), static_cast<std::int32_t>(c.content));
        auto media = MasterClipUtils::GetMedia(master, 0);
        ASSERT_TRUE(media);
        // The source converts to ITitleSource only for a title, so an empty ref is the expected
        // answer for the other kinds.
        EXPECT_EQ(bool(Ref<ITitleSource>{media->GetSource()}), c.title) << c.name;
        EXPECT_EQ(bool(Ref<IVideoStream>{media->GetStream(kMediaType_Video)}), c.hasVideo) << c.name;
    }
    // A null master clip is a valid question: it is not offline and its content type is 0.
    EXPECT_FALSE(Dravo::ProjectItemHelpers::IsMediaOffline({}));
    EXPECT_EQ(MasterClipUtils::GetContentType({}), 0);
}

TEST(ClipQueries, ClipFlagsEffectsAndRemappingKeyframes) {
    ProjectBuilder b("V1: A[0,2) M[2,4)");
    auto flags = b.Master("M")->GetFlags();
    // The flags are a local copy, so the change reaches the master clip only through SetFlags.
    flags.trimwiseResult = true;
    b.Master("M")->SetFlags(flags);
    EXPECT_TRUE(Dravo::MTUtils::IsMTTrackItem(b.Item("M")));
    EXPECT_FALSE(Dravo::MTUtils::IsMTTrackItem(b.Item("A")));

    Ref<IClipTrackItem> clip{b.Item("A")};
    auto chain = Ref<IComponentOwner>{b.Item("A")}->GetComponentChain();
    // Asked before any effect is added, so the true answer below can only come from AddEffect.
    EXPECT_FALSE(Dravo::Utilities::TrackItemHasEffectsApplied(b.Item("A"), b.Sequence(), false));
    chain->AddEffect(u"Vibrance");
    EXPECT_TRUE(Dravo::Utilities::TrackItemHasEffectsApplied(b.Item("A"), b.Sequence(), false));
    // The stabilizer has its own switch on the chain and its own query, apart from effects added
    // by name.
    chain->SetStabilizer(true);
    EXPECT_TRUE(Dravo::Utilities::IsStabilizerEffectApplied(b.Item("A")));

    auto childClip = clip->GetChildClip()->GetClip();
    EXPECT_EQ(childClip->GetSpeed(), 1.0);
    // Keyframes at 0, 1 and 2 s; the query below spans the whole time range and must return all
    // three.
    childClip->GetTimeRemapping()->SetKeyframes({qelmediatypes::kTime_Zero, qelmediatypes::kTime_OneSecond,
                                                 qelmediatypes::kTime_OneSecond * 2});
    auto component = Dravo::Component::Create(b.Sequence(), childClip->GetTimeRemapping());
    auto param = component->GetParam(0);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->GetKeyframes(-qelmediatypes::kTime_Max, qelmediatypes::kTime_Max).size(), 3u);
    // Time remapping offers a single parameter here, so index 1 gives an empty ref.
    EXPECT_FALSE(component->GetParam(1));
}

TEST(ClipQueries, WorkflowModeMessageIsPostedOnTheWorkflowStation) {
    // Messages left in the queue by an earlier test would otherwise be delivered during the pump
    // below.
    qelcore::threads::ClearMainThreadQueue();
    qelcore::testing::MessageCatcher catcher(Dravo::kStation_Workflow);
    qelcore::messaging::PostMessageToUIThread(Dravo::kStation_Workflow,
                                              Dravo::SetupWorkflowModeMessage(u"MTView.ID", u"momenttrimming", u"MTView"));
    // Posting only queues the message. The catcher sees nothing until the main thread's queue is
    // pumped.
    EXPECT_EQ(catcher.Count(), 0u);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    const auto* m = catcher.Last<Dravo::SetupWorkflowModeMessage>();
    // An assert, because the lines below dereference the pointer.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetScope(), u"momenttrimming");
    EXPECT_EQ(m->GetMainView(), u"MTView");
}
}  // namespace
