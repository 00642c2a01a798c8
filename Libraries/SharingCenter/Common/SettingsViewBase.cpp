#include "SettingsViewBase.h"

#include "BE/IProject.h"
#include "Tesk/Workflow.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "qelcore/messaging/Messaging.h"

namespace SharingCenter {

SettingsViewBase::SettingsViewBase(const qelcore::classref::ClassID& classID) : mClassID(classID) {
    // What the window answers when asked for its background colour; its
    // ground is painted by PaintWindowBackgroundSelf, which the answer does
    // not change.
    SetBackgroundColorID(Tuvex::kColor_WindowBackground);
}

SettingsViewBase::~SettingsViewBase() = default;

qelcore::classref::ResultCode SettingsViewBase::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    // A closed set, as the export host's other objects: the view's class and
    // its settings interface; identity goes through GetUnknown.
    if (iid == mClassID) {
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    if (iid == SC::kISettingsViewIID) {
        *out = static_cast<SC::ISettingsView*>(this);
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

void SettingsViewBase::AttachToHost(Tuvex::OSWindow*, const SC::ImmutableString& hostStation) {
    // The window was created in the parent already.
    mHostStation = hostStation;
}

void SettingsViewBase::SetBounds(const qelcore::geom::Point& position, const qelcore::geom::Extent& size) {
    if (IsWindow()) Tuvex::WindowImpl::SetBounds(Tuvex::Rect{position.x, position.y, size.width, size.height});
}

void SettingsViewBase::Redraw() {
    if (IsWindow()) RedrawWindow();
}

bool SettingsViewBase::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_Base), 255);
    return true;
}

void SettingsViewBase::RequestPreviewUpdate() {
    if (!IsSequenceEmpty()) PostUpdatePreviewView();
}

void SettingsViewBase::PostToHost(const qelcore::messaging::Message& message) const {
    // Before AttachToHost there is no host to tell: the message is dropped
    // rather than posted to the empty station name, which anyone may create
    // by listening on it and which would then hear every unattached view.
    if (!mHostStation.empty()) qelcore::messaging::PostMessageToUIThread(mHostStation, message);
}

void SettingsViewBase::PostShowSaveViews() const { PostToHost(SC::ShowSaveViews()); }

void SettingsViewBase::PostUpdatePreviewView() const { PostToHost(SC::UpdatePreviewView()); }

BE::Ref<BE::ISequence> SettingsViewBase::RequireSequence() {
    BE::Ref<BE::ISequence> sequence = Tesk::GetActiveSequenceForCurrentWorkflow();
    if (!sequence) throw qelcore::classref::NullInterfaceException();
    return sequence;
}

bool SettingsViewBase::IsSequenceEmpty() { return RequireSequence()->GetEnd() == qelmediatypes::kTime_Zero; }

qelcore::geom::Rect SettingsViewBase::SequenceFrame() {
    const BE::Ref<BE::IProject> project = Tesk::GetProjectForCurrentWorkflow();
    const auto settings = project ? project->GetSettings() : BE::Ref<BE::IProjectSettings>();
    const auto video = settings ? settings->GetVideoSettings() : BE::Ref<BE::IVideoSettings>();
    if (!video) return {};
    return qelcore::geom::Rect{0, 0, video->GetFrameWidth(), video->GetFrameHeight()};
}

}  // namespace SharingCenter
