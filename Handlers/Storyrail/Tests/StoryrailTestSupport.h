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
    void Activate(ProjectBuilder& b) {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }
    // The model, ready, laid out in a window of that size.
    BE::Ref<StoryrailCommonInfo> Model(int width = 1000, int height = 300) {
        mModel = StoryrailCommonInfo::Instance();
        mModel->Initialize();
        mModel->SetBounds({0, 0, width, height});
        return mModel;
    }
    void TearDown() override {
        if (mModel) mModel->Uninitialize();
        mModel.Reset();
        Dravo::SetProject({});
    }
    static std::size_t UndoCount(const BE::Ref<BE::ISequence>& sequence) {
        return BE::Ref<BE::IExecutor> { sequence } -> GetUndoStack()->GetUndoCount();
    }
    static std::string UndoName(const BE::Ref<BE::ISequence>& sequence) {
        const auto name = BE::Ref<BE::IExecutor> { sequence } -> GetUndoStack()->GetUndoName();
        return std::string(name.begin(), name.end());
    }
    static const StoryrailMetrics& M() { return Metrics(); }

    Tesk::Testing::StandInScope mStandIns;
    BE::Ref<StoryrailCommonInfo> mModel;
};

}  // namespace StoryrailBay::Testing
