/*
 * Builds a timeline for a workflow test, makes it the active sequence and can later prove that the
 * model was left alone. A test hands Activate a function that adds clips to the builder, alters
 * them with the free helpers and selects them. Activate then publishes the project and its
 * sequence and keeps a text description, which ExpectModelUnchanged compares with a new one. The
 * message box script and the main-thread queue are shared outside the fixture, so both are emptied
 * before and after each test.
 */
#pragma once
// Test support for the tool workflows: timeline selections built with the
// model's project builder and made active, an application object that
// answers the editing mode, and the message boxes a check showed.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Tuvex/Application.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "qelcore/threads/MainThread.h"

namespace WF::testing {

using BE::Testing::ProjectBuilder;

// The mode is fixed for the object's life; SetMode changes it by building another application.
class ModeApplication : public Tuvex::Application {
public:
    explicit ModeApplication(bool quick) : Tuvex::Application(u"Cutwright", 0), mQuick(quick) {}
    bool IsQuickMode() const override { return mQuick; }

private:
    bool mQuick;
};

// What a box showed, in the terms the checks use.
struct Box {
    std::u16string text;
    std::u16string title;
    // With these defaults an expected box need give just its text and title; the rest is then
    // compared with 1, 64 and 0.
    int buttons = 1;
    int icon = 64;
    int defaultAnswer = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// GoogleTest finds this by argument lookup when it prints a failed comparison. The title takes
// part in the comparison but is not printed.
inline void PrintTo(const Box& b, std::ostream* os) {
    std::string t;
    // Each UTF-16 unit outside ASCII becomes one '?', so a surrogate pair prints as two.
    for (char16_t c : b.text) t += c < 128 ? char(c) : '?';
    *os << "{\"" << t << "\", buttons " << b.buttons << ", icon " << b.icon << ", default " << b.defaultAnswer << "}";
}

// Records are cleared by SetUp and Activate, so the list covers the boxes since the last of these.
inline std::vector<Box> ShownBoxes() {
    std::vector<Box> boxes;
    for (const auto& r : Tuvex::Testing::MessageBoxScript::GetRecords())
        boxes.push_back({r.text, r.title, r.buttons, r.icon, r.defaultAnswer});
    return boxes;
}

// Facts of the model, set on the clips of a name.
inline BE::Ref<BE::IChildClip> ChildOf(ProjectBuilder& b, const std::string& name) {
    // The helpers use the result at once, so the name must be that of a clip already added.
    return BE::Ref<BE::IClipTrackItem>(b.Item(name))->GetChildClip();
}
inline void SetSpeed(ProjectBuilder& b, const std::string& name, double speed) {
    ChildOf(b, name)->GetClip()->SetSpeed(speed);
}
inline void SetKeyframes(ProjectBuilder& b, const std::string& name, std::size_t count) {
    std::vector<qelmediatypes::TickTime> keys;
    // Keys lie a millisecond apart from zero: a count of 3 gives 0, 1 and 2 ms. Multiplying before
    // dividing keeps rounding from adding up.
    for (std::size_t i = 0; i < count; ++i) keys.push_back(qelmediatypes::kTime_OneSecond * std::int64_t(i) / 1000);
    ChildOf(b, name)->GetClip()->GetTimeRemapping()->SetKeyframes(std::move(keys));
}
// The state belongs to the master clip's first media, not to the timeline item.
inline void SetOffline(ProjectBuilder& b, const std::string& name) { b.Master(name)->GetMedia(0)->SetOffline(true); }
inline void MakeAdjustmentLayer(ProjectBuilder& b, const std::string& name) {
    // A changed copy is written back, which keeps the other flags as they were.
    auto flags = b.Master(name)->GetFlags();
    flags.adjustmentLayer = true;
    b.Master(name)->SetFlags(flags);
}
inline void AddEffect(ProjectBuilder& b, const std::string& name) {
    BE::Ref<BE::IComponentOwner>(b.Item(name))->GetComponentChain()->AddEffect(u"Vibrance");
}
inline void AddStabiliser(ProjectBuilder& b, const std::string& name) {
    BE::Ref<BE::IComponentOwner>(b.Item(name))->GetComponentChain()->SetStabilizer(true);
}
inline void SetContent(ProjectBuilder& b, const std::string& name, BE::ContentType content) {
    BE::MediaDescription d;
    d.content = content;
    b.SetMedia(name, d);
}
inline void Select(ProjectBuilder& b, std::initializer_list<const char*> names) {
    // Adds to the current selection without clearing it, so a second call extends the first.
    for (const char* n : names) b.Sequence()->GetCurrentSelection()->Add(b.Item(n));
}

// A project made active with its selection; the model's text and history
// are kept to show that a check changed nothing.
class SelectionScene : public ::testing::Test {
protected:
    void SetUp() override {
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::MessageBoxScript::Clear();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
    }
    void TearDown() override {
        Dravo::SetProject({});
        mApplication.reset();
        Tuvex::Testing::MessageBoxScript::Clear();
        qelcore::threads::ClearMainThreadQueue();
    }

    void SetMode(bool quick) {
        mApplication.reset();
        mApplication.emplace(quick);
    }
    // Builds the scene (or none: no project, no active sequence).
    void Activate(const std::function<void(ProjectBuilder&)>& build) {
        // The old project stops being active before its builder is destroyed.
        Dravo::SetProject({});
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        mBuilder.reset();
        if (!build) return;
        mBuilder.emplace();
        build(*mBuilder);
        Dravo::SetProject(mBuilder->Project());
        Dravo::SetActiveSequence(mBuilder->Sequence());
        // Taken last, so the building steps themselves don't count as changes.
        mDescribed = BE::Testing::Describe(mBuilder->Sequence());
    }
    void ExpectModelUnchanged() const {
        if (!mBuilder) return;
        EXPECT_EQ(BE::Testing::Describe(mBuilder->Sequence()), mDescribed);
        // A change that was made and taken back leaves the same text, so the changed flag and the
        // undo history are checked as well.
        EXPECT_FALSE(mBuilder->Project()->IsChanged());
        EXPECT_FALSE(BE::Ref<BE::IExecutor>(mBuilder->Project())->CanUndo());
    }

    std::optional<ProjectBuilder> mBuilder;
    std::optional<ModeApplication> mApplication;
    std::string mDescribed;
};

}  // namespace WF::testing
