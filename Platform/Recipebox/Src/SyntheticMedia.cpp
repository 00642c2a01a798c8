#include "Recipebox/SyntheticMedia.h"

#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <span>
#include <string>

#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/ITitleFreezeFrame.h"
#include "BE/IMasterClip.h"
#include "BE/ITrackItem.h"
#include "Dravo/ClipKinds.h"
#include "DravoMedia/ClipEffects.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/TurnedPicture.h"
#include "Recipebox/ClipMotion.h"
#include "Varn/EffectMaskParams.h"
#include "qelcore/utility/UTF.h"

#include "AdjustmentLayers.h"
#include "ClipOpacity.h"
#include "HostEffects.h"
#include "JpegError.h"
#include "PictureMix.h"
#include "TitleOver.h"

namespace Recipebox {

namespace {

constexpr int kMaxPictureSide = 16384;
// Decoded stills an engine keeps (a few phone photos; any one of them alone may exceed it).
constexpr std::size_t kMaxKeptPictureBytes = 128u * 1024 * 1024;
constexpr off_t kMaxPictureFileBytes = 64 * 1024 * 1024;

void OnJpegMessage(j_common_ptr) {}

Picture DecodeJpeg(std::FILE* file) {
    Picture picture;
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.output_message = OnJpegMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxPictureSide ||
        info.image_height > kMaxPictureSide) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.pixels.data() + static_cast<std::size_t>(info.output_scanline) * picture.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

Picture DecodePng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    Picture picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        if (width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide) {
            cairo_surface_flush(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            const unsigned char* data = cairo_image_surface_get_data(surface);
            const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
            picture.width = width;
            picture.height = height;
            picture.pixels.resize(static_cast<std::size_t>(width) * height * 3);
            for (int y = 0; y < height; ++y) {
                const auto* row =
                    reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t p = row[x];
                    // Premultiplied over black: the channels stand as they are.
                    (void)alpha;
                    std::uint8_t* out = &picture.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
                    out[0] = static_cast<std::uint8_t>(p >> 16);
                    out[1] = static_cast<std::uint8_t>(p >> 8);
                    out[2] = static_cast<std::uint8_t>(p);
                }
            }
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

// Where a picture of a shape (width over height as shown) lands when fitted
// inside width x height with its shape kept, centred.
PictureArea Fit(double shape, int width, int height) {
    PictureArea at{0, 0, width, height};
    if (!(shape > 0)) return at;
    if (shape > static_cast<double>(width) / height)
        at.height = std::clamp(static_cast<int>(std::lround(width / shape)), 1, height);
    else
        at.width = std::clamp(static_cast<int>(std::lround(height * shape)), 1, width);
    at.left = (width - at.width) / 2;
    at.top = (height - at.height) / 2;
    return at;
}

bool IsQuarterTurned(int rotation) { return rotation == 90 || rotation == 270; }

// Draws the RGB source (sw x sh, rows top-down) into the placement of out,
// turned clockwise by rotation degrees and scaled to it.
void DrawTurned(const std::uint8_t* src, int sw, int sh, int rotation, const PictureArea& at, Picture& out) {
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(out.width) * 3;
    Dravo::Media::DrawTurned({const_cast<std::uint8_t*>(src), sw, sh, static_cast<std::ptrdiff_t>(sw) * 3}, rotation,
                             {out.pixels.data() + at.top * stride + at.left * 3, at.width, at.height, stride}, 3);
}

// Copies the area's rows of a frame-sized RGB picture (width pixels a row).
void CopyArea(const std::vector<std::uint8_t>& from, const PictureArea& area, int width, std::vector<std::uint8_t>& to) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int y = area.top; y < area.top + area.height; ++y) {
        const std::size_t at = y * row + static_cast<std::size_t>(area.left) * 3;
        std::copy_n(from.begin() + at, static_cast<std::size_t>(area.width) * 3, to.begin() + at);
    }
}

// Copies all but the area.
void CopyOutside(const std::vector<std::uint8_t>& from, const PictureArea& area, int width,
                 std::vector<std::uint8_t>& to) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    const std::size_t rows = from.size() / row;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t start = y * row;
        if (static_cast<int>(y) < area.top || static_cast<int>(y) >= area.top + area.height) {
            std::copy_n(from.begin() + start, row, to.begin() + start);
            continue;
        }
        std::copy_n(from.begin() + start, static_cast<std::size_t>(area.left) * 3, to.begin() + start);
        const std::size_t right = start + static_cast<std::size_t>(area.left + area.width) * 3;
        std::copy(from.begin() + right, from.begin() + start + row, to.begin() + right);
    }
}

