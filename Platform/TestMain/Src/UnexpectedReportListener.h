#pragma once
// Fails a test that ends with contract reports it did not take: a test that
// expects reports holds a qelcore::testing::ContractRecorder, which takes them
// when it goes.
#include <gtest/gtest.h>

namespace TestMain {

class UnexpectedReportListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
};

}  // namespace TestMain
