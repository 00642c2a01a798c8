#pragma once
// A project made active for the storyboard's model and edits, and the model
// brought up over it; everything is put back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "Tesk/Testing/StandIns.h"

namespace StoryrailBay::Testing {

using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

class StoryrailTest : public ::testing::Test {
protected:
    void Activate(ProjectBuilder& b);
    // The model, ready, laid out in a window of that size.
    BE::Ref<StoryrailCommonInfo> Model(int width = 1000, int height = 300);
    void TearDown() override;
    static std::size_t UndoCount(const BE::Ref<BE::ISequence>& sequence);
    static std::string UndoName(const BE::Ref<BE::ISequence>& sequence);
    static const StoryrailMetrics& M() { return Metrics(); }

    Tesk::Testing::StandInScope mStandIns;
    BE::Ref<StoryrailCommonInfo> mModel;
};

}  // namespace StoryrailBay::Testing