BE::Ref<BE::IComponentChain> ChainOf(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IComponentOwner> owner{item};
    return owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
}

// The mask clip's rectangle; none on a mask made before masks had one
// (its edges are then the defaults).
BE::Ref<BE::IComponent> MaskEdges(const BE::Ref<BE::ITrackItem>& mask) {
    const BE::Ref<BE::IComponentChain> chain = ChainOf(mask);
    if (!chain) return {};
    for (const BE::Ref<BE::IComponent>& component : chain->GetComponents())
        if (component && component->GetMatchName() == Varn::kMatchnameEffectMasking) return component;
    return {};
}

}  // namespace

RGB FlatColourForName(const qelcore::utility::PlatformString& name) {
    std::uint32_t hash = 2166136261u;
    for (char16_t c : name) hash = (hash ^ c) * 16777619u;
    // Mid-range channels keep every encoder's rounding away from the ends.
    return {static_cast<std::uint8_t>(40 + (hash & 0xFF) % 176),
            static_cast<std::uint8_t>(40 + (hash >> 8 & 0xFF) % 176),
            static_cast<std::uint8_t>(40 + (hash >> 16 & 0xFF) % 176)};
}

Picture DecodePicture(const qelcore::utility::PlatformString& path) {
    const std::string narrow = qelcore::utility::UTF16to8(path);
    struct stat info {};
    if (narrow.empty() || ::stat(narrow.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kMaxPictureFileBytes)
        return {};
    std::FILE* file = std::fopen(narrow.c_str(), "rb");
    if (!file) return {};
    unsigned char magic[8] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, file);
    Picture picture;
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        std::rewind(file);
        picture = DecodeJpeg(file);
        std::fclose(file);
    } else {
        std::fclose(file);
        static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (got == 8 && std::equal(magic, magic + 8, kPng)) picture = DecodePng(narrow);
    }
    return picture;
}

SyntheticMediaEngine::~SyntheticMediaEngine() = default;

SyntheticMediaEngine::SyntheticMediaEngine(const BE::Ref<BE::ISequence>& sequence)
    : mSound(sequence), mHosted(std::make_unique<HostEffects>()), mTitles(std::make_unique<TitleOver>()) {
    if (!sequence) return;
    const auto collect = [&](const BE::MediaType& type, std::vector<Span>& spans) {
        const BE::Ref<BE::ITrackGroup> group = sequence->GetTrackGroup(type);
        if (!group) return;
        std::int32_t index = 0;
        for (const BE::Ref<BE::IClipTrack>& track : group->GetTracks()) {
            const std::int32_t trackIndex = index++;
            if (!track) continue;
            for (const BE::Ref<BE::ITrackItem>& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
                if (!item || item->GetType() != BE::kTrackItemType_Clip) continue;
                const auto clip = qelcore::classref::QueryInterfaceRef<BE::IClipTrackItem>(item.get());
                if (!clip || clip->IsDisabled()) continue;
                // An effects mask marks where the clip under it takes its
                // effects; it has no picture of its own.
                if (const BE::Ref<BE::IChildClip> child = clip->GetChildClip();
                    child && Dravo::EffectsMask::IsEffectsMaskMasterClip(child->GetMasterClip())) {
                    mMasks.push_back({item->GetStart().GetTicks(), item->GetEnd().GetTicks(), trackIndex, {}, {}});
                    mMasks.back().item = item;
                    continue;
                }
                // An adjustment layer changes the clips under it instead.
                if (const BE::Ref<BE::IChildClip> child = clip->GetChildClip(); child) {
                    const BE::Ref<BE::IMasterClip> master = child->GetMasterClip();
                    if (master && master->IsAdjustmentLayer()) {
                        mAdjustmentLayers.push_back(
                            {item->GetStart().GetTicks(), item->GetEnd().GetTicks(), trackIndex, item});
                        continue;
                    }
                }
                Span span{item->GetStart().GetTicks(), item->GetEnd().GetTicks(), trackIndex, {}, {}};
                if (const BE::Ref<BE::IComponentChain> chain = ChainOf(item)) {
                    span.rotation = Dravo::Media::QuarterTurn(chain->GetRotation());
                    span.filtered = chain->HasStabilizer() || !chain->GetEffectMatchNames().empty() ||
                                    HasMotion(chain) || HasOpacity(chain);
                }
                span.item = item;
                if (const BE::Ref<BE::IChildClip> child = clip->GetChildClip()) {
                    span.name = child->GetName();
                    if (const BE::Ref<BE::IClip> timing = child->GetClip()) {
                        span.inPoint = timing->GetMediaInPoint().GetTicks();
                        span.speed = timing->GetSpeed() > 0 ? timing->GetSpeed() : 1.0;
                        span.reversed = timing->IsReversed();
                    }
                    if (const BE::Ref<BE::IMasterClip> master = child->GetMasterClip()) {
                        span.name = master->GetName();
                        span.movie = master->GetContentType() == BE::ContentType::kMovie;
                        span.generated = master->GetContentType() == BE::ContentType::kSynthetic;
                        if (const BE::Ref<BE::IMedia> media = master->GetMedia(0)) {
                            span.path = media->GetPath();
                            span.mediaLength = std::max<std::int64_t>(0, media->GetDuration().GetTicks());
                            if (master->GetContentType() == BE::ContentType::kTitle)
                                span.title = BE::Ref<BE::ITitleText>{media->GetSource()};
                        }
                    }
                }
                spans.push_back(std::move(span));
            }
            CollectTransitions(track, trackIndex);
        }
    };
    collect(BE::kMediaType_Video, mVideo);
}

