// Clips of master clips for renderers, media and master clips made outside
// a project, and the settings and source-factory classes made by class id.
#include "BE/IAction.h"
#include "BE/IVideoClip.h"
#include "BE/MediaFactory.h"
#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "BE/Serialization/ISerializeable.h"
#include "MasterClip.h"
#include "Media.h"
#include "ProjectSettings.h"
#include "qelcore/classref/ClassFactory.h"

namespace BE {

using qelcore::classref::MakeRef;
using qelcore::utility::Guid;

// A function-local static is built on the first call, so the id is ready even for code that runs
// during static initialisation.
const Guid& IRenderSource::GetIID() {
    static const Guid id("{DD0D9EEA-2665-4332-AF1B-8C9E56ECE56D}");
    return id;
}
const Guid& ITitleText::GetIID() {
    static const Guid id("{4F91C2D6-8B3A-4E75-A0C8-1D6B9E2F7A54}");
    return id;
}
const Guid& ISourceFactory::GetIID() {
    static const Guid id("{A3D7E915-62C4-4B8F-9E0A-5C1F83B6D27E}");
    return id;
}

namespace Model {
namespace {

// A view of a master clip's video. It holds a counted reference to the clip and no state of its
// own: each answer is read from the clip or its stream at the time of the call, so two views of
// one clip agree.
class VideoClip final : public UnknownImpl<IVideoClip, IRenderSource> {
public:
    explicit VideoClip(Ref<MasterClip> clip) : mClip(std::move(clip)) {}

    qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const override {
        const auto* stream = Stream();
        return stream ? stream->GetPixelAspectRatio() : qelmediatypes::kPixelAspectRatio_Square;
    }
    qelcore::geom::Rect GetFrameRect() const override {
        const auto* stream = Stream();
        // Without a video stream the rectangle is default-built, while the pixel aspect above
        // falls back to square.
        return stream ? qelcore::geom::Rect{0, 0, stream->GetFrameWidth(), stream->GetFrameHeight()}
                      : qelcore::geom::Rect{};
    }
    Ref<> GetComponent() const override { return Ref<>(mClip); }
    ClipTimeRange GetTimeRange(const MediaType&) const override {
        return {qelmediatypes::kTime_Zero, mClip->GetDuration()};
    }
    bool GetScaleToFrameSize() const override { return mClip->GetScaleToFrameSize(); }
    // Written through to the master clip, so other views of the same clip see the new value as
    // well.
    void SetScaleToFrameSize(bool scale) override { mClip->SetScaleToFrameSize(scale); }
    // A master clip's own video is edited through the clips that place it.
    Ref<IAction> CreatePrepareForEditingAction(bool) override { return {}; }
    bool IsPreparedForEditing() const override { return false; }
    bool IsAdjustmentLayer() const override { return mClip->IsAdjustmentLayer(); }
    // A master clip's own video holds no frame; its clips may.
    std::int32_t GetFrameHoldMode() const override { return 0; }
    void SetFrameHoldMode(std::int32_t) override {}
    Ref<IMasterClip> GetMasterClip() const override { return Ref<IMasterClip>(mClip.get()); }

private:
    const VideoStream* Stream() const {
        // Both local references end with this function. The raw pointer returned stays valid
        // because mClip holds the media and the media holds its stream. No media, no video or a
        // stream of another class gives null.
        auto media = mClip->GetMedia(0);
        auto stream = media ? media->GetStream(kMediaType_Video) : Ref<>();
        return dynamic_cast<const VideoStream*>(stream.get());
    }

    Ref<MasterClip> mClip;
};

// Settings not yet given to a project; stored in the preferences by class id.
class StandaloneProjectSettings final : public UnknownImpl<IProjectSettings, ISerializeable> {
public:
    StandaloneProjectSettings() : mVideo(MakeRef<VideoSettings>(ProjectDefaults{})), mAudio(MakeRef<AudioSettings>(48000)) {}
    Ref<IVideoSettings> GetVideoSettings() const override { return Ref<IVideoSettings>(mVideo.get()); }
    Ref<IAudioSettings> GetAudioSettings() const override { return Ref<IAudioSettings>(mAudio.get()); }

