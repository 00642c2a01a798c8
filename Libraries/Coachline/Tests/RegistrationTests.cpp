// The library's classes as the class factory makes them, its resource
// modules, and the constants it makes when it loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/IGEStepsInfoPanel.h"
#include "CoachMarks/IGEWorkflow.h"
#include "CoachMarks/IGEWorkflowListPanel.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/GuidedEdits.h"
#include "Coachline/LayoutSizes.h"
#include "Coachline/Panels.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Scale.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/ContractRecorder.h"

namespace {

using qelcore::classref::InterfaceID;
using qelcore::classref::InterfaceRef;
using qelcore::classref::Unknown;
using qelcore::utility::Guid;

// Runs during static initialisation, so the classes are registered before the tests ask the
// factory for them. The returned true only gives the constant a value.
const bool kRegistered = [] {
    GEW::RegisterGEWClasses();
    return true;
}();

// The references held on the object when it is of class C; 0 when it is not.
template <class C>
std::uint32_t CountIf(Unknown* object) {
    // Takes a raw pointer, so the count is not raised by the act of reading it. An object of
    // another class yields 0, which can't be mistaken for the expected 1.
    auto* typed = dynamic_cast<C*>(object);
    return typed ? typed->GetRefCount() : 0;
}

// The id is held twice, as written-out text and as the library's constant, so that a changed
// constant shows up against the text. The constants are held by reference: binding reads no value,
// so it doesn't matter whether they are initialised before this table.
struct ClassRow {
    const char* idText;
    const Guid& constant;
    const char* className;
    const InterfaceID& iid;
    // A CountIf instance for the row's class. It lets a plain table carry a type that the loops
    // can test for.
    std::uint32_t (*countIf)(Unknown*);
};

const InterfaceID& Edit() { return GE::IGEWorkflow::GetIID(); }

// A new class needs a row here and a higher count in the first test. The two panels name their own
// interfaces, the other rows share the workflow one. The class name can differ from the
// constant's, as with kGEBackgroundFadeClassID and GEBackgroundFadeEffect.
const ClassRow kClasses[] = {
    {"1C1A82C2-C758-44b0-B748-4390405C81ED", GE::kGEWorkflowListPanelClassID, "WorkflowListPanel",
     GE::IGEWorkflowListPanel::GetIID(), &CountIf<GEW::WorkflowListPanel>},
    {"0178CA7A-16DA-45ae-B887-2472A527E8E2", GE::kGEAddTransitionClassID, "GEAddTransition", Edit(),
     &CountIf<GEW::GEAddTransition>},
    {"EDA5D325-63A2-469F-9C10-EBDA5842C61A", GE::kGETimelapseClassID, "GETimelapse", Edit(),
     &CountIf<GEW::GETimelapse>},
    {"9C4572BE-E855-4335-B247-8035D6506628", GE::kGEAdjustColorContrastClassID, "GEAdjustColorContrast", Edit(),
     &CountIf<GEW::GEAdjustColorContrast>},
    {"718F18EB-B32F-4340-894A-1E6B0E378AC4", GE::kGEAddMediaClassID, "GEAddMedia", Edit(), &CountIf<GEW::GEAddMedia>},
    {"98403FB8-9381-486c-AD6C-07F886B83CD8", GE::kGEGettingStartedClassID, "GEGettingStarted", Edit(),
     &CountIf<GEW::GEGettingStarted>},
    {"9A372AD4-8F0E-4e18-BE14-09C3D287CA52", GE::kGEAddNarrationClassID, "GEAddNarration", Edit(),
     &CountIf<GEW::GEAddNarration>},
    {"5AFFBDD5-58EE-4537-AEB3-77B9449CEA0F", GE::kGEAddTitleClassID, "GEAddTitle", Edit(), &CountIf<GEW::GEAddTitle>},
    {"E681472E-80F5-4E16-A976-951FF306252A", GE::kGEAddPipClassID, "GEAddPip", Edit(), &CountIf<GEW::GEAddPip>},
    {"D1D67829-BDA3-4999-AF87-2AB9C1F66F76", GE::kGETrimClipsClassID, "GETrimClips", Edit(),
     &CountIf<GEW::GETrimClips>},
    {"6D40CEFD-3265-4E3B-866A-8F96F5BC5546", GE::kGEAddScoreClassID, "GEAddScore", Edit(), &CountIf<GEW::GEAddScore>},
    {"BAA5334F-A424-4754-AAD9-F43656FCE385", GE::kGEAnimateGraphicsClassID, "GEAnimateGraphics", Edit(),
     &CountIf<GEW::GEAnimateGraphics>},
    {"1881A7C8-1B60-4EA1-B85C-1D77F497C166", GE::kGEVideoTitleClassID, "GEVideoTitle", Edit(),
     &CountIf<GEW::GEVideoTitle>},
    {"BCA5C724-47D2-43E3-8A06-EF81E6945176", GE::kGEEffectMaskClassID, "GEEffectMask", Edit(),
     &CountIf<GEW::GEEffectMask>},
    {"6626BBA1-2354-4466-BB02-798B5C2D4588", GE::kGEColorPopClassID, "GEColorPop", Edit(), &CountIf<GEW::GEColorPop>},
    {"28C0A2C4-299E-44FB-A5B4-DB2B1065223E", GE::kGETimeRemappingClassID, "GETimeRemapping", Edit(),
     &CountIf<GEW::GETimeRemapping>},
    {"5F5D1E76-13E4-41B6-A1FD-18701D496193", GE::kGEStepsInfoPanelClassID, "StepsInfoPanel",
     GE::IGEStepsInfoPanel::GetIID(), &CountIf<GEW::StepsInfoPanel>},
    {"DD29084E-AEB8-48CE-AC15-452405DEAF5A", GE::kGEAdjustmentLayerClassID, "GEAdjustmentLayer", Edit(),
     &CountIf<GEW::GEAdjustmentLayer>},
    {"577DF815-9BE0-4473-BD03-F5D02E75C181", GE::kGEMTFreezeFrameClassID, "GEMTFreezeFrame", Edit(),
     &CountIf<GEW::GEMTFreezeFrame>},
    {"9DC0F249-7529-47C2-9121-22946BFE45F2", GE::kGESocialPostableClassID, "GESocialPostable", Edit(),
     &CountIf<GEW::GESocialPostable>},
    {"5D1DA36C-D778-4C6C-BE50-B2D2585DC15A", GE::kGEBounceBackClassID, "GEBounceBack", Edit(),
     &CountIf<GEW::GEBounceBack>},
    {"E57108AC-4FFE-4B9B-8682-902507EC4337", GE::kGELumaKeyTransitionClassID, "GELumaKeyTransition", Edit(),
     &CountIf<GEW::GELumaKeyTransition>},
    {"59F225A8-67C7-48C0-99E8-6028371C85B6", GE::kGEActionCamClassID, "GEActionCam", Edit(),
     &CountIf<GEW::GEActionCam>},
    {"7B696784-12D3-492C-AA54-9208E65782D0", GE::kGEGlassPanClassID, "GEGlassPan", Edit(), &CountIf<GEW::GEGlassPan>},
    {"FC2E2B26-8D5C-469D-A1DE-8DFD10EB20E2", GE::kGESkyReplacementClassID, "GESkyReplacement", Edit(),
     &CountIf<GEW::GESkyReplacement>},
    {"D3E6EAD6-9792-484B-925C-F794F3E09EE3", GE::kGEBackgroundFadeClassID, "GEBackgroundFadeEffect", Edit(),
     &CountIf<GEW::GEBackgroundFadeEffect>},
    {"32C42187-BC58-45CE-9420-1915D47FD2BF", GE::kGEAddSortedMediaClassID, "GEAddSortedMedia", Edit(),
     &CountIf<GEW::GEAddSortedMedia>},
};

std::string Upper(std::string text) {
    // The parameter is unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

TEST(CoachlineRegistration, EveryRowMakesOneObjectOfItsClassWithOneReference) {
    ASSERT_TRUE(kRegistered);
    // Catches a row lost from the table, which the loops alone would not notice.
    ASSERT_EQ(std::size(kClasses), 27u);
    for (const auto& row : kClasses) {
        SCOPED_TRACE(row.className);
        const Guid id(row.idText);
        EXPECT_EQ(id, row.constant);
        EXPECT_EQ(qelcore::classref::ClassFactory::GetClassName(id), row.className);
        // Both references stay alive together. Were the first object released before the second is
        // made, the second could reuse its address and the comparison below would mean nothing.
        const InterfaceRef<> first = qelcore::classref::CreateClassInstanceRef(id);
        const InterfaceRef<> second = qelcore::classref::CreateClassInstanceRef(id);
        ASSERT_TRUE(first && second);
        // The test's reference is the only one on each, and they are two objects.
        EXPECT_EQ(row.countIf(first.get()), 1u);
        EXPECT_EQ(row.countIf(second.get()), 1u);
        EXPECT_NE(first.get(), second.get());
    }
}

TEST(CoachlineRegistration, QueryInterfaceAnswersOnlyTheObjectsOwnInterfaceAndTakesNoReference) {
    const Guid unrelated("{00000000-0000-0000-0000-0000000000AB}");
    for (const auto& row : kClasses) {
        SCOPED_TRACE(row.className);
        const InterfaceRef<> object = qelcore::classref::CreateClassInstanceRef(Guid(row.idText));
        ASSERT_TRUE(object);
        // A raw pointer that is never released here, in keeping with a query that takes no
        // reference. If the query did add one, the count below would read 2.
        void* out = nullptr;
        EXPECT_EQ(object->QueryInterface(row.iid, &out), qelcore::classref::kResult_OK);
        // The void pointer is read back as Unknown, so the query must have written the address of
        // the object's Unknown part.
        EXPECT_EQ(static_cast<Unknown*>(out), object.get());
        EXPECT_EQ(row.countIf(object.get()), 1u);
        // Picks an interface that exists but belongs to another kind of object: workflows are
        // asked for the list panel's, both panels for the workflow's.
        const InterfaceID& foreign = row.iid == Edit() ? GE::IGEWorkflowListPanel::GetIID() : Edit();
        for (const InterfaceID* other : {&unrelated, &Unknown::GetIID(), &foreign}) {
            // Preset to a non-null value, so that a refused query which leaves the pointer
            // untouched fails the null check.
            out = object.get();
            EXPECT_EQ(object->QueryInterface(*other, &out), qelcore::classref::kResult_NoInterface);
            EXPECT_EQ(out, nullptr);
        }
    }
}

TEST(CoachlineRegistration, EachClassIdParsesTheSameInUpperCase) {
    // Some ids contain lower-case digits, such as 44b0 in the first row, which becomes 44B0 here
    // and must still equal the constant.
    for (const auto& row : kClasses) EXPECT_EQ(Guid(Upper(row.idText)), row.constant) << row.idText;
}

TEST(CoachlineRegistration, TheBackgroundFadeIdMakesTheBackgroundFadeEffect) {
    const auto edit = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflow>(GE::kGEBackgroundFadeClassID);
    ASSERT_TRUE(edit);
    EXPECT_NE(dynamic_cast<GEW::GEBackgroundFadeEffect*>(edit.get()), nullptr);
}

TEST(CoachlineModule, DetachEmptiesBothModulesAndAttachMakesAFreshOne) {
    // This copy keeps the old module alive through Detach, so the fresh one can't land at the same
    // address and look like the old one.
    const std::shared_ptr<Tuvex::Module> before = GEW::GetModule();
    ASSERT_TRUE(before);
    // Filled first, so that the check after Detach can't pass just because the slot was empty all
    // along.
    GEW::GetLocalizedModule() = before;  // as if someone had filled it
    GEW::Detach();
    EXPECT_FALSE(GEW::GetModule());
    EXPECT_FALSE(GEW::GetLocalizedModule());
    EXPECT_EQ(GEW::GetResourceCollection(), nullptr);
    EXPECT_EQ(GEW::GetLocalizedResourceCollection(), nullptr);
    // Also restores the module for tests that run later in the same process, such as the picture
    // test, which loads from its resource collection.
    GEW::Attach();
    ASSERT_TRUE(GEW::GetModule());
    EXPECT_NE(GEW::GetModule(), before);
    // Loading a picture shows that the new module really serves resources, beyond being non-null.
    EXPECT_TRUE(Tuvex::Bitmap::LoadBitmapW(GEW::GetResourceCollection(), std::string("E_Welcome.png")).IsValid());
}

TEST(CoachlineModule, PicturesLoadByTheirExactNames) {
    const struct {
        const char* name;
        Tuvex::Extent size;
    } pictures[] = {
        {"E_LearningTransition.png", {290, 175}},
        {"slomo_cycle.png", {290, 175}},
        {"cross_button_N.png", {18, 18}},
        {"cross_button_R.png", {18, 18}},
        {"Title&Text.png", {70, 70}},
        {"E_SkyReplacementOpenEffectsZentrixKey.png", {70, 70}},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const auto bitmap = Tuvex::Bitmap::LoadBitmapW(GEW::GetResourceCollection(), std::string(p.name));
        ASSERT_TRUE(bitmap.IsValid());
        EXPECT_EQ(bitmap.GetSize(), p.size);
    }
    // Created after the loop, so it covers only the load that is meant to fail and not the
    // pictures above.
    qelcore::testing::ContractRecorder missing;  // a name in another letter case is another picture
    EXPECT_FALSE(Tuvex::Bitmap::LoadBitmapW(GEW::GetResourceCollection(), std::string("title&text.png")).IsValid());
}

// Run again at view scales 1.5 and 2 (CTest): each size is truncated on its own.
TEST(CoachlineConstants, LayoutSizesFollowTheViewScaleTruncated) {
    // Only scale 1.5 tells truncation from rounding up: 7 gives 10.5 and becomes 10, 575 gives
    // 862.5 and becomes 862. Scaled sizes therefore need not add up: 10 + 862 is 872, while 582
    // scaled at once is 873.
    const struct {
        float scale;
        std::int32_t seven;
        std::int32_t fiveSeventyFive;
    } expected[] = {{1.0f, 7, 575}, {1.5f, 10, 862}, {2.0f, 14, 1150}};
    // One run checks the single row for its own scale. Exact comparison works because 1, 1.5 and 2
    // are represented exactly as floats.
    const auto* row = std::find_if(std::begin(expected), std::end(expected),
                                   [](const auto& r) { return r.scale == Tuvex::GetViewScaleFactor(); });
    // A scale without a row stops here, before the end iterator would be dereferenced.
    ASSERT_NE(row, std::end(expected)) << "scale " << Tuvex::GetViewScaleFactor();
    EXPECT_EQ(GEW::LayoutSizes::kScaled7, row->seven);
    EXPECT_EQ(GEW::LayoutSizes::kScaled575, row->fiveSeventyFive);
}

}  // namespace