const Picture* SyntheticMediaEngine::PictureFor(const Span& span) {
    if (span.path.empty()) return nullptr;
    auto it = mPictures.find(span.path);
    if (it == mPictures.end()) {
        auto picture = std::make_shared<Picture>(DecodePicture(span.path));
        if (picture->pixels.empty()) picture.reset();
        const std::size_t bytes = picture ? picture->pixels.size() : 0;
        // Callers use one picture at a time: the ones going are not in use.
        while (!mPictures.empty() && mPictureBytes + bytes > kMaxKeptPictureBytes) {
            const auto oldest = std::min_element(mPictures.begin(), mPictures.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
            if (oldest->second.picture) mPictureBytes -= oldest->second.picture->pixels.size();
            mPictures.erase(oldest);
        }
        mPictureBytes += bytes;
        it = mPictures.emplace(span.path, KeptPicture{std::move(picture), 0}).first;
    }
    it->second.lastUse = ++mPictureUses;
    return it->second.picture.get();
}

SyntheticMediaEngine::Effects SyntheticMediaEngine::EffectsOf(const Span& span, std::int64_t ticks,
                                                              int height) const {
    Effects effects;
    const BE::Ref<BE::IComponentOwner> owner{span.item};
    const BE::Ref<BE::IComponentChain> chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain) return effects;
    // Parameters animate over the clip's own time.
    const qelmediatypes::TickTime clipTime(ticks - span.start);
    effects.motion = MotionAt(chain, clipTime);
    effects.opacity = OpacityAt(chain, clipTime);
    for (const BE::Ref<BE::IComponent>& component : chain->GetComponents()) {
        if (!component || component->IsIntrinsic()) continue;
        switch (HostEffects::KindOf(component->GetMatchName())) {
            case HostEffects::Kind::kPicture:
                effects.hosted.push_back(component);
                continue;
            case HostEffects::Kind::kKey:
                if (!effects.HasKey()) effects.hostedKey = component;
                continue;
            case HostEffects::Kind::kNone:
                break;
        }
        const auto read = [&](const Dravo::Media::EffectParam& param) {
            const BE::Ref<BE::IComponentParam> value = component->FindParam(qelcore::utility::PlatformString(param.name));
            return value ? value->GetValueAt(clipTime) : param.fallback;
        };
        const auto filter = Dravo::Media::PlatformEffectFilter(component->GetMatchName(), read, height);
        if (!filter || filter->filter.empty()) continue;
        switch (filter->kind) {
            case Dravo::Media::EffectFilter::Kind::kPicture:
                effects.chain += (effects.chain.empty() ? "" : ",") + filter->filter;
                break;
            case Dravo::Media::EffectFilter::Kind::kKey:
                if (!effects.HasKey()) effects.key = filter->filter;
                break;
            case Dravo::Media::EffectFilter::Kind::kTrackMatte:
                if (!effects.HasKey() && filter->matteTrack >= 0 && filter->matteTrack != span.track) {
                    effects.matte = filter->filter;
                    effects.matteTrack = filter->matteTrack;
                }
                break;
        }
    }
    return effects;
}

