// The thumbnail generator: test-pattern frames, made at once or on the
// test's release, kept for repeated requests.
#include <cmath>
#include <deque>
#include <mutex>
#include <vector>

#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/TurnedPicture.h"
#include "MediaFrames.h"
#include "Tesk/Testing/Thumbnails.h"
#include "Tesk/ThumbnailGenerator.h"
#include "TestPattern.h"
#include "qelcore/messaging/Messaging.h"

namespace Tesk {
namespace {

using qelcore::classref::InterfaceRef;
using qelcore::classref::QueryInterfaceRef;

// Kept thumbnails; the oldest go first beyond this.
constexpr std::size_t kMaxKept = 512;

InterfaceRef<BE::IMasterClip> MasterClipOf(const InterfaceRef<>& source) {
    if (!source) return {};
    if (auto master = QueryInterfaceRef<BE::IMasterClip>(source.get())) return master;
    if (auto child = QueryInterfaceRef<BE::IChildClip>(source.get())) return child->GetMasterClip();
    if (auto item = QueryInterfaceRef<BE::IClipTrackItem>(source.get()))
        if (auto child = item->GetChildClip()) return child->GetMasterClip();
    return {};
}

// A clip on a track shows turned as its motion turns it.
std::int32_t RotationOf(const InterfaceRef<>& source) {
    const auto owner = source ? QueryInterfaceRef<BE::IComponentOwner>(source.get()) : nullptr;
    const auto chain = owner ? owner->GetComponentChain() : nullptr;
    return chain ? Dravo::Media::QuarterTurn(chain->GetRotation()) : 0;
}

bool IsStill(const InterfaceRef<BE::IMasterClip>& master) {
    return master->GetContentType() == BE::ContentType::kStill;
}

// The thumbnail's size: kThumbnailHeight tall, as wide as the video's shape.
std::pair<std::int32_t, std::int32_t> ThumbnailSize(const InterfaceRef<BE::IMasterClip>& master) {
    return {detail::ShownWidth(master, Testing::kThumbnailHeight, 1920, 1080), Testing::kThumbnailHeight};
}

// A movie's picture comes from its file; without one, the test pattern. A
// tolerance above zero lets the picture come from up to that much before.
Frix::VideoFrameRef DrawFrame(const InterfaceRef<BE::IMasterClip>& master, std::int64_t number, std::int32_t width,
                              std::int32_t height, qelmediatypes::TickTime tolerance) {
    const auto time = qelmediatypes::TickTime::FromFrames(number, Testing::kThumbnailFrameRate);
    if (auto decoded = detail::MediaFrame(master, time, width, height, tolerance)) return decoded;
    Frix::VideoFrameRef frame;
    Frix::CreateVideoFrame(frame, qelmediatypes::kPixelFormat_BGRA_4444_8u, width, height,
                           qelmediatypes::kPixelAspectRatio_Square, false, false);
    // A generated clip (a black video) has no file: it shows the black it
    // plays as, not the pattern a clip with a missing file gets.
    if (master && master->GetContentType() == BE::ContentType::kSynthetic) FillFrame(frame, 0xFF000000u);
    else DrawTestPattern(frame, Testing::PatternColor(master.get()), number);
    return frame;
}

class Generator final : public qelcore::classref::UnknownImpl<IThumbnailGenerator> {
public:
    std::int32_t RequestThumbnail(const InterfaceRef<>& source, const qelmediatypes::TickTime* frameTime,
                                  const qelcore::utility::ImmutableString& completionStation, void* requestCookie,
                                  Frix::VideoFrameRef& outFrame, std::int64_t& outToken) override {
        outFrame.Reset();
        auto master = MasterClipOf(source);
        if (!master) return kThumbnail_NoSource;
        if (!frameTime || *frameTime == qelmediatypes::kTime_Invalid) return kThumbnail_BadTime;
        const std::int64_t number =
            IsStill(master) ? 0 : std::max<std::int64_t>(0, frameTime->ToFrame64(Testing::kThumbnailFrameRate));
        const std::int32_t rotation = RotationOf(source);
        // Let go of after the lock: a clip going may tell its listeners.
        std::vector<Made> orphans;
        std::lock_guard g(mMutex);
        outToken = ++mLastToken;
        for (const Made& m : mMade)
            if (m.master.get()->GetUnknown() == master.get()->GetUnknown() && m.number == number &&
                m.rotation == rotation) {
                outFrame = m.frame;
                return kThumbnail_Ready;
            }
        switch (mAnswer) {
            case Testing::ThumbnailAnswer::kFail: return kThumbnail_Failed;
            case Testing::ThumbnailAnswer::kPending:
                AddPendingLocked({master, number, rotation, completionStation, requestCookie});
                return kThumbnail_Pending;
            case Testing::ThumbnailAnswer::kReady: break;
        }
        orphans = TakeOrphansLocked();
        outFrame = MakeLocked(master, number, rotation);
        return kThumbnail_Ready;
    }

    // Pending requests go too: they were made for the old layout.
    void Reset() override {
        std::lock_guard g(mMutex);
        mMade.clear();
        mPending.clear();
    }

    std::size_t CompletePending() {
        std::deque<Pending> pending;
        std::vector<std::pair<Pending, Frix::VideoFrameRef>> done;
        std::vector<Made> orphans;
        {
            std::lock_guard g(mMutex);
            pending.swap(mPending);
            if (!pending.empty()) orphans = TakeOrphansLocked();
            for (Pending& p : pending) done.emplace_back(p, MakeLocked(p.master, p.number, p.rotation));
        }
        for (const auto& [p, frame] : done)
            qelcore::messaging::PostMessageToUIThread(p.station, ThumbnailGenerationCompleted(frame, p.cookie));
        return done.size();
    }

