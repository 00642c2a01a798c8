/*
 * Defines the small value types by which the time bar tells listeners what changed. Templates hold
 * the payloads shared by several messages: one time, an in and out pair, a moved marker, or a zoom
 * span with its scale. Two macros derive one named type per message from these templates, and
 * messages with other payloads are written out by hand below them. The constructors only store
 * what they are given, so ordering, rounding and validity are settled by the sender before a
 * message is built. The macros are undefined at the end, so a new message that uses them must
 * stand above that point.
 */
#pragma once
// What the time bar broadcasts. Value and marker messages go to its
// value-change station, zoom messages to its zoom-change station, the time
// under the pointer to "kasp.cursortime". Changing messages go out at every
// step of a drag, Changed ones at its release.
#include "BE/IDVDMarkers.h"
#include "BE/IMarkers.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelmediatypes/TickTime.h"

namespace Tuvex {

namespace timebar_messages {
using qelmediatypes::TickTime;
// Derived is handed on to MessageImpl, so two messages with the same payload still have unrelated
// base classes. Code that accepts any of them has to be a template itself.
template <class Derived>
struct TimeMessage : qelcore::messaging::MessageImpl<Derived> {
    explicit TimeMessage(TickTime t) : time(t) {}
    TickTime time;
};
template <class Derived>
struct InOutMessage : qelcore::messaging::MessageImpl<Derived> {
    // Both arguments have the same type, so a swapped pair compiles; nothing here checks that in
    // comes before out.
    InOutMessage(TickTime i, TickTime o) : in(i), out(o) {}
    TickTime in;
    TickTime out;
};
// MarkerRef is a parameter so that sequence markers and DVD markers share one body while keeping
// their own reference types.
template <class Derived, class MarkerRef>
struct MarkerMoveMessage : qelcore::messaging::MessageImpl<Derived> {
    MarkerMoveMessage(MarkerRef m, TickTime t, TickTime s) : marker(std::move(m)), time(t), startTime(s) {}
    MarkerRef marker;
    TickTime time;
    TickTime startTime;
};
template <class Derived>
struct ZoomMessage : qelcore::messaging::MessageImpl<Derived> {
    // The scale is stored as passed, not worked out from the two times, so the sender must supply
    // a value that matches the span: 60 seconds over 600 pixels would be 0.1.
    ZoomMessage(TickTime i, TickTime o, double tpp) : zoomIn(i), zoomOut(o), timePerPixel(tpp) {}
    TickTime zoomIn;
    TickTime zoomOut;
    double timePerPixel;
};
}  // namespace timebar_messages

// Base serves both as the template's name and, inside the struct, as the inherited class name
// whose constructors are taken over. The expansion ends in its own semicolon, so uses need none.
#define CW_TIMEBAR_MESSAGE(Name, Base)                     \
    struct Name : timebar_messages::Base<Name> {           \
        using Base::Base;                                  \
    };
// Separate from the macro above because that one passes only Name to its template, while this one
// needs the marker reference type too.
#define CW_TIMEBAR_MARKER_MESSAGE(Name, Ref)                                \
    struct Name : timebar_messages::MarkerMoveMessage<Name, Ref> {          \
        using MarkerMoveMessage::MarkerMoveMessage;                         \
    };

CW_TIMEBAR_MESSAGE(EditTimeChangingMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(EditTimeChangedMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(EditTimeChangedProgramaticallyMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(MarkInTimeChangingMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(MarkInTimeChangedMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(VideoMarkInTimeChangingMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(VideoMarkInTimeChangedMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(AudioMarkInTimeChangingMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(AudioMarkInTimeChangedMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(MarkOutTimeChangingMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(MarkOutTimeChangedMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(VideoMarkOutTimeChangingMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(VideoMarkOutTimeChangedMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(AudioMarkOutTimeChangingMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(AudioMarkOutTimeChangedMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(MarkInOutTimeChangingMessage, InOutMessage)
CW_TIMEBAR_MESSAGE(MarkInOutTimeChangedMessage, InOutMessage)
CW_TIMEBAR_MESSAGE(VideoMarkInOutTimeChangingMessage, InOutMessage)
CW_TIMEBAR_MESSAGE(VideoMarkInOutTimeChangedMessage, InOutMessage)
CW_TIMEBAR_MESSAGE(AudioMarkInOutTimeChangingMessage, InOutMessage)
CW_TIMEBAR_MESSAGE(AudioMarkInOutTimeChangedMessage, InOutMessage)
CW_TIMEBAR_MESSAGE(WorkInTimeChangingMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(WorkInTimeChangedMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(WorkOutTimeChangingMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(WorkOutTimeChangedMessage, TimeMessage)
CW_TIMEBAR_MESSAGE(WorkInOutTimeChangingMessage, InOutMessage)
CW_TIMEBAR_MESSAGE(WorkInOutTimeChangedMessage, InOutMessage)
CW_TIMEBAR_MARKER_MESSAGE(MarkerTimeChangingMessage, BE::Ref<BE::IMarker>)
CW_TIMEBAR_MARKER_MESSAGE(MarkerTimeChangedMessage, BE::Ref<BE::IMarker>)
CW_TIMEBAR_MARKER_MESSAGE(DVDMarkerTimeChangingMessage, BE::Ref<BE::IDVDMarker>)
CW_TIMEBAR_MARKER_MESSAGE(DVDMarkerTimeChangedMessage, BE::Ref<BE::IDVDMarker>)
CW_TIMEBAR_MESSAGE(ZoomInOutTimeChangingMessage, ZoomMessage)
CW_TIMEBAR_MESSAGE(ZoomInOutTimeChangedMessage, ZoomMessage)
CW_TIMEBAR_MESSAGE(SlideZoomMessage, ZoomMessage)


// The station of the time under the pointer, shared by every time bar.
inline const qelcore::utility::ImmutableString kStation_CursorTime{"kasp.cursortime"};

struct EditSequenceMarkerMessage : qelcore::messaging::MessageImpl<EditSequenceMarkerMessage> {
    explicit EditSequenceMarkerMessage(BE::Ref<BE::IMarker> m) : marker(std::move(m)) {}
    BE::Ref<BE::IMarker> marker;
};
struct EditDVDMarkerMessage : qelcore::messaging::MessageImpl<EditDVDMarkerMessage> {
    explicit EditDVDMarkerMessage(BE::Ref<BE::IDVDMarker> m) : marker(std::move(m)) {}
    BE::Ref<BE::IDVDMarker> marker;
};
struct WorkBarDoubleClickedMessage : qelcore::messaging::MessageImpl<WorkBarDoubleClickedMessage> {
    // Two adjacent flags: the Alt state comes first, then the place of the click.
    WorkBarDoubleClickedMessage(bool alt, bool area) : altHeld(alt), onWorkArea(area) {}
    bool altHeld;
    bool onWorkArea;  // false: elsewhere in the work bar strip
};
struct TimebarRightButtonDownMessage : qelcore::messaging::MessageImpl<TimebarRightButtonDownMessage> {
    explicit TimebarRightButtonDownMessage(qelcore::geom::PointT<int> p) : point(p) {}
    qelcore::geom::PointT<int> point;
};
// These two carry no data; the type alone says which display was set.
struct AudioTimecodeDisplaySetMessage : qelcore::messaging::MessageImpl<AudioTimecodeDisplaySetMessage> {};
struct VideoTimecodeDisplaySetMessage : qelcore::messaging::MessageImpl<VideoTimecodeDisplaySetMessage> {};
// On kStation_CursorTime: the time under the pointer with the zero point
// offset, aligned to the frame rate.
struct CursorTimeChangedMessage : qelcore::messaging::MessageImpl<CursorTimeChangedMessage> {
    // Stores the time unchanged, so the sender applies the offset and the frame alignment
    // beforehand.
    CursorTimeChangedMessage(qelmediatypes::TickTime t, bool audio) : time(t), audioDisplay(audio) {}
    qelmediatypes::TickTime time;
    bool audioDisplay;
};

#undef CW_TIMEBAR_MESSAGE
#undef CW_TIMEBAR_MARKER_MESSAGE

}  // namespace Tuvex
