#include <gtest/gtest.h>

#include <new>

#include "qelcore/config/ErrorManager.h"
#include "qelcore/config/NewHandlerInitializer.h"

using qelcore::config::ErrorManager;

namespace {
void OuterHandler() {}
}  // namespace

// The first failed allocation gets the reserve back and may be retried, the
// next one fails; the handler installed before comes back at the end, and a
// new initializer holds a fresh reserve.
TEST(NewHandlerTest, GivesTheReserveBackOnceThenFailsAndRestoresTheOuterHandler) {
    const std::new_handler saved = std::set_new_handler(&OuterHandler);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ErrorManager::NewHandlerInitializer initializer;
        EXPECT_FALSE(ErrorManager::NewHandlerInitializer::ReserveReleased());
        const std::new_handler handler = std::get_new_handler();
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(handler, &OuterHandler);
        EXPECT_NO_THROW(handler());
        EXPECT_TRUE(ErrorManager::NewHandlerInitializer::ReserveReleased());
        EXPECT_THROW(handler(), std::bad_alloc);
    }
    EXPECT_EQ(std::get_new_handler(), &OuterHandler);
    std::set_new_handler(saved);
}