void SyntheticMediaEngine::RenderFrame(qelmediatypes::TickTime t, int width, int height, Picture& out) {
    const std::int32_t topTrack = RenderClips(t.GetTicks(), width, height, out);
    ApplyAdjustmentLayers(mAdjustmentLayers, t.GetTicks(), topTrack, mGraphs, out);
}

void SyntheticMediaEngine::RenderBelowTrack(qelmediatypes::TickTime t, std::int32_t videoTrack, int width, int height,
                                           Picture& out) {
    RenderClips(t.GetTicks(), width, height, out, videoTrack);
}

std::int32_t SyntheticMediaEngine::RenderClips(std::int64_t ticks, int width, int height, Picture& out,
                                              std::int32_t belowTrack) {
    out.width = width;
    out.height = height;
    // Kept from frame to frame: every branch below writes the whole picture.
    out.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    std::vector<const Span*> showing;
    for (const Span& span : mVideo)
        if (ticks >= span.start && ticks < span.end && span.track < belowTrack) showing.push_back(&span);
    std::sort(showing.begin(), showing.end(), [](const Span* a, const Span* b) { return a->track > b->track; });
    // The topmost title holding a freeze frame: what lies below it is drawn
    // at its first frame, so the clips below stop there.
    std::size_t frozen = showing.size();
    for (std::size_t i = 0; i < showing.size() && frozen == showing.size(); ++i)
        if (const BE::Ref<BE::ITitleFreezeFrame> held{showing[i]->title};
            held && held->HoldsFreezeFrame() && showing[i]->start != ticks)
            frozen = i;
    std::vector<Effects> effects;
    std::vector<PictureArea> areas;
    effects.reserve(showing.size());
    areas.reserve(showing.size());
    for (const Span* span : showing) {
        effects.push_back(EffectsOf(*span, ticks, height));
        areas.push_back(span->title ? PictureArea{0, 0, width, height} : AreaOf(*span, width, height));
    }
    const auto spanOn = [&](std::int32_t track) -> const Span* {
        for (const Span* span : showing)
            if (span->track == track) return span;
        return nullptr;
    };
    const auto isMatte = [&](std::int32_t track) {
        return std::any_of(effects.begin(), effects.end(), [&](const Effects& e) { return e.matteTrack == track; });
    };
    // The clips drawn, from the top down to the first that hides what lies
    // below. A title lets what is below show around its text, a picture of
    // another shape beside it.
    const auto seeThrough = [&](std::size_t i) {
        return effects[i].Keyed() || showing[i]->title || !areas[i].Fills(width, height) || effects[i].opacity < 1.0;
    };
    std::vector<std::size_t> layers;
    for (std::size_t i = 0; i < showing.size() && i <= frozen; ++i) {
        if (isMatte(showing[i]->track)) continue;
        layers.push_back(i);
        if (!seeThrough(i)) break;
    }
    if (layers.empty()) {
        std::fill(out.pixels.begin(), out.pixels.end(), std::uint8_t{0});
        return -1;
    }
    const std::int32_t topTrack = showing[layers.front()]->track;
    std::size_t next = layers.size();
    if (layers.back() == frozen) {
        // The picture below, held at the title's first frame: the layers go over it.
        RenderClips(showing[frozen]->start, width, height, out, showing[frozen]->track);
    } else if (seeThrough(layers.back())) {
        std::fill(out.pixels.begin(), out.pixels.end(), std::uint8_t{0});
    } else {
        --next;
        RenderLayer(*showing[layers.back()], effects[layers.back()], ticks, width, height, out);
    }
    while (next-- > 0) {
        const Span& span = *showing[layers[next]];
        const Effects& on = effects[layers[next]];
        // Drawn at less than full opacity, the clip is mixed with what it covers.
        const bool faded = on.opacity < 1.0;
        if (faded) mUnder = out.pixels;
        if (span.title) {
            mTitles->Draw(span.title, out, qelmediatypes::TickTime(ticks - span.start).GetSeconds());
        } else {
            const PictureArea& area = areas[layers[next]];
            RenderLayer(span, on, ticks, width, height, mLayer);
            if (!on.Keyed()) {
                // Seen through only beside its picture.
                CopyArea(mLayer.pixels, area, width, out.pixels);
            } else {
                // Keyed or matted, a picture of another shape still leaves its
                // bars to what lies below (Motion moves only the picture, without them).
                const bool barred = !on.motion && !area.Fills(width, height);
                if (barred) mBelow = out.pixels;
                CompositeKeyed(span, on, area, spanOn(on.matteTrack), ticks, width, height, out);
                if (barred) CopyOutside(mBelow, area, width, out.pixels);
            }
        }
        if (faded) MixPictures(mUnder.data(), out.pixels.data(), out.pixels.size(), on.opacity, out.pixels.data());
    }
    return topTrack;
}

