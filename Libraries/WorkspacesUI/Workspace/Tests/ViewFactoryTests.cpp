// The view registry: one view object per id, made once by class id; a miss
// asks the module owner once through the workspace station.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Tuvex/SubView.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"

namespace WSP {
namespace {

using qelcore::classref::InterfaceRef;
using qelcore::utility::Guid;
using qelcore::utility::PlatformString;

// Raised by the TestView constructor and lowered by its destructor, so it equals the number of
// TestView objects still referenced somewhere. A reference left behind shows up in TearDown as a
// count above 0.
int gLiveViews = 0;
int gWindowDestroys = 0;

// A template over the base, so that both kinds of window, WindowImpl and SubView, count into the
// same gWindowDestroys.
template <class Base>
class CountingWindow : public Base {
public:
    using Base::Base;
    void Destroy() override {
        ++gWindowDestroys;
        Base::Destroy();
    }
};

// A view whose window is a WindowImpl or a SubView; it can create it under a
// parent so that ClearViewMap has something to destroy.
class TestView : public qelcore::classref::UnknownImpl<IWSPView> {
public:
    explicit TestView(bool subView) {
        ++gLiveViews;
        if (subView) mWindow = std::make_unique<CountingWindow<Tuvex::SubView>>();
        else mWindow = std::make_unique<CountingWindow<Tuvex::WindowImpl>>();
    }
    ~TestView() override { --gLiveViews; }
    void Init(Tuvex::Commander* commander) override { mWindow->SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return mWindow.get(); }

    // The two window kinds are created through different signatures, so the kind is found first.
    // The static_cast in the else branch holds because the constructor makes nothing but a SubView
    // or a WindowImpl.
    void CreateUnder(Tuvex::OSWindow& parent) {
        if (auto* sub = dynamic_cast<Tuvex::SubView*>(mWindow.get())) sub->Create(&parent, {0, 0, 10, 10});
        else static_cast<Tuvex::OSWindow*>(mWindow.get())->Create("View", &parent, {0, 0, 10, 10});
    }

private:
    std::unique_ptr<Tuvex::ViewBase> mWindow;
};

// Answers no view interface: its entry stays empty.
class NotAView : public qelcore::classref::UnknownImpl<qelcore::classref::Unknown> {};

const Guid kWindowViewClass{"{8F0C2B64-1E7A-4C38-9D51-2A6B7E40C911}"};
const Guid kSubViewClass{"{8F0C2B64-1E7A-4C38-9D51-2A6B7E40C912}"};
const Guid kNotAViewClass{"{8F0C2B64-1E7A-4C38-9D51-2A6B7E40C913}"};
// Left out of RegisterTestClasses on purpose: registering a view under it must throw.
const Guid kUnknownClass{"{8F0C2B64-1E7A-4C38-9D51-2A6B7E40C9FF}"};

// Runs before each test, so the same class ids are registered again and again in one process. Each
// lambda makes a fresh object per call, which lets one class id serve several view ids.
void RegisterTestClasses() {
    using qelcore::classref::ClassFactory;
    ClassFactory::RegisterClassW(kWindowViewClass, "kWindowViewClass", "TestView",
                                 [] { return InterfaceRef<>(qelcore::classref::MakeRef<TestView>(false)); });
    ClassFactory::RegisterClassW(kSubViewClass, "kSubViewClass", "TestSubView",
                                 [] { return InterfaceRef<>(qelcore::classref::MakeRef<TestView>(true)); });
    ClassFactory::RegisterClassW(kNotAViewClass, "kNotAViewClass", "NotAView",
                                 [] { return InterfaceRef<>(qelcore::classref::MakeRef<NotAView>()); });
}

// Stands for the workspace manager: loads "the module" of a view by
// registering a class for it while the broadcast runs.
class ModuleLoader : public qelcore::messaging::Listener {
public:
    // A null class id gives a loader that only records the requests and registers nothing, for the
    // tests in which the miss has to stay a miss.
    explicit ModuleLoader(Guid classToRegister) : mClass(classToRegister) {
        qelcore::messaging::AddListener(kStation_Workspace, this);
    }
    ~ModuleLoader() override { qelcore::messaging::RemoveListener(kStation_Workspace, this); }
    // Messages of other types on the station are passed over. The registration happens inside the
    // broadcast, while GetView is still running, so the view is in the map by the time GetView
    // returns its result.
    void ListenToMessage(const qelcore::messaging::Message& message) override {
        const auto* load = message.As<LoadViewDependenciesAndRegisterMessage>();
        if (!load) return;
        requests.push_back(load->GetViewID());
        if (!mClass.IsNull()) ViewFactory::RegisterView(mClass, load->GetViewID());
    }
    std::vector<PlatformString> requests;

private:
    Guid mClass;
};

class ViewFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        // Cleared before the counter is zeroed, since windows destroyed by this call would
        // otherwise be counted against the test.
        ViewFactory::ClearViewMap();
        gWindowDestroys = 0;
    }
    void TearDown() override {
        // The registry holds references to its views, so it has to go before the live count is
        // checked. References held by the test body are gone already, as its locals end before
        // TearDown runs.
        ViewFactory::DeleteInstance();
        EXPECT_EQ(gLiveViews, 0);
    }
};

TEST_F(ViewFactoryTest, AMissAsksOnceAndReturnsTheViewRegisteredMeanwhile) {
    ModuleLoader loader(kWindowViewClass);
    auto factory = ViewFactory::Instance();
    IWSPViewRef view = factory->GetView(u"Timeline");
    ASSERT_TRUE(view);
    EXPECT_EQ(loader.requests, std::vector<PlatformString>{u"Timeline"});

    // Found now: no further request, and always the same object.
    EXPECT_TRUE(factory->GetView(u"Timeline").IsSameObject(view));
    EXPECT_EQ(loader.requests.size(), 1u);
}

