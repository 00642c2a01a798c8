#include "StoryrailTestSupport.h"

namespace StoryrailBay::Testing {

void StoryrailTest::Activate(ProjectBuilder& b) {
    Dravo::SetProject(b.Project());
    Dravo::SetActiveSequence(b.Sequence());
}

BE::Ref<StoryrailCommonInfo> StoryrailTest::Model(int width, int height) {
    mModel = StoryrailCommonInfo::Instance();
    mModel->Initialize();
    mModel->SetBounds({0, 0, width, height});
    return mModel;
}

void StoryrailTest::TearDown() {
    if (mModel) mModel->Uninitialize();
    mModel.Reset();
    Dravo::SetProject({});
}

std::size_t StoryrailTest::UndoCount(const BE::Ref<BE::ISequence>& sequence) {
    return BE::Ref<BE::IExecutor>{sequence}->GetUndoStack()->GetUndoCount();
}

std::string StoryrailTest::UndoName(const BE::Ref<BE::ISequence>& sequence) {
    const auto name = BE::Ref<BE::IExecutor>{sequence}->GetUndoStack()->GetUndoName();
    return std::string(name.begin(), name.end());
}

}  // namespace StoryrailBay::Testing
