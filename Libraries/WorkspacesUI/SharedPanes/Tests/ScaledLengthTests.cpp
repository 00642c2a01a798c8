// Design lengths at the display scale and the library's resource module.
#include <gtest/gtest.h>

#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/SharedPanesModule.h"
#include "Tuvex/Scale.h"

namespace WCV {
namespace {

struct ScaledCase {
    float scale;
    int design;
    int scaled;
};

// Fractions are dropped, not rounded: 14 at 1.25 is 17.5 and gives 17, and 9 at 1.5 is 13.5 and
// gives 13.
TEST(ScaledLengthTest, LengthsAreTruncatedAtTheLoadScale) {
    const ScaledCase cases[] = {
        {1.0f, 5, 5},     {1.0f, 680, 680}, {1.25f, 1, 1},   {1.25f, 14, 17},  {1.25f, 22, 27},
        {1.5f, 5, 7},     {1.5f, 10, 15},   {1.5f, 202, 303}, {1.5f, 680, 1020}, {1.5f, 9, 13},
    };
    int checked = 0;
    for (const ScaledCase& c : cases) {
        // The scale is fixed for the run, so rows for other scales are skipped. Exact comparison
        // works because 1.0, 1.25 and 1.5 have exact float values.
        if (c.scale != Tuvex::GetViewScaleFactor()) continue;
        EXPECT_EQ(ScaledLength(c.design), c.scaled) << c.design << " at " << c.scale;
        ++checked;
    }
    // Without this, a run at a scale missing from the table would pass having checked nothing.
    EXPECT_GT(checked, 0) << "no case for scale " << Tuvex::GetViewScaleFactor();
}

TEST(SharedPanesModuleTest, TheModuleHoldsThePicturesUntilDetach) {
    ASSERT_TRUE(GetModule());
    ASSERT_NE(GetResourceCollection(), nullptr);
    EXPECT_TRUE(GetResourceCollection()->HasResource("E_Icon_Undo.png"));
    EXPECT_FALSE(GetLocalizedModule());
    EXPECT_EQ(GetLocalizedResourceCollection(), nullptr);

    // This must be a copy, since GetModule returns a reference to the very slot that DetachModule
    // empties.
    auto kept = GetModule();
    Testing::DetachModule();
    EXPECT_FALSE(GetModule());
    EXPECT_EQ(GetResourceCollection(), nullptr);
    GetModule() = kept;  // later tests use the pictures
}

}  // namespace
}  // namespace WCV
