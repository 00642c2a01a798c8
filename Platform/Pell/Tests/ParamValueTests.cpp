/*
 * Checks the type code, default and equality of a float parameter value, and that the video id
 * differs from the other two media types.
 */
#include <gtest/gtest.h>

#include "Pell/MediaTypes.h"
#include "Pell/ParamValue.h"

namespace {

TEST(ParamValueTest, FloatCarriesTypeCodeNineAndItsValue) {
    Pell::ParamValue<float> v;
    EXPECT_EQ(v.GetType(), 9);
    EXPECT_EQ(v.GetValue(), 0.0f);
    // 0.25 is exact in binary, so comparing with == is sound.
    v.SetValue(0.25f);
    EXPECT_EQ(v.GetValue(), 0.25f);
    EXPECT_TRUE(v == Pell::ParamValue<float>(0.25f));
}

TEST(ParamValueTest, MediaTypesAreDistinct) {
    EXPECT_NE(Pell::kMediaType_Video, Pell::kMediaType_Audio);
    EXPECT_NE(Pell::kMediaType_Video, Pell::kMediaType_Any);
}

}  // namespace
