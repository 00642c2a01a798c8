#pragma once
// The messages the workspace libraries exchange, most of them on the station
// "wsp.workspace". Each type id is the hash of its class's type name; a copy
// made for posted delivery copies the payload (a counted reference gets a
// reference of its own). A light header: no UI framework.
#include <cstdint>
#include <utility>

#include "qelcore/classref/Unknown.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

using qelcore::messaging::MessageImpl;
using qelcore::utility::PlatformString;

// "wsp.workspace": the workspace libraries' station.
extern const qelcore::utility::ImmutableString kStation_Workspace;
// "wsp.workspace.opencloseview": views opened and closed by the workspace manager.
extern const qelcore::utility::ImmutableString kStation_OpenCloseView;

template <class Derived>
class ViewIDMessage : public MessageImpl<Derived> {
public:
    explicit ViewIDMessage(PlatformString viewID) : mViewID(std::move(viewID)) {}
    const PlatformString& GetViewID() const { return mViewID; }

private:
    PlatformString mViewID;
};

template <class Derived>
class ViewRectMessage : public MessageImpl<Derived> {
public:
    ViewRectMessage(PlatformString viewID, const qelcore::geom::RectT<int>& rect)
        : mViewID(std::move(viewID)), mRect(rect) {}
    const PlatformString& GetViewID() const { return mViewID; }
    const qelcore::geom::RectT<int>& GetRect() const { return mRect; }

private:
    PlatformString mViewID;
    qelcore::geom::RectT<int> mRect;
};

// The answer pointer must outlive the (synchronous) delivery. A copy (the
// one a post delivers) carries no pointer: by then the asker's flag is gone.
template <class Derived>
class ViewAnswerMessage : public MessageImpl<Derived> {
public:
    ViewAnswerMessage(PlatformString viewID, bool* answer) : mViewID(std::move(viewID)), mAnswer(answer) {}
    ViewAnswerMessage(const ViewAnswerMessage& other) : mViewID(other.mViewID), mAnswer(nullptr) {}
    ViewAnswerMessage& operator=(const ViewAnswerMessage&) = delete;
    const PlatformString& GetViewID() const { return mViewID; }
    bool* GetAnswer() const { return mAnswer; }

private:
    PlatformString mViewID;
    bool* mAnswer;
};

template <class Derived>
class AnswerMessage : public MessageImpl<Derived> {
public:
    explicit AnswerMessage(bool* answer) : mAnswer(answer) {}
    AnswerMessage(const AnswerMessage&) : mAnswer(nullptr) {}  // see ViewAnswerMessage
    AnswerMessage& operator=(const AnswerMessage&) = delete;
    bool* GetAnswer() const { return mAnswer; }

private:
    bool* mAnswer;
};

template <class Derived>
class BoolMessage : public MessageImpl<Derived> {
public:
    explicit BoolMessage(bool value) : mValue(value) {}
    bool GetValue() const { return mValue; }

private:
    bool mValue;
};

template <class Derived>
class IntMessage : public MessageImpl<Derived> {
public:
    explicit IntMessage(std::int32_t value) : mValue(value) {}
    std::int32_t GetValue() const { return mValue; }

private:
    std::int32_t mValue;
};

template <class Derived>
class TextMessage : public MessageImpl<Derived> {
public:
    explicit TextMessage(PlatformString text) : mText(std::move(text)) {}
    const PlatformString& GetText() const { return mText; }

private:
    PlatformString mText;
};

template <class Derived>
class InterfaceMessage : public MessageImpl<Derived> {
public:
    explicit InterfaceMessage(qelcore::classref::InterfaceRef<> object) : mObject(std::move(object)) {}
    const qelcore::classref::InterfaceRef<>& GetObject() const { return mObject; }

private:
    qelcore::classref::InterfaceRef<> mObject;
};