void SyntheticMediaEngine::CompositeKeyed(const Span& span, const Effects& on, const PictureArea& area,
                                          const Span* matte, std::int64_t ticks, int width, int height,
                                          Picture& out) {
    const auto rows = [](Picture& p) {
        return Dravo::Media::PixelRows{p.pixels.data(), p.width, p.height, static_cast<std::ptrdiff_t>(p.width) * 3};
    };
    // A key, matte or move that cannot run shows the clip as it is.
    const auto run = [&](const std::string& graph, std::span<const Dravo::Media::PixelRows> inputs) {
        if (!mGraphs.Run(graph, inputs, rows(out))) out.pixels = mLayer.pixels;
    };
    // The clip's picture, from the graph's section that gives it (with the
    // key's opacity), where its Motion puts it.
    const auto moved = [&](const std::string& clip) { return MotionGraph(*on.motion, width, height, area, clip); };
    if (on.hostedKey) {
        // The key's opacity goes over the clips below as a matte does.
        if (!mHosted->Render(on.hostedKey, BE::TickTime(ticks - span.start), mLayer, mMatte)) {
            out.pixels = mLayer.pixels;
            return;
        }
        const Dravo::Media::PixelRows inputs[] = {rows(out), rows(mLayer), rows(mMatte)};
        // Moved, the opacity travels with the picture as its alpha.
        run(on.motion ? moved("[in2]format=gbrp,extractplanes=g[opacity];[in1][opacity]alphamerge")
                      : Dravo::Media::MatteGraph("format=gbrp"),
            inputs);
        return;
    }
    if (!on.key.empty()) {
        const Dravo::Media::PixelRows inputs[] = {rows(out), rows(mLayer)};
        run(on.motion ? moved("[in1]" + on.key) : Dravo::Media::KeyGraph(on.key), inputs);
        return;
    }
    if (on.matteTrack < 0) {
        // Moved only.
        const Dravo::Media::PixelRows inputs[] = {rows(out), rows(mLayer)};
        run(moved("[in1]"), inputs);
        return;
    }
    // A matte track without a clip at this time is an empty (black) matte.
    if (matte) {
        RenderLayer(*matte, EffectsOf(*matte, ticks, height), ticks, width, height, mMatte);
    } else {
        mMatte.width = width;
        mMatte.height = height;
        mMatte.pixels.assign(static_cast<std::size_t>(width) * height * 3, std::uint8_t{0});
    }
    if (on.motion) {
        // The clip moves over what lies below; the matte, another track's
        // picture, stays where that track has it. Unmoved if the move cannot run.
        const Dravo::Media::PixelRows inputs[] = {rows(out), rows(mLayer)};
        mGraphs.Run(moved("[in1]"), inputs, rows(mLayer));
    }
    const Dravo::Media::PixelRows inputs[] = {rows(out), rows(mLayer), rows(mMatte)};
    run(Dravo::Media::MatteGraph(on.matte), inputs);
}

