/*
 * Brings up and takes down what the storyboard tests share: the active project and sequence, the
 * model over them, and a handler window beside a main window. Activate comes before the model or
 * the handler is made, so that they find a sequence. Teardown runs the other way: handler,
 * guided-edit manager, main window, then model and project.
 */
#include "StoryrailTestSupport.h"

#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "StoryrailBay/StoryrailHandler.h"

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

void StoryrailWindowTest::SetUp() {
    StoryrailTest::SetUp();
    GE::Testing::RegisterFakeGuidedEdits();
    mMain.CreateTopLevel("Main", Rect(0, 0, 1200, 400));
    mMain.Show(true);
    mApplication.SetMainWindow(&mMain);
    mManager = GE::CoachMarksManager::Instance();
}

void StoryrailWindowTest::TearDown() {
    Close();
    GE::Testing::DeleteManager(mManager);
    mMain.Destroy();
    StoryrailTest::TearDown();
}

StoryrailHandler& StoryrailWindowTest::OpenHandler(ProjectBuilder& b, const Rect& bounds) {
    Activate(b);
    CreateStoryrailHandler(mRef);
    // The reference holds a general interface, so the way to the concrete handler leads through
    // IWSPView and a dynamic cast. mHandler owns nothing; mRef keeps the object.
    mHandler = dynamic_cast<StoryrailHandler*>(static_cast<WSP::IWSPView*>(mRef.get()));
    mHandler->CreateTopLevel("Storyboard", bounds);
    mHandler->Show(true);
    return *mHandler;
}

void StoryrailWindowTest::Close() {
    // May be called repeatedly: a test can close the window itself and TearDown calls this again,
    // finding mHandler null.
    if (mHandler && mHandler->IsCreated()) mHandler->Destroy();
    mRef.Reset();
    mHandler = nullptr;
}

}  // namespace StoryrailBay::Testing