// Asks the owner of a view's module to load it and register the view (broadcast by the view factory on a miss).
class LoadViewDependenciesAndRegisterMessage : public ViewIDMessage<LoadViewDependenciesAndRegisterMessage> {
public:
    using ViewIDMessage::ViewIDMessage;
};
// A splitter drag begins.
class ViewContainerResizingStartMessage : public MessageImpl<ViewContainerResizingStartMessage> {};
// A splitter drag ends.
class ViewContainerResizingEndMessage : public MessageImpl<ViewContainerResizingEndMessage> {};
class OpenViewMessage : public ViewIDMessage<OpenViewMessage> {
public:
    using ViewIDMessage::ViewIDMessage;
};
class HideViewMessage : public ViewIDMessage<HideViewMessage> {
public:
    using ViewIDMessage::ViewIDMessage;
};
class CloseViewMessage : public ViewIDMessage<CloseViewMessage> {
public:
    using ViewIDMessage::ViewIDMessage;
};
class ShowViewMessage : public ViewRectMessage<ShowViewMessage> {
public:
    using ViewRectMessage::ViewRectMessage;
};
class ResizeViewMessage : public ViewRectMessage<ResizeViewMessage> {
public:
    using ViewRectMessage::ViewRectMessage;
};
// On the open-close station.
class WSPViewOpenMessage : public ViewIDMessage<WSPViewOpenMessage> {
public:
    using ViewIDMessage::ViewIDMessage;
};
// On the open-close station.
class WSPViewCloseMessage : public ViewIDMessage<WSPViewCloseMessage> {
public:
    using ViewIDMessage::ViewIDMessage;
};
// The receiver writes the answer through the pointer.
class WSPIsViewOpen : public ViewAnswerMessage<WSPIsViewOpen> {
public:
    using ViewAnswerMessage::ViewAnswerMessage;
};
// The receiver writes the answer through the pointer.
class CheckIsAudioModeMessage : public AnswerMessage<CheckIsAudioModeMessage> {
public:
    using AnswerMessage::AnswerMessage;
};
class WSPEnableClipOptionsHandler : public BoolMessage<WSPEnableClipOptionsHandler> {
public:
    using BoolMessage::BoolMessage;
};
// Carries the track.
class AddNarrationForTrackMessage : public InterfaceMessage<AddNarrationForTrackMessage> {
public:
    using InterfaceMessage::InterfaceMessage;
};
// Carries the track.
class SetAudioNarrationTrack : public InterfaceMessage<SetAudioNarrationTrack> {
public:
    using InterfaceMessage::InterfaceMessage;
};
class SetWorkspaceInDVDMode : public BoolMessage<SetWorkspaceInDVDMode> {
public:
    using BoolMessage::BoolMessage;
};
class SetWorkspaceTalecutMode : public BoolMessage<SetWorkspaceTalecutMode> {
public:
    using BoolMessage::BoolMessage;
};
class SetWorkspaceTilecastMode : public BoolMessage<SetWorkspaceTilecastMode> {
public:
    using BoolMessage::BoolMessage;
};
class SetWorkspaceSnapfindMode : public BoolMessage<SetWorkspaceSnapfindMode> {
public:
    using BoolMessage::BoolMessage;
};
class SetupRichTitleWorkspaceMode : public MessageImpl<SetupRichTitleWorkspaceMode> {};
class ShutdownRichTitleWorkspaceMode : public BoolMessage<ShutdownRichTitleWorkspaceMode> {
public:
    using BoolMessage::BoolMessage;
};
class WSPSwitchTimelineModeMessage : public BoolMessage<WSPSwitchTimelineModeMessage> {
public:
    using BoolMessage::BoolMessage;
};
// The help page id to open.
class ShowContentHelp : public TextMessage<ShowContentHelp> {
public:
    using TextMessage::TextMessage;
};
class WSPResetActionbarPopupTabs : public MessageImpl<WSPResetActionbarPopupTabs> {};
class HideActionPanelsMessage : public MessageImpl<HideActionPanelsMessage> {};
class HideAllActionbarPopups : public MessageImpl<HideAllActionbarPopups> {};
class DeselectMediaBinButtonMessage : public MessageImpl<DeselectMediaBinButtonMessage> {};
class ExitSnapfindMessage : public MessageImpl<ExitSnapfindMessage> {};
class ExitCreationsProject : public MessageImpl<ExitCreationsProject> {};
class ExitSaveTalecutToTimelineMessage : public MessageImpl<ExitSaveTalecutToTimelineMessage> {};
// The text of the new-content badge.
class ShowGlimsaNewContentIndicator : public TextMessage<ShowGlimsaNewContentIndicator> {
public:
    using TextMessage::TextMessage;
};
// Its payload belongs to the libraries that send and receive it.
// A tool's first-use tip: the tool's command, heading, text and tooltip
// heading; the receiver sets *shown when it shows the tip. The byte fields
// and the value are the receiver's.
class ShowToolsTipMessage : public MessageImpl<ShowToolsTipMessage> {
public:
    ShowToolsTipMessage() = default;
    ShowToolsTipMessage(std::uint32_t command, PlatformString heading, PlatformString text,
                        PlatformString tooltipHeading, bool* shown, std::uint8_t byte1, std::uint8_t byte2,
                        std::uint8_t byte3, std::uint32_t value)
        : command(command), heading(std::move(heading)), text(std::move(text)),
          tooltipHeading(std::move(tooltipHeading)), shown(shown), byte1(byte1), byte2(byte2), byte3(byte3),
          value(value) {}
    std::uint32_t command = 0;
    PlatformString heading;
    PlatformString text;
    PlatformString tooltipHeading;
    bool* shown = nullptr;  // borrowed; valid during a synchronous broadcast only
    std::uint8_t byte1 = 0;
    std::uint8_t byte2 = 0;
    std::uint8_t byte3 = 0;
    std::uint32_t value = 0;
};
class ShowCustomToolTipInRightPanel : public IntMessage<ShowCustomToolTipInRightPanel> {
public:
    using IntMessage::IntMessage;
};
class UpdateTilecastBottomBarMessage : public MessageImpl<UpdateTilecastBottomBarMessage> {};

}  // namespace WSP
