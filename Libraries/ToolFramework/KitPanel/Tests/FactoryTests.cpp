// The panel factory and the contract every panel keeps: creation by class
// id into one process-wide list, teardown, the Initialize cycle, interface
// queries and the published values.
#include <gtest/gtest.h>

#include "KitPanel/BackgroundKitPanel.h"
#include "KitPanel/KitPanelFactory.h"
#include "KitPanel/KitPanelIDs.h"
#include "KitPanel/KitPanelModule.h"
#include "KitPanel/TextKitPanel.h"
#include "KitPanelTestSupport.h"
#include "Tuvex/Scale.h"

namespace kitpanel_test {
namespace {

using KitPanel::IKitPanel;
using KitPanel::KitPanelFactory;
using qelcore::classref::MakeRef;
using qelcore::utility::Guid;

// No panel is made for this id. Handed to Initialize it adds nothing to the list, and
// GetKitPanelRef answers it with an empty reference.
const Guid kUnmapped("{00000000-1111-2222-3333-444444444444}");

// Fixture for tests that read and change the shared panel list. Sizes such as 2 are checked
// exactly, so a panel left over from an earlier test would break them.
class FactoryTest : public KitPanelTest {
protected:
    // The factories local to a test body are gone by now, yet the list can still hold their
    // panels, so a new factory does the clearing. It runs before the base teardown.
    void TearDown() override {
        // Leaves the process-wide list empty for the next test.
        auto cleanup = MakeRef<KitPanelFactory>();
        // An empty id list takes the factory through Initialize without adding a panel, so the
        // Uninitialize that follows runs on an initialised factory.
        std::vector<Guid> none;
        cleanup->Initialize(none);
        cleanup->Uninitialize();
        KitPanelTest::TearDown();
    }
};

// The two id lists overlap on the background back end. The first factory makes two panels; the
// second asks for one of them again, and the list must stay at two with the same object in it.
TEST_F(FactoryTest, FactoriesShareOnePanelPerBackEnd) {
    auto first = MakeRef<KitPanelFactory>();
    EXPECT_FALSE(first->GetKitPanelRef(Dravo::kBackgroundToolBEClassID)) << "nothing made before any Initialize";

    // Panels are requested and looked up by the class id of their back end, while GetClassID on
    // the result gives the panel's own id.
    std::vector<Guid> ids{Dravo::kTextToolBEClassID, Dravo::kBackgroundToolBEClassID};
    first->Initialize(ids);
    EXPECT_TRUE(first->IsInitialized());
    ASSERT_EQ(first->GetKitPanelVec().size(), 2u);
    const auto text = first->GetKitPanelRef(Dravo::kTextToolBEClassID);
    const auto background = first->GetKitPanelRef(Dravo::kBackgroundToolBEClassID);
    ASSERT_TRUE(text && background);
    EXPECT_EQ(text->GetClassID(), KitPanel::kTextKitPanelClassID);
    EXPECT_EQ(background->GetClassID(), KitPanel::kBackgroundKitPanelClassID);

    auto second = MakeRef<KitPanelFactory>();
    std::vector<Guid> backgroundOnly{Dravo::kBackgroundToolBEClassID};
    second->Initialize(backgroundOnly);
    EXPECT_EQ(second->GetKitPanelVec().size(), 2u);
    // Addresses are compared, not contents: both factories must hand out the very same vector, so
    // that a change made through one shows through the other.
    EXPECT_EQ(&second->GetKitPanelVec(), &first->GetKitPanelVec());
    EXPECT_EQ(second->GetKitPanelRef(Dravo::kBackgroundToolBEClassID).get(), background.get());
    EXPECT_FALSE(second->GetKitPanelRef(kUnmapped));
}

TEST_F(FactoryTest, UnmappedOrEmptyListsCreateNothingButInitialise) {
    // Each pass needs a new factory, because one that is initialised ignores further ids. The
    // second pass also relies on the first having left the shared list empty.
    for (std::vector<Guid> ids : {std::vector<Guid>{kUnmapped}, std::vector<Guid>{}}) {
        auto factory = MakeRef<KitPanelFactory>();
        factory->Initialize(ids);
        EXPECT_TRUE(factory->IsInitialized());
        EXPECT_TRUE(factory->GetKitPanelVec().empty());
        // Initialised already: a second call does nothing.
        std::vector<Guid> text{Dravo::kTextToolBEClassID};
        // This id does map to a panel, so the list would grow to one if the call were not ignored.
        // An unmapped id would prove nothing here.
        factory->Initialize(text);
        EXPECT_TRUE(factory->GetKitPanelVec().empty());
    }
}

TEST_F(FactoryTest, UninitializeTearsDownEveryPanelAndEndsTheCycle) {
    auto first = MakeRef<KitPanelFactory>();
    std::vector<Guid> ids{Dravo::kTextToolBEClassID, Dravo::kBackgroundToolBEClassID};
    first->Initialize(ids);
    // These two references keep the panels alive once the list has dropped them, so their state
    // can still be read after the teardown.
    const auto text = first->GetKitPanelRef(Dravo::kTextToolBEClassID);
    const auto background = first->GetKitPanelRef(Dravo::kBackgroundToolBEClassID);
    ASSERT_TRUE(text->Initialize(&host, MakeBackEnd(Dravo::kTextToolBEClassID), qelcore::utility::ImmutableString("t")));
    ASSERT_TRUE(background->Initialize(&host, MakeBackEnd(Dravo::kBackgroundToolBEClassID),
                                       qelcore::utility::ImmutableString("b")));
    // With real windows open, the later check that IsCreated is false shows that the teardown
    // closed them. They stand side by side: text from x 0 to 300, background from 300 to 600.
    CreatePanelWindow(*text, host, Tuvex::Rect(0, 0, 300, 400));
    CreatePanelWindow(*background, host, Tuvex::Rect(300, 0, 300, 400));

    // Any factory tears down the panels of the process.
    auto other = MakeRef<KitPanelFactory>();
    // With no ids, this factory has made none of the panels it is about to tear down; they all
    // came from the first one.
    std::vector<Guid> none;
    other->Initialize(none);
    other->Uninitialize();
    EXPECT_FALSE(other->IsInitialized());
    EXPECT_TRUE(first->GetKitPanelVec().empty());
    for (const auto& panel : {text, background}) {
        EXPECT_FALSE(panel->GetView()->IsCreated());
        EXPECT_FALSE(panel->IsInitialized());
    }
    // The station must be gone although the background panel object is still referenced here, so
    // its removal cannot wait for the panel's destruction.
    EXPECT_FALSE(qelcore::messaging::StationExists(qelcore::utility::ImmutableString("tool.backgroundKitPanel")));

    // The torn-down factory creates nothing more; a new one makes fresh panels.
    std::vector<Guid> backgroundOnly{Dravo::kBackgroundToolBEClassID};
    other->Initialize(backgroundOnly);
    // A factory serves one cycle only: IsInitialized is false again, yet Initialize adds nothing.
    // The panels differ, as they can be initialised again after Uninitialize.
    EXPECT_TRUE(other->GetKitPanelVec().empty());
    EXPECT_FALSE(other->GetKitPanelRef(Dravo::kBackgroundToolBEClassID));
    auto fresh = MakeRef<KitPanelFactory>();
    fresh->Initialize(backgroundOnly);
    const auto again = fresh->GetKitPanelRef(Dravo::kBackgroundToolBEClassID);
    ASSERT_TRUE(again);
    // The old panel is still held by the test, so its address cannot have been reused, and a
    // different pointer does mean a new object.
    EXPECT_NE(again.get(), background.get());
}

TEST_F(FactoryTest, AnEmptyReferenceInTheListIsReportedByName) {
    auto factory = MakeRef<KitPanelFactory>();
    // The default-made entry is an empty reference. No Initialize is needed to plant it, since the
    // vector is reachable from a factory in any state.
    factory->GetKitPanelVec().emplace_back();
    try {
        factory->GetKitPanelRef(Dravo::kTextToolBEClassID);
        FAIL() << "no exception";
    } catch (const qelcore::classref::NullInterfaceException& e) {
        EXPECT_STREQ(e.what(), "A NULL interface pointer has been dereferenced: KitPanel::IKitPanel");
    }
    // The empty entry has to go before TearDown, whose Uninitialize works on the same list.
    factory->GetKitPanelVec().clear();
}

TEST_F(FactoryTest, TheFactoryAnswersOnlyItsOwnInterface) {
    auto factory = MakeRef<KitPanelFactory>();
    // The variable starts out holding its own address, a handy value that is not null, so a later
    // change to it can be seen.
    void* out = &out;
    EXPECT_EQ(factory->QueryInterface(KitPanelFactory::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(out, factory.get());
    // Set to a non-null value again, so that the null found after the refused query must have been
    // written by QueryInterface itself.
    out = &out;
    EXPECT_EQ(factory->QueryInterface(IKitPanel::GetIID(), &out), qelcore::classref::kResult_NoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->GetSelfRef().get(), factory->GetUnknown());
}

// The per-panel values of the contract, for both panels of this library.
struct PanelCase {
    const char* name;
    // A function rather than a ready panel, so each test that walks the table makes a fresh,
    // uninitialised one.
    InterfaceRef<IKitPanel> (*make)();
    const Guid& classID;
    const Guid& backEndClassID;
    const char16_t* displayName;
    const Guid& otherBackEnd;  // a back end the panel cannot serve
};

// Gives both panel types one signature that fits PanelCase::make. The temporary from MakeRef lives
// to the end of the return statement, so the panel is still held while the IKitPanel reference is
// made.
template <class Panel>
InterfaceRef<IKitPanel> Make() {
    return InterfaceRef<IKitPanel>(MakeRef<Panel>().get());
}

// Each row names the other row's back end as the one it must refuse, so the two panels are tested
// crosswise.
const PanelCase kPanels[] = {
    {"background", &Make<KitPanel::BackgroundKitPanel>, KitPanel::kBackgroundKitPanelClassID,
     Dravo::kBackgroundToolBEClassID, u"Background", Dravo::kTextToolBEClassID},
    {"text", &Make<KitPanel::TextKitPanel>, KitPanel::kTextKitPanelClassID, Dravo::kTextToolBEClassID, u"Text",
     Dravo::kBackgroundToolBEClassID},
};

TEST_F(FactoryTest, PanelContractValues) {
    // The conversion cuts off the fraction: a scale of 1.5 gives 525, and 1.25 gives 437 from
    // 437.5.
    const int height = int(350 * Tuvex::GetViewScaleFactor());
    for (const auto& c : kPanels) {
        SCOPED_TRACE(c.name);
        // The panel is neither initialised nor given a window here, so these values must hold from
        // creation on.
        const auto panel = c.make();
        EXPECT_EQ(panel->GetClassID(), c.classID);
        EXPECT_EQ(panel->GetToolBEClassID(), c.backEndClassID);
        EXPECT_EQ(panel->GetDisplayName(), c.displayName);
        EXPECT_EQ(panel->GetPanelHeight(), height);
        EXPECT_EQ(qelcore::classref::ClassFactory::GetClassName(c.classID),
                  std::string("KitPanel::") + (c.classID == KitPanel::kTextKitPanelClassID ? "TextKitPanel"
                                                                                           : "BackgroundKitPanel"));

        void* out = nullptr;
        EXPECT_EQ(panel->QueryInterface(IKitPanel::GetIID(), &out), qelcore::classref::kResult_OK);
        EXPECT_EQ(out, panel.get());
        // A panel also answers to its own class id, with the same pointer as for IKitPanel.
        EXPECT_EQ(panel->QueryInterface(c.classID, &out), qelcore::classref::kResult_OK);
        EXPECT_EQ(out, panel.get());
        out = &out;
        EXPECT_EQ(panel->QueryInterface(KitPanelFactory::GetIID(), &out), qelcore::classref::kResult_NoInterface);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(FactoryTest, PanelInitializeCycle) {
    for (const auto& c : kPanels) {
        SCOPED_TRACE(c.name);
        const auto panel = c.make();
        const auto backEnd = MakeBackEnd(c.backEndClassID);
        const qelcore::utility::ImmutableString name("panel");
        EXPECT_FALSE(panel->Uninitialize());
        // An empty back end and one of another tool are both refused, and neither attempt may
        // leave the panel half initialised.
        EXPECT_FALSE(panel->Initialize(&host, {}, name));
        EXPECT_FALSE(panel->Initialize(&host, MakeBackEnd(c.otherBackEnd), name)) << "a back end of another tool";
        EXPECT_FALSE(panel->IsInitialized());

        EXPECT_TRUE(panel->Initialize(&host, backEnd, name));
        EXPECT_TRUE(panel->IsInitialized());
        EXPECT_EQ(panel->GetView()->GetSuperCommander(), &host);
        // A second Initialize does more than fail: it takes the panel down, and the view loses its
        // commander. The results therefore run true, false, true, and a caller must not read false
        // as "still ready".
        EXPECT_FALSE(panel->Initialize(&host, backEnd, name)) << "initialised already";
        EXPECT_FALSE(panel->IsInitialized());
        EXPECT_EQ(panel->GetView()->GetSuperCommander(), nullptr);
        EXPECT_TRUE(panel->Initialize(&host, backEnd, name));
        EXPECT_TRUE(panel->Uninitialize());
        EXPECT_FALSE(panel->IsInitialized());
    }
}

TEST_F(FactoryTest, BackgroundPanelAttachesToItsParentAndInstallsTheParser) {
    const auto panel = Make<KitPanel::BackgroundKitPanel>();
    const auto backEnd = MakeBackEnd(Dravo::kBackgroundToolBEClassID);
    ASSERT_TRUE(panel->Initialize(&host, backEnd, qelcore::utility::ImmutableString("bg")));
    // No window has been created at this point, so the parent links checked below come from
    // Initialize alone.
    auto* window = dynamic_cast<Tuvex::OSWindow*>(panel->GetView());
    EXPECT_EQ(window->GetParentNode(), host.GetQELNode().Get());
    EXPECT_EQ(window->GetActiveParentView(), static_cast<Tuvex::ActiveView*>(&host));
    EXPECT_NE(State(backEnd).parsingCallback, nullptr);
    ASSERT_TRUE(panel->Uninitialize());
    // The window pointer stays valid after Uninitialize because the panel reference still holds
    // the object that owns the view.
    EXPECT_EQ(window->GetParentNode(), nullptr);
    EXPECT_EQ(window->GetActiveParentView(), nullptr);
}

// Uses no fixture, as nothing here touches the panel list; the class name is looked up from the id
// without making a panel.
TEST(KitPanelModuleTest, TheLibraryHoldsItsModuleOnly) {
    EXPECT_TRUE(KitPanel::GetModule());
    EXPECT_FALSE(KitPanel::GetLocalizedModule());
    EXPECT_EQ(KitPanel::kWriteOnKitPanelID, u"WriteONKitPanel");
    EXPECT_EQ(qelcore::classref::ClassFactory::GetClassName(KitPanel::kBackgroundKitPanelClassID),
              "KitPanel::BackgroundKitPanel");
}

}  // namespace
}  // namespace kitpanel_test