    std::size_t PendingCount() {
        std::lock_guard g(mMutex);
        return mPending.size();
    }
    void SetAnswer(Testing::ThumbnailAnswer answer) {
        std::lock_guard g(mMutex);
        mAnswer = answer;
    }
    void ResetAll() {
        std::lock_guard g(mMutex);
        mMade.clear();
        mPending.clear();
        mAnswer = Testing::ThumbnailAnswer::kReady;
    }

private:
    struct Made {
        InterfaceRef<BE::IMasterClip> master;
        std::int64_t number;
        std::int32_t rotation;
        Frix::VideoFrameRef frame;
    };
    struct Pending {
        InterfaceRef<BE::IMasterClip> master;
        std::int64_t number;
        std::int32_t rotation;
        qelcore::utility::ImmutableString station;
        void* cookie;
    };

    // One entry per request: asking again under the same cookie and station
    // replaces the waiting entry instead of adding one.
    void AddPendingLocked(Pending entry) {
        for (Pending& p : mPending)
            if (p.cookie == entry.cookie && p.station == entry.station) {
                p = std::move(entry);
                return;
            }
        mPending.push_back(std::move(entry));
    }

    // The kept thumbnails of clips nobody else holds any more: no request
    // can name them again, and keeping them would keep the clips (and
    // the project they came from) alive after it was closed.
    std::vector<Made> TakeOrphansLocked() {
        std::vector<Made> orphans;
        for (auto it = mMade.begin(); it != mMade.end();) {
            it->master->AddRef();
            if (it->master->Release() == 1) {
                orphans.push_back(std::move(*it));
                it = mMade.erase(it);
            } else {
                ++it;
            }
        }
        return orphans;
    }

    Frix::VideoFrameRef MakeLocked(const InterfaceRef<BE::IMasterClip>& master, std::int64_t number,
                                   std::int32_t rotation) {
        const auto [w, h] = ThumbnailSize(master);
        Frix::VideoFrameRef frame =
            detail::TurnedFrame(DrawFrame(master, number, w, h, Dravo::Media::kThumbnailTolerance), rotation);
        if (mMade.size() >= kMaxKept) mMade.pop_front();
        mMade.push_back({master, number, rotation, frame});
        return frame;
    }

    std::mutex mMutex;
    std::deque<Made> mMade;
    std::deque<Pending> mPending;
    Testing::ThumbnailAnswer mAnswer = Testing::ThumbnailAnswer::kReady;
    std::int64_t mLastToken = 0;
};

struct GeneratorSlot {
    std::mutex mutex;
    InterfaceRef<Generator> generator;
    bool absent = false;
};
GeneratorSlot& Slot() {
    static GeneratorSlot slot;
    return slot;
}
InterfaceRef<Generator> TheGenerator() {
    GeneratorSlot& s = Slot();
    std::lock_guard g(s.mutex);
    if (!s.generator) s.generator = qelcore::classref::MakeRef<Generator>();
    return s.generator;
}

}  // namespace

const qelcore::utility::Guid& IThumbnailGenerator::GetIID() {
    static const qelcore::utility::Guid id("{7E3F9A52-6C14-4D8B-9E27-B05A31C8D4F6}");
    return id;
}

InterfaceRef<IThumbnailGenerator> GetThumbnailGenerator() {
    {
        GeneratorSlot& s = Slot();
        std::lock_guard g(s.mutex);
        if (s.absent) return {};
    }
    return InterfaceRef<IThumbnailGenerator>(TheGenerator());
}

Frix::VideoFrameRef RenderStill(const InterfaceRef<BE::IMasterClip>& masterClip, qelmediatypes::TickTime time,
                                std::int32_t width, std::int32_t height) {
    if (!masterClip || width <= 0 || height <= 0 || width > Frix::kMaxFrameSide || height > Frix::kMaxFrameSide)
        return {};
    const std::int64_t number = IsStill(masterClip) || time == qelmediatypes::kTime_Invalid
                                    ? 0
                                    : std::max<std::int64_t>(0, time.ToFrame64(Testing::kThumbnailFrameRate));
    return DrawFrame(masterClip, number, width, height, qelmediatypes::kTime_Zero);
}

namespace Testing {

void SetThumbnailAnswer(ThumbnailAnswer answer) { TheGenerator()->SetAnswer(answer); }
std::size_t CompletePendingThumbnails() { return TheGenerator()->CompletePending(); }
std::size_t PendingThumbnailCount() { return TheGenerator()->PendingCount(); }
void SetThumbnailGeneratorAbsent(bool absent) {
    GeneratorSlot& s = Slot();
    std::lock_guard g(s.mutex);
    s.absent = absent;
}
void ResetThumbnails() {
    SetThumbnailGeneratorAbsent(false);
    TheGenerator()->ResetAll();
}

std::uint32_t PatternColor(const BE::IMasterClip* masterClip) {
    if (!masterClip) return 0xFF808080u;
    // A hue from the clip's name, so a clip keeps its colour across runs.
    std::uint32_t hash = 2166136261u;
    for (char16_t c : masterClip->GetName()) hash = (hash ^ static_cast<std::uint32_t>(c)) * 16777619u;
    const double hue = static_cast<double>(hash % 360u) / 60.0;
    const double s = 0.65, v = 0.80;
    const double c = v * s, x = c * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    const auto to8 = [m](double v) { return static_cast<std::uint32_t>(std::lround((v + m) * 255.0)); };
    return 0xFF000000u | (to8(r) << 16) | (to8(g) << 8) | to8(b);
}

}  // namespace Testing
}  // namespace Tesk
