#pragma once
// Media and master clips made outside a project: media from a description,
// master clips from a media list (what a media reader produced) or from a
// sequence (a preview), and the settings objects made by class id.
#include <cstdint>
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "qelcore/utility/ImmutableString.h"

namespace BE {

namespace MediaFactory {
Ref<IMedia> CreateMedia(const MediaDescription& description);
}  // namespace MediaFactory

namespace MasterClipFactory {
// A clip of the first media of the list (its name the file's name); empty
// for an empty list. The time display is the caller's.
Ref<IMasterClip> CreateMasterClip(const std::vector<Ref<IMedia>>& media, std::int32_t timeDisplay);
// A clip whose media is the sequence, in no project's bin. Empty without a
// sequence. The source factory and flag are the caller's.
Ref<IMasterClip> CreateMasterClip(const Ref<ISequence>& sequence, const Ref<>& sourceFactory, bool flag);
}  // namespace MasterClipFactory

// Project settings made by class id answer IProjectSettings and
// ISerializeable (frame size, pixel aspect, frame rate); their video
// settings are settable.
extern const qelcore::utility::Guid kProjectSettingsClassID;
// The preference key under which the default project settings are stored.
extern const qelcore::utility::ImmutableString kPrefsDefaultProjectSettings;

// The factory that media sources of previews come from, by class id
// {5CC3ADF1-363F-4987-AA9F-D50918CFAE31}.
extern const qelcore::utility::Guid kSourceFactoryClassID;
class ISourceFactory : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
};

namespace TrackFactory {
// A video clip track (not yet in a sequence) at the frame rate; the add-track
// action of a sequence's editing interface puts one in.
Ref<IClipTrack> CreateVideoClipTrack(qelmediatypes::FrameRate rate);
}  // namespace TrackFactory

}  // namespace BE