void SyntheticMediaEngine::RenderLayer(const Span& span, const Effects& effects, std::int64_t ticks, int width,
                                       int height, Picture& out) {
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    RenderSpan(span, ticks, width, height, out);
    // Each side of a transition takes its own effects before the two are mixed.
    const Transition* transition = TransitionAt(span, ticks);
    // The effects are bounded by a mask clip over the clip, else by an
    // Effect Mask the clip carries itself.
    const Span* mask = nullptr;
    if (!effects.chain.empty() || !effects.hosted.empty()) {
        mask = MaskOver(span, ticks);
        if (!mask && span.item && MaskEdges(span.item)) mask = &span;
    }
    if (mask) mUnmasked = out.pixels;
    // An effect that cannot run leaves the clip as it is.
    if (!effects.chain.empty()) {
        const Dravo::Media::PixelRows rows{out.pixels.data(), width, height, static_cast<std::ptrdiff_t>(width) * 3};
        const Dravo::Media::PixelRows inputs[] = {rows};
        mGraphs.Run(Dravo::Media::PictureGraph(effects.chain), inputs, rows);
    }
    for (const BE::Ref<BE::IComponent>& component : effects.hosted)
        mHosted->Render(component, BE::TickTime(ticks - span.start), out, mMatte);
    if (mask) KeepOutsideMask(*mask, ticks, width, height, out);
    if (transition) MixTransition(*transition, span, ticks, width, height, out);
}

void SyntheticMediaEngine::KeepOutsideMask(const Span& mask, std::int64_t ticks, int width, int height,
                                           Picture& out) {
    // Outside the mask's rectangle the clip shows without its effects.
    const BE::Ref<BE::IComponent> edges = MaskEdges(mask.item);
    const qelmediatypes::TickTime maskTime(ticks - mask.start);
    const auto edge = [&](std::size_t i, int extent) {
        const Varn::FilterParam& param = Varn::kEffectMaskParams[i];
        const BE::Ref<BE::IComponentParam> value =
            edges ? edges->FindParam(qelcore::utility::PlatformString(param.name)) : BE::Ref<BE::IComponentParam>();
        const double percent = value ? value->GetValueAt(maskTime) : param.fallback;
        return std::clamp(static_cast<int>(std::lround(extent * percent / 100.0)), 0, extent);
    };
    const int left = edge(0, width), top = edge(1, height);
    const int right = std::max(left, edge(2, width)), bottom = std::max(top, edge(3, height));
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* to = out.pixels.data() + y * row;
        const std::uint8_t* from = mUnmasked.data() + y * row;
        if (y < top || y >= bottom) {
            std::copy(from, from + row, to);
            continue;
        }
        std::copy(from, from + left * 3, to);
        std::copy(from + right * 3, from + row, to + right * 3);
    }
}

const SyntheticMediaEngine::Span* SyntheticMediaEngine::MaskOver(const Span& span, std::int64_t ticks) const {
    for (const Span& mask : mMasks)
        if (mask.track == span.track + 1 && ticks >= mask.start && ticks < mask.end) return &mask;
    return nullptr;
}

PictureArea SyntheticMediaEngine::AreaOf(const Span& span, int width, int height) {
    const bool turned = IsQuarterTurned(span.rotation);
    if (span.movie) {
        Dravo::Media::MediaInfo info;
        const std::string path = qelcore::utility::UTF16to8(span.path);
        if (!path.empty() && Dravo::Media::FileInfo(path, info) && info.hasVideo && info.height > 0) {
            const double shown = info.width * info.pixelAspect.AsDouble() / info.height;
            return Fit(turned ? 1.0 / shown : shown, width, height);
        }
    }
    if (const Picture* picture = PictureFor(span))
        return Fit(static_cast<double>(turned ? picture->height : picture->width) /
                       (turned ? picture->width : picture->height),
                   width, height);
    // A flat colour fills the frame.
    return {0, 0, width, height};
}