// A key in the map is not enough to stop a request; only an entry with a view does that. One
// lookup of Nowhere and two of Broken therefore give three requests, and RegisterView itself adds
// none.
TEST_F(ViewFactoryTest, MissingAndEmptyEntriesAskOnEveryCall) {
    ModuleLoader nobody{Guid()};
    auto factory = ViewFactory::Instance();
    EXPECT_FALSE(factory->GetView(u"Nowhere"));
    EXPECT_TRUE(ViewFactory::GetViewMap().empty());

    ViewFactory::RegisterView(kNotAViewClass, u"Broken");
    ASSERT_EQ(ViewFactory::GetViewMap().count(u"Broken"), 1u);  // an empty entry
    EXPECT_FALSE(factory->GetView(u"Broken"));
    EXPECT_FALSE(factory->GetView(u"Broken"));
    EXPECT_EQ(nobody.requests, (std::vector<PlatformString>{u"Nowhere", u"Broken", u"Broken"}));
}

TEST_F(ViewFactoryTest, TheFirstRegistrationStaysAndUnknownClassesInsertNothing) {
    ViewFactory::RegisterView(kWindowViewClass, u"Monitor");
    IWSPViewRef first = ViewFactory::Instance()->GetView(u"Monitor");
    // The id is taken, so this call changes nothing in the map, although it does build a TestView
    // that is dropped again.
    ViewFactory::RegisterView(kSubViewClass, u"Monitor");
    EXPECT_TRUE(ViewFactory::Instance()->GetView(u"Monitor").IsSameObject(first));
    EXPECT_EQ(gLiveViews, 1);  // the second object was made and let go

    // The exception must leave the map as it was, without an empty entry under the id, unlike the
    // class that exists but answers no view interface.
    EXPECT_THROW(ViewFactory::RegisterView(kUnknownClass, u"Ghost"), qelcore::classref::InterfaceNotFoundException);
    EXPECT_EQ(ViewFactory::GetViewMap().count(u"Ghost"), 0u);
}

// Four entries cover the cases: two views with created windows, one whose window was never created
// and one empty entry. Three TestViews are alive before the clearing, yet just two windows get a
// Destroy call, and all three views are released.
TEST_F(ViewFactoryTest, ClearingDestroysOnlyCreatedWindowsAndReleasesEveryView) {
    Tuvex::WindowImpl main;
    main.CreateTopLevel("Main", {0, 0, 200, 100});
    ViewFactory::RegisterView(kWindowViewClass, u"CreatedWindow");
    ViewFactory::RegisterView(kWindowViewClass, u"NeverCreated");
    ViewFactory::RegisterView(kSubViewClass, u"CreatedSubView");
    ViewFactory::RegisterView(kNotAViewClass, u"Empty");
    // The cast is valid only for ids registered with one of the two TestView classes; Empty would
    // give null. The pointer is borrowed from the map and must not be used after ClearViewMap.
    auto created = [](const char16_t* id) {
        return static_cast<TestView*>(ViewFactory::GetViewMap().at(id).get());
    };
    created(u"CreatedWindow")->CreateUnder(main);
    created(u"CreatedSubView")->CreateUnder(main);
    EXPECT_EQ(gLiveViews, 3);

    ViewFactory::ClearViewMap();
    EXPECT_EQ(gWindowDestroys, 2);
    EXPECT_EQ(gLiveViews, 0);
    EXPECT_TRUE(ViewFactory::GetViewMap().empty());
}

TEST_F(ViewFactoryTest, ANewFactoryAfterDeleteInstanceStartsEmpty) {
    auto factory = ViewFactory::Instance();
    void* out = nullptr;
    EXPECT_EQ(factory->QueryInterface(ViewFactory::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(out, factory.get());
    // A refused interface also has to overwrite the out pointer: it still holds the factory from
    // the query above, so null proves that it was written.
    EXPECT_EQ(factory->QueryInterface(IWSPView::GetIID(), &out), qelcore::classref::kResult_NoInterface);
    EXPECT_EQ(out, nullptr);

    ViewFactory::RegisterView(kWindowViewClass, u"Monitor");
    // The test's own reference is dropped first, so that it does not keep the old factory in use
    // across DeleteInstance.
    factory.Reset();
    ViewFactory::DeleteInstance();
    EXPECT_EQ(gLiveViews, 0);
    // Registers nothing, so a view found below could only be left over from the old factory.
    ModuleLoader nobody{Guid()};
    EXPECT_FALSE(ViewFactory::Instance()->GetView(u"Monitor"));
}

// The order is that of UTF-16 code units, not of code points. U+1F600 is stored as D83D DE00, and
// D83D is less than FFFF, so it comes before U+FFFF although its code point is larger. The entries
// are empty views, as only the keys matter here.
TEST_F(ViewFactoryTest, IdsSortByCodeUnitsWithPrefixesFirst) {
    const PlatformString ids[] = {u"b", u"\uFFFF", u"ab", u"\U0001F600", u"a", u"\u00E9", u"Z"};
    for (const auto& id : ids) ViewFactory::RegisterView(kNotAViewClass, id);
    std::vector<PlatformString> order;
    for (const auto& [id, view] : ViewFactory::GetViewMap()) order.push_back(id);
    const std::vector<PlatformString> expected = {u"Z", u"a", u"ab", u"b", u"\u00E9", u"\U0001F600", u"\uFFFF"};
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace WSP
