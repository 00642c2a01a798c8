#pragma once
// Messages of the editing layer.
#include "BE/ISequence.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/PlatformString.h"

namespace Dravo {

// On kStation_SequenceActivation after a sequence became the active one.
class SequenceOpenedMessage : public qelcore::messaging::MessageImpl<SequenceOpenedMessage> {
public:
    SequenceOpenedMessage(BE::Ref<BE::ISequence> sequence, bool flag) : mSequence(std::move(sequence)), mFlag(flag) {}
    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    bool GetFlag() const { return mFlag; }

private:
    BE::Ref<BE::ISequence> mSequence;
    bool mFlag;
};

// On kStation_SequenceActivation after a sequence stopped being the active one.
class SequenceClosedMessage : public qelcore::messaging::MessageImpl<SequenceClosedMessage> {
public:
    explicit SequenceClosedMessage(BE::Ref<BE::ISequence> sequence) : mSequence(std::move(sequence)) {}
    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }

private:
    BE::Ref<BE::ISequence> mSequence;
};

// Broadcast on kStation_Undo ("Dravo.Undo") whenever the undo history changes.
class UndoStackChangedMessage : public qelcore::messaging::MessageImpl<UndoStackChangedMessage> {};

// Broadcast on a sequence's own station by those who change its selection.
class SequenceClipSelectionChangedMessage
    : public qelcore::messaging::MessageImpl<SequenceClipSelectionChangedMessage> {
public:
    explicit SequenceClipSelectionChangedMessage(BE::Ref<BE::ISequence> sequence) : mSequence(std::move(sequence)) {}
    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }

private:
    BE::Ref<BE::ISequence> mSequence;
};

// Broadcast on kStation_Info when the information panel should re-read the selection.
class InfoSelectionChangedMessage : public qelcore::messaging::MessageImpl<InfoSelectionChangedMessage> {
public:
    explicit InfoSelectionChangedMessage(BE::Ref<BE::ISequence> sequence) : mSequence(std::move(sequence)) {}
    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }

private:
    BE::Ref<BE::ISequence> mSequence;
};

// Posted on kStation_Workflow: set up a tool's mode with the tool's view.
class SetupWorkflowModeMessage : public qelcore::messaging::MessageImpl<SetupWorkflowModeMessage> {
public:
    SetupWorkflowModeMessage(qelcore::utility::PlatformString viewID, qelcore::utility::PlatformString scope,
                             qelcore::utility::PlatformString mainView)
        : mViewID(std::move(viewID)), mScope(std::move(scope)), mMainView(std::move(mainView)) {}
    const qelcore::utility::PlatformString& GetViewID() const { return mViewID; }
    const qelcore::utility::PlatformString& GetScope() const { return mScope; }
    const qelcore::utility::PlatformString& GetMainView() const { return mMainView; }

private:
    qelcore::utility::PlatformString mViewID;
    qelcore::utility::PlatformString mScope;
    qelcore::utility::PlatformString mMainView;
};

}  // namespace Dravo