    void SerializeIn(std::uint32_t, DataReader& reader) override {
        const auto rect = mVideo->GetFrameRect();
        const std::int32_t width = reader.ReadInt32("FrameWidth", rect.width);
        const std::int32_t height = reader.ReadInt32("FrameHeight", rect.height);
        // The size is taken whole or not at all: both sides must lie in 1 to 16384. A stored 1920
        // by 0, or 20000 by 1080, leaves the present rectangle as it was.
        if (width > 0 && height > 0 && width <= 16384 && height <= 16384)
            mVideo->SetFrameRect({0, 0, width, height});
        // Unlike the size, the fallback passed here is 1 to 1, not the ratio now set.
        const qelmediatypes::PixelAspectRatio par{reader.ReadInt32("PixelAspectNumerator", 1),
                                                  reader.ReadInt32("PixelAspectDenominator", 1)};
        // Both terms must be positive, so a zero denominator never reaches the settings; a refused
        // pair keeps the ratio already there.
        if (par.numerator > 0 && par.denominator > 0) mVideo->SetPixelAspectRatio(par);
    }
    // The names must match those SerializeIn reads. Only the video settings are stored; the audio
    // ones keep the value given in the constructor.
    void SerializeOut(DataWriter& writer) const override {
        const auto rect = mVideo->GetFrameRect();
        const auto par = mVideo->GetPixelAspectRatio();
        writer.WriteInt32("FrameWidth", rect.width);
        writer.WriteInt32("FrameHeight", rect.height);
        writer.WriteInt32("PixelAspectNumerator", par.numerator);
        writer.WriteInt32("PixelAspectDenominator", par.denominator);
    }
    std::uint32_t GetVersion() const override { return 1; }
    // The same id is registered with the class factory below, which is how a stored object can be
    // made again from its id.
    qelcore::classref::ClassID GetClassID() override { return kProjectSettingsClassID; }
    qelcore::utility::ImmutableString GetClassNameW() override {
        return qelcore::utility::ImmutableString("ProjectSettings");
    }

private:
    Ref<VideoSettings> mVideo;
    Ref<AudioSettings> mAudio;
};

// Adds nothing to its interface; it gives the class id below something to create.
class SourceFactory final : public UnknownImpl<ISourceFactory> {};

}  // namespace

Ref<> MasterClip::GetClip(const MediaType& type, std::int32_t index) const {
    // There is one clip at most: video at index 0, and only with media behind it. Audio, any or
    // index 1 gets an empty answer.
    if (type != kMediaType_Video || index != 0 || !mHasVideo || !mMedia) return {};
    // The view can set the clip's scale flag, so it needs a non-const reference, which this const
    // query must cast for. Each call makes a new view, so two answers can't be compared by
    // pointer.
    return Ref<>(MakeRef<VideoClip>(Ref<MasterClip>(const_cast<MasterClip*>(this))));
}

}  // namespace Model

Ref<IMedia> MediaFactory::CreateMedia(const MediaDescription& description) {
    return Ref<IMedia>(MakeRef<Model::Media>(description).get());
}

// Only the first media is used; further entries and the integer are ignored.
Ref<IMasterClip> MasterClipFactory::CreateMasterClip(const std::vector<Ref<IMedia>>& media, std::int32_t) {
    if (media.empty() || !media.front()) return {};
    // The clip is built from the description, which only the model's own media class carries, so
    // another implementation of IMedia gives an empty answer. The new clip shares the media object
    // rather than copying it.
    auto* model = dynamic_cast<Model::Media*>(media.front().get());
    if (!model) return {};
    return Ref<IMasterClip>(
        MakeRef<Model::MasterClip>(model->GetDescription(), media.front(), Ref<ISequence>()).get());
}

Ref<IMasterClip> MasterClipFactory::CreateMasterClip(const Ref<ISequence>& sequence, const Ref<>&, bool) {
    if (!sequence) return {};
    MediaDescription d;
    d.name = sequence->GetName();
    d.content = ContentType::kSequence;
    d.hasAudio = false;
    // Read once: the clip keeps this duration even if the sequence later grows or shrinks.
    d.duration = sequence->GetEnd();
    auto m = MakeRef<Model::Media>(d);
    return Ref<IMasterClip>(MakeRef<Model::MasterClip>(d, Ref<IMedia>(m.get()), sequence).get());
}

const Guid kProjectSettingsClassID("{9B4E27C1-5F38-4D6A-8C02-E71A3B5D9F46}");
const qelcore::utility::ImmutableString kPrefsDefaultProjectSettings("BE.Prefs.DefaultProjectSettings");
const Guid kSourceFactoryClassID("{5CC3ADF1-363F-4987-AA9F-D50918CFAE31}");

namespace {
// Registered after the ids above are built (same file), whatever the
// library's initialisation order.
const bool kSettingsRegistered = qelcore::classref::ClassFactory::RegisterClassW(
    kProjectSettingsClassID, "BE::kProjectSettingsClassID", "BE::ProjectSettings",
    [] { return Ref<>(MakeRef<Model::StandaloneProjectSettings>()); });
// Nothing here reads the value; the constant exists so that the registration runs during static
// initialisation.
const bool kSourceFactoryRegistered = qelcore::classref::ClassFactory::RegisterClassW(
    kSourceFactoryClassID, "BE::kSourceFactoryClassID", "BE::SourceFactory",
    [] { return Ref<>(MakeRef<Model::SourceFactory>()); });
}  // namespace

}  // namespace BE