void SyntheticMediaEngine::RenderSpan(const Span& span, std::int64_t ticks, int width, int height, Picture& out) {
    // A title's own picture, as a track matte reads it: its text (and
    // background) over black.
    if (span.title) {
        std::fill(out.pixels.begin(), out.pixels.end(), std::uint8_t{0});
        mTitles->Draw(span.title, out, qelmediatypes::TickTime(ticks - span.start).GetSeconds());
        return;
    }
    const PictureArea at = AreaOf(span, width, height);
    // Black around a picture of another shape: the picture is written in place.
    if (!at.Fills(width, height)) std::fill(out.pixels.begin(), out.pixels.end(), std::uint8_t{0});
    if (span.movie && RenderMovie(span, ticks, at, out)) return;
    if (const Picture* picture = PictureFor(span)) {
        DrawTurned(picture->pixels.data(), picture->width, picture->height, span.rotation, at, out);
        return;
    }
    // A generated clip has no file: it is the black it stands for, not a
    // missing file's colour.
    const RGB colour = span.generated ? RGB{0, 0, 0} : FlatColourForName(span.name);
    for (std::size_t i = 0; i < out.pixels.size(); i += 3) {
        out.pixels[i] = colour.r;
        out.pixels[i + 1] = colour.g;
        out.pixels[i + 2] = colour.b;
    }
}

bool SyntheticMediaEngine::RenderMovie(const Span& span, std::int64_t ticks, const PictureArea& at, Picture& out) {
    const std::string path = qelcore::utility::UTF16to8(span.path);
    const qelmediatypes::TickTime media(MediaTicks(span, ticks));
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(out.width) * 3;
    if (span.rotation == 0)
        return Dravo::Media::ReadFileFrameRGB(path, media, at.width, at.height,
                                              out.pixels.data() + at.top * stride + at.left * 3, stride);
    // A turned clip is read at its own shape, then turned into place.
    const bool turned = IsQuarterTurned(span.rotation);
    const int rw = turned ? at.height : at.width, rh = turned ? at.width : at.height;
    mTurning.resize(static_cast<std::size_t>(rw) * rh * 3);
    if (!Dravo::Media::ReadFileFrameRGB(path, media, rw, rh, mTurning.data(), static_cast<std::ptrdiff_t>(rw) * 3))
        return false;
    DrawTurned(mTurning.data(), rw, rh, span.rotation, at, out);
    return true;
}

std::int64_t SyntheticMediaEngine::MediaTicks(const Span& span, std::int64_t ticks) const {
    std::int64_t media = 0;
    if (!span.reversed) {
        media = span.inPoint + static_cast<std::int64_t>(std::floor(static_cast<double>(ticks - span.start) * span.speed));
    } else {
        // Backwards from the clip's out point: a tick before it, so the clip's
        // first frame is the last one of its media and its last the first.
        const auto fromEnd = static_cast<std::int64_t>(std::floor(static_cast<double>(span.end - ticks) * span.speed));
        // Inside the clip that is never before its in point.
        media = span.inPoint + (ticks < span.end ? std::max<std::int64_t>(0, fromEnd - 1) : fromEnd - 1);
    }
    // Past the media's ends its first or last frame holds.
    if (span.mediaLength > 0) media = std::min(media, span.mediaLength - 1);
    return std::max<std::int64_t>(0, media);
}

bool SyntheticMediaEngine::RenderPlanarFrame(qelmediatypes::TickTime t, PlanarFrame& out) {
    const std::int64_t ticks = t.GetTicks();
    if (AdjustmentLayerAt(mAdjustmentLayers, ticks) || AnyTransitionAt(ticks)) return false;
    // Any effect showing (a key, a matte, a filter on any track) draws through
    // the pictures; only a lone untouched movie on top passes through.
    const Span* top = nullptr;
    for (const Span& span : mVideo) {
        if (ticks < span.start || ticks >= span.end) continue;
        if (span.filtered) return false;
        if (!top || span.track > top->track) top = &span;
    }
    if (!top || !top->movie || top->rotation != 0) return false;
    const std::string path = qelcore::utility::UTF16to8(top->path);
    Dravo::Media::MediaInfo info;
    if (path.empty() || !Dravo::Media::FileInfo(path, info) || !info.hasVideo || info.width != out.width ||
        info.height != out.height || !Fit(info.width * info.pixelAspect.AsDouble() / info.height, out.width, out.height)
                                          .Fills(out.width, out.height))
        return false;
    return Dravo::Media::ReadFileFrameYUV420(path, qelmediatypes::TickTime(MediaTicks(*top, ticks)), out.width,
                                             out.height, out.planes, out.strides);
}

void SyntheticMediaEngine::RenderAudio(qelmediatypes::TickTime start, std::int64_t count, int sampleRate, int channels,
                                       std::vector<float>& out) {
    mSound.Render(start, count, sampleRate, channels, out);
}

}  // namespace Recipebox
