#pragma once
// Master clips, their media and the project bin.
//
// Interface id choice: {3AD0BE42-8F68-485C-B136-6D308E733F1C} is what the
// source object of title media answers; ITitleSource owns it.
#include <vector>

#include "BE/ModelTypes.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/PixelTypes.h"

namespace BE {

class ISequence;
class IProjectItem;

class IVideoStream : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual bool IsStill() const = 0;
    virtual std::int32_t GetFrameWidth() const = 0;
    virtual std::int32_t GetFrameHeight() const = 0;
    virtual qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const = 0;
    // Zero for stills and media whose rate is unknown.
    virtual qelmediatypes::FrameRate GetFrameRate() const = 0;
};

// The object that produces a media's content.
class IMediaSource : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetPath() const = 0;
};

class IAudioStream : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual std::int32_t GetSampleRate() const = 0;
    virtual std::int32_t GetChannelCount() const = 0;
};

// Answered by the source object of title media.
class ITitleSource : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
};

class IMedia : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetPath() const = 0;
    virtual bool IsOffline() const = 0;
    virtual void SetOffline(bool offline) = 0;
    // The object that produces the media's content (file importer, titler, ...).
    virtual Ref<> GetSource() const = 0;
    // The stream of a media type; empty when the media has none.
    virtual Ref<> GetStream(const MediaType& type) const = 0;
    // Uncounted forms of the two above for hot read paths (ModelTypes.h's Lent).
    virtual Lent<> LendSource() const;
    virtual Lent<> LendStream(const MediaType& type) const;
    virtual TickTime GetDuration() const = 0;
};

// Settable answers that the tools' selection checks read.
struct MasterClipFlags {
    bool adjustmentLayer = false;
    bool trimwiseResult = false;
    bool splitExcluded = false;
    bool soundScore = false;
};

class IMasterClip : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetName() const = 0;
    virtual bool IsAdjustmentLayer() const = 0;
    // 1 when the clip has a stream of that type, 0 when not.
    virtual std::int32_t GetMediaType(const MediaType& type) const = 0;
    virtual bool HasMediaType(const MediaType& type) const = 0;
    virtual ContentType GetContentType() const = 0;
    virtual Ref<IMedia> GetMedia(std::int32_t stream) const = 0;
    // Uncounted GetMedia for hot read paths (ModelTypes.h's Lent).
    virtual Lent<IMedia> LendMedia(std::int32_t stream) const;
    // The nested sequence of a clip made from a sequence; empty otherwise.
    virtual Ref<ISequence> GetSequence() const = 0;
    virtual Ref<IProjectItem> GetProjectItem() const = 0;
    virtual MasterClipFlags GetFlags() const = 0;
    virtual void SetFlags(const MasterClipFlags& flags) = 0;
    // Excluded from splits when it lies on an upper track (title overlays and the like).
    virtual bool IsSplitExcluded() const = 0;
    // The clip of a media type's stream (index 0 is the only stream): an
    // object answering BE::IVideoClip for video; empty when there is none.
    virtual Ref<> GetClip(const MediaType& type, std::int32_t index) const = 0;
};

class IProjectItem : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetName() const = 0;
    virtual Ref<IMasterClip> GetMasterClip() const = 0;
};

// The project's root bin: the project items in the order they were added.
class IBin : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual std::vector<Ref<IProjectItem>> GetItems() const = 0;
    // Not undoable.
    virtual void AddItem(const Ref<IProjectItem>& item) = 0;
};

namespace MasterClipUtils {
Ref<IMedia> GetMedia(const Ref<IMasterClip>& masterClip, std::int32_t stream);
Ref<ISequence> GetSequence(const Ref<IMasterClip>& masterClip);
// 0 for an empty master clip.
std::int32_t GetContentType(const Ref<IMasterClip>& masterClip);
}  // namespace MasterClipUtils

}  // namespace BE
