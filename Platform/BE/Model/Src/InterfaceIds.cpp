// Interface, class and media-type ids of the project model.
#include "Actions.h"
#include "BE/IAction.h"
#include "BE/IDVDMarkers.h"
#include "BE/IMarkers.h"
#include "BE/IAudioClip.h"
#include "BE/IClip.h"
#include "BE/IVideoClip.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "qelcore/classref/ClassFactory.h"

namespace BE {

using qelcore::utility::Guid;

// The id is a function-local static, as in the other GetIID functions here: it is built on the
// first call, once even if threads race, and the returned reference stays valid afterwards. Code
// that runs while other files are still being initialised can therefore ask for it. The text is
// the interface's identity, so each interface needs its own, and code built with a different text
// would no longer match.
const Guid& IAction::GetIID() {
    static const Guid id("{569B88DF-1BD1-5663-A2F5-536005873996}");
    return id;
}
// Names the interface only. The object behind it is created through kCompoundActionClassID below,
// a separate id that names the class to make.
const Guid& ICompoundAction::GetIID() {
    static const Guid id("{E728A5F2-D5F3-53CA-A2C2-FF8D0D99BE03}");
    return id;
}
const Guid& IUndoStack::GetIID() {
    static const Guid id("{D30B530C-F460-5445-955F-593BDFCD3526}");
    return id;
}
const Guid& IExecutor::GetIID() {
    static const Guid id("{EC17FE2F-5FA5-4FFB-8199-ACE0812B077E}");
    return id;
}
const Guid& ITrackItem::GetIID() {
    static const Guid id("{639DE3C8-2B85-5D42-85E3-88DF05A30AB5}");
    return id;
}
const Guid& IClipTrackItem::GetIID() {
    static const Guid id("{E8035A1F-A95C-40F6-AD36-065DDF89F4D2}");
    return id;
}
const Guid& ITransitionTrackItem::GetIID() {
    static const Guid id("{F812E3F6-5D4F-56E7-915E-2CCD0C83E074}");
    return id;
}
const Guid& IChildClip::GetIID() {
    static const Guid id("{446CA523-5E30-5C43-8BED-274C6B74EFEC}");
    return id;
}
const Guid& ITimeRemapping::GetIID() {
    static const Guid id("{ADD28D0B-A05C-565F-BB14-022235C61BD7}");
    return id;
}
const Guid& IClip::GetIID() {
    static const Guid id("{E0F5181D-1A8F-5DAA-9725-5FC026D3B3EF}");
    return id;
}

const Guid& IAudioClip::GetIID() {
    static const Guid id("{32728FFC-506A-4101-83EB-7EA08707F8BA}");
    return id;
}

const Guid& IVideoClip::GetIID() {
    static const Guid id("{C8C4F0D8-B583-4F64-83AE-208E8D5BC09C}");
    return id;
}
const Guid& IVideoStream::GetIID() {
    static const Guid id("{7F8451CE-D092-458E-B29B-E4E3E88B0916}");
    return id;
}
const Guid& IMediaSource::GetIID() {
    static const Guid id("{2445ECA7-9D8E-558A-BDF7-6B7AE185BE12}");
    return id;
}
const Guid& IAudioStream::GetIID() {
    static const Guid id("{DD7E2AAF-F6C4-58E6-A315-EC77D64EEB77}");
    return id;
}
const Guid& ITitleSource::GetIID() {
    static const Guid id("{3AD0BE42-8F68-485C-B136-6D308E733F1C}");
    return id;
}
const Guid& IMedia::GetIID() {
    static const Guid id("{A3CDC2F4-1901-5959-9A7B-12E30F8FC883}");
    return id;
}
const Guid& IMasterClip::GetIID() {
    static const Guid id("{487CBAAE-0B81-59F1-BFD8-1EC49D15AB4D}");
    return id;
}
const Guid& IProjectItem::GetIID() {
    static const Guid id("{8C66AEB9-607E-5B38-A2A6-A863319DFA2B}");
    return id;
}
const Guid& IBin::GetIID() {
    static const Guid id("{59BE8270-F28F-53AE-96D6-2BD53996CAA5}");
    return id;
}
const Guid& ITrack::GetIID() {
    static const Guid id("{097F6201-99AE-11D5-84F2-8CF14BDE7040}");
    return id;
}
const Guid& IClipTrack::GetIID() {
    static const Guid id("{8C324C3D-C362-54B0-B4B5-15BB9522F635}");
    return id;
}
const Guid& ITrackGroup::GetIID() {
    static const Guid id("{9C375470-8B5B-5E73-BD26-209724B1142D}");
    return id;
}
// The id of a single marker, which Model::DVDMarker implements; the list that holds the markers
// has its own id, next.
const Guid& IDVDMarker::GetIID() {
    static const Guid id("{3C51E7A2-94D0-4B8F-A1C6-7E25D9B04F13}");
    return id;
}

const Guid& IDVDMarkers::GetIID() {
    static const Guid id("{8D0F26B4-1A7C-4E39-B5D2-C64A90E17F58}");
    return id;
}

const Guid& IMarker::GetIID() {
    static const Guid id("{5B7E1C94-2F3A-4D68-9E05-B1C8A4D27F36}");
    return id;
}

const Guid& IMarkers::GetIID() {
    static const Guid id("{A2C94F17-6E8B-4B35-8D71-0F5E3B92C6A4}");
    return id;
}

const Guid& IDVDMarkerOwner::GetIID() {
    static const Guid id("{E47A93C1-5B2D-4F60-8C19-2D3F71A6B0E5}");
    return id;
}

const Guid& INotification::GetIID() {
    static const Guid id("{66E4C8B0-23F6-4471-AECC-FC567D40FF1D}");
    return id;
}
const Guid& ISequence::GetIID() {
    static const Guid id("{E25206E3-EA8D-500F-8BBA-C30379EFECF5}");
    return id;
}
const Guid& ISequenceEditor::GetIID() {
    static const Guid id("{277F0EEA-1177-44A2-8A8D-BDD3B4862B5D}");
    return id;
}
const Guid& ITrackItemGroup::GetIID() {
    static const Guid id("{CF108118-6505-4FD8-A947-F3AB27BA8658}");
    return id;
}
const Guid& ITrackItemSelection::GetIID() {
    static const Guid id("{2DE197C2-E767-586F-ACE0-249B324605DC}");
    return id;
}
const Guid& IVideoSettings::GetIID() {
    static const Guid id("{5B83C1D3-878D-5E84-98AD-CF0D2BD918F2}");
    return id;
}
const Guid& IAudioSettings::GetIID() {
    static const Guid id("{89534843-0161-5252-94C4-70C537F6F74D}");
    return id;
}
const Guid& IProjectSettings::GetIID() {
    static const Guid id("{6D6B02A8-C0A8-577C-AAF2-0142A46122E7}");
    return id;
}
const Guid& IProject::GetIID() {
    static const Guid id("{ECBFC804-A7BD-5A1B-808F-CC244A3C3890}");
    return id;
}


// Unlike the interface ids, the media types are objects at namespace scope, set up with this file
// and not on first use. A const at this scope is private to its file unless a header declares it
// extern, so that declaration must stay visible here for other files, such as the preset reader,
// to link to them.
const MediaType kMediaType_Video("{F8FF9954-C6A0-561C-A3D3-17832463B5AB}");
const MediaType kMediaType_Audio("{0F065FFD-0A35-54C8-85B4-2F459F48D534}");
const MediaType kMediaType_Any("{2AC9DB14-E392-5281-8286-FF550C5C4399}");
// Must stay above the registration that uses it: within one file, objects are initialised in the
// order they are defined, so moving it below would register the class under an id not yet built.
const Guid kCompoundActionClassID("{AB1661D8-ECA2-53E5-A6A6-AE7EFA6A7345}");

namespace {
// Registered here, after the class id above is built, so that the order in
// which the library's files are initialised cannot matter.
const bool kCompoundRegistered = qelcore::classref::ClassFactory::RegisterClassW(
    kCompoundActionClassID, "BE::kCompoundActionClassID", "BE::CompoundAction",
    [] { return Ref<>(qelcore::classref::MakeRef<Model::CompoundAction>()); });
}  // namespace

// Goes through the class factory instead of naming the class: the factory finds the maker
// registered above by class id, and the general reference it returns is turned into an
// ICompoundAction one. It depends on that registration having run, so it is meant for use after
// this file's objects are initialised, not from another file's static initialiser.
Ref<ICompoundAction> NewCompoundAction() {
    return Ref<ICompoundAction>{qelcore::classref::CreateClassInstanceRef(kCompoundActionClassID)};
}

}  // namespace BE
