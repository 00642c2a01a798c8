/*
 * Checks that modules report the names and types they were made with, that lookups give a built-in
 * or nothing, and that a gradient wipe carries an image path where a cross dissolve has none.
 */
#include <gtest/gtest.h>

#include "Varn/EffectModules.h"
#include "Varn/GradientWipe.h"
#include "Varn/MatchNames.h"
#include "Varn/Testing/ModuleMakers.h"

namespace {

TEST(EffectModuleTest, MakersAndBuiltInsAnswerTheirNamesAndTypes) {
    auto wipe = Varn::Testing::MakeTransitionModule(u"T.Wipe", u"Wipe", Pell::kMediaType_Video);
    EXPECT_EQ(wipe->GetMatchName(), u"T.Wipe");
    EXPECT_EQ(wipe->GetDisplayName(), u"Wipe");
    EXPECT_EQ(wipe->GetMediaType(), Pell::kMediaType_Video);
    auto echo = Varn::Testing::MakeFilterModule(u"F.Echo", u"Echo", Pell::kMediaType_Audio);
    EXPECT_EQ(echo->GetMediaType(), Pell::kMediaType_Audio);
    // A filter is no transition.
    EXPECT_FALSE(Varn::Ref<Varn::ITransitionModule>{echo});

    EXPECT_EQ(Varn::GetDefaultTransitionModule(Pell::kMediaType_Video)->GetDisplayName(), u"Cross Dissolve");
    EXPECT_EQ(Varn::GetDefaultTransitionModule(Pell::kMediaType_Audio)->GetMatchName(), Varn::kMatchnameConstantPower);
    // The any type equals neither video nor audio in the lookup, so it gets no default instead of
    // falling back to one of them.
    EXPECT_FALSE(Varn::GetDefaultTransitionModule(Pell::kMediaType_Any));
    EXPECT_FALSE(Varn::FindTransitionModule(u"no such"));
}

TEST(EffectModuleTest, AGradientWipeCarriesItsImageAndNoOtherModuleHasOne) {
    const auto found = Varn::FindTransitionModule(Varn::kMatchnameGradientWipe);
    // Stops the test before an empty Ref is dereferenced below.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetDisplayName(), u"Gradient Wipe");
    EXPECT_EQ(found->GetMediaType(), Pell::kMediaType_Video);
    // The lookup by name passes no image, so the path is empty although the module is a real wipe.
    EXPECT_EQ(Varn::GradientWipeImage(found), u"");
    // The path is only stored and read back, so the still need not exist.
    const auto given = Varn::MakeGradientWipe(u"/stills/Freeze Frame 1.png");
    EXPECT_EQ(given->GetMatchName(), Varn::kMatchnameGradientWipe);
    EXPECT_EQ(Varn::GradientWipeImage(given), u"/stills/Freeze Frame 1.png");
    EXPECT_EQ(Varn::GradientWipeImage(Varn::FindTransitionModule(Varn::kMatchnameCrossDissolve)), u"");
    // An empty Ref is accepted too and gives the same empty path as a module without an image.
    EXPECT_EQ(Varn::GradientWipeImage({}), u"");
}

}  // namespace
