#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct FloatCase {
    const char* name;
    std::function<void()> run;
    const char* report;
};

// volatile: the compiler must not fold the conversion away.
volatile double gBig = 3e9;
volatile double gZero = 0.0;
volatile int gIntSink = 0;
volatile double gDoubleSink = 0.0;

}  // namespace

// The instrumented build stops at the float conversions and divisions that
// GCC's "undefined" set lets through.
TEST(SanitizerDeathTest, FloatChecksStopTheProcess) {
#ifndef CW_SANITIZE
    GTEST_SKIP() << "needs the sanitizer build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FloatCase cases[] = {
        {"int(ceil(3e9))", [] { gIntSink = static_cast<int>(std::ceil(gBig)); },
         "3e\\+09 is outside the range of representable values of type 'int'"},
        {"1.0 / 0.0", [] { gDoubleSink = 1.0 / gZero; }, "division by zero"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.run(), c.report);
    }
#endif
}
