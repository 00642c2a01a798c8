// Item texts (tooltips and thumbnail captions) and the item tests.
#include <cmath>
#include <cstdio>
#include <string>

#include "BE/IAudioClip.h"
#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/IMasterClip.h"
#include "BE/IVideoClip.h"
#include "BackendSupport.h"
#include "Dravo/ClipQueries.h"
#include "Kasp/PathUtils.h"
#include "Kasp/Timecode.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay::StoryrailBackend {

using namespace internal;
using qelcore::utility::AsciiToUTF16;

namespace {

using qelmediatypes::kTicksPerSecond;
const PlatformString kLineBreak = u"\r\n";

PlatformString Number(long long n) { return AsciiToUTF16(std::to_string(n)); }

Ref<BE::IChildClip> ChildClipOf(const Ref<BE::ITrackItem>& item) {
    const Ref<BE::IClipTrackItem> clip{item};
    if (!clip) throw qelcore::classref::NullInterfaceException();
    return clip->GetChildClip();
}

// The display format comes from the project and stays kTimeDisplay_Invalid when its settings are
// missing; the rate comes from the sequence either way.
struct TimeBase {
    qelmediatypes::TimeDisplay format = qelmediatypes::kTimeDisplay_Invalid;
    qelmediatypes::FrameRate rate;
};

TimeBase VideoTimeBase(const SequenceRef& sequence) {
    TimeBase base;
    const auto project = Dravo::GetProject();
    const auto settings = project ? project->GetSettings() : nullptr;
    if (const auto video = settings ? settings->GetVideoSettings() : nullptr)
        base.format = static_cast<qelmediatypes::TimeDisplay>(video->GetTimeDisplayFormat());
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    base.rate = group ? group->GetFrameRate() : sequence->GetVideoFrameRate();
    return base;
}

TimeBase AudioTimeBase(const SequenceRef& sequence) {
    TimeBase base;
    const auto project = Dravo::GetProject();
    const auto settings = project ? project->GetSettings() : nullptr;
    if (const auto audio = settings ? settings->GetAudioSettings() : nullptr)
        base.format = static_cast<qelmediatypes::TimeDisplay>(audio->GetTimeDisplayFormat());
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Audio);
    base.rate = group ? group->GetFrameRate() : sequence->GetAudioFrameRate();
    return base;
}

PlatformString FormatTimecode(TickTime time, const TimeBase& base, std::int32_t showHours, bool endTime) {
    Kasp::Timecode timecode(base.format, base.rate);
    Kasp::Timecode::Style style;
    style.showHours = showHours;
    style.endTime = endTime ? 1 : 0;
    timecode.SetStyle(style);
    timecode.SetTime(time);
    return timecode.GetString();
}

}  // namespace

// Turns a speed factor into a signed percentage with two decimals between the localized prefix and
// postfix. A speed of 0.5 scales to 5000, splits into 50 and 0, and reads 50.00; reversed it reads
// -50.00. Exactly 1.0 played forward gives an empty text.
PlatformString FormatSpeedText(double speed, bool reversed) {
    if (speed == 1.0 && !reversed) return {};
    // Rounded to hundredths of a percent, the sign in front of the whole part.
    const double scaled = std::round(std::fabs(speed) * 10000.0);
    // The cap keeps the cast inside the range of long long. A NaN speed fails the comparison as
    // well and so ends at the cap.
    const long long n = scaled < 9.0e15 ? static_cast<long long>(scaled) : 9000000000000000LL;
    const long long whole = n / 100, hundredths = n % 100;
    // Reversal and a negative speed cancel each other: the minus sign appears when exactly one of
    // them holds.
    const bool negative = reversed != (speed < 0);
    PlatformString text = Localize("$$$/Handlers/StoryrailBay/SRSpeedPrefixString= x ");
    if (negative) text += u"-";
    text += Number(whole);
    text += u".";
    // Keeps two decimals: 1.0005 scales to 10005, which splits into 100 and 5 and must read
    // 100.05, not 100.5.
    if (hundredths < 10) text += u"0";
    text += Number(hundredths);
    text += Localize("$$$/Handlers/StoryrailBay/SRSpeedPostfixString=%");
    return text;
}

// Converts a linear gain to decibels with one decimal and an explicit sign. A gain of 2.0 is about
// 6.02 dB and reads +6.0, while 0.5 reads -6.0. Unity gain gives an empty text.
PlatformString FormatGainText(float gain) {
    float g = 20.0f * std::log10(gain);
    // A negative gain makes log10 return NaN and is shown as nothing, as is a change within a
    // hundredth of a decibel. Zero gain gives minus infinity, passes this test and is caught by
    // the cap below.
    if (std::isnan(g) || (g >= -0.01f && g <= 0.01f)) return {};
    PlatformString sign = u"+";
    if (g < 0) {
        sign = u"-";
        g = -g;
    }
    // The casts below truncate, so adding 0.05 first rounds to the nearest tenth: 3.97 becomes
    // 4.02 and reads 4.0. The cap turns silence into -96.0 and keeps the casts in range.
    const float h = std::min(g + 0.05f, 96.0f);
    const int whole = static_cast<int>(h);
    const int tenths = static_cast<int>(h * 10) % 10;
    return Localize("$$$/Handlers/StoryrailBay/SRAudioGainString=Gain:") + u" " + sign + Number(whole) + u"." +
           Number(tenths) + u" " + Localize("$$$/Handlers/StoryrailBay/SRDecibelString=dB");
}

void GetSpeedToolTipText(const Ref<BE::IChildClip>& childClip, PlatformString& text) {
    const auto clip = childClip ? childClip->GetClip() : nullptr;
    if (!clip) return;
    text = FormatSpeedText(clip->GetSpeed(), clip->IsReversed());
}

void GetHoldToolTipText(const Ref<BE::IChildClip>& childClip, PlatformString& text) {
    const Ref<BE::IVideoClip> video{childClip ? childClip->GetClip() : nullptr};
    if (!video) return;
    const char* what = nullptr;
    switch (video->GetFrameHoldMode()) {
        case 1: what = "$$$/Handlers/StoryrailBay/SRInPointString=In Point"; break;
        case 2: what = "$$$/Handlers/StoryrailBay/SROutPointString=Out Point"; break;
        case 3: what = "$$$/Handlers/StoryrailBay/SRMarkerZeroString=Marker 0"; break;
        // Other modes leave text as the caller passed it, which is why BuildItemToolTipText clears
        // its buffer between calls.
        default: return;
    }
    text = Localize("$$$/Handlers/StoryrailBay/SRFrameHoldString=Hold:") + u" " + Localize(what);
}

void GetGainToolTipText(const Ref<BE::IChildClip>& childClip, PlatformString& text) {
    const Ref<BE::IAudioClip> audio{childClip ? childClip->GetClip() : nullptr};
    if (audio) text = FormatGainText(audio->GetGain());
}

void GetTimecodesToolTipText(SequenceRef sequence, const Ref<BE::ITrackItem>& item, PlatformString& text) {
    // Audio items are shown in audio time only when the sequence's frame alignment is nonzero;
    // with zero, each item uses the video format and rate.
    const bool video =
        Dravo::SequenceActions::GetFrameAlignment(sequence) == 0 || item->GetMediaType() == BE::kMediaType_Video;
    const TimeBase base = video ? VideoTimeBase(sequence) : AudioTimeBase(sequence);
    const TickTime zero = sequence->GetZeroPoint();
    // The zero point shifts the start and end shown but cancels out of the duration: with a zero
    // point of one hour, an item from 10 s to 15 s starts at one hour 10 s and still lasts 5 s.
    const TickTime start = item->GetStart() + zero, end = item->GetEnd() + zero;
    text = Localize("$$$/Handlers/TimelineHandler/TLStartTimecodeString=Start:") + u" " +
           FormatTimecode(start, base, 1, false) + kLineBreak +
           Localize("$$$/Handlers/TimelineHandler/TLEndTimecodeString=End:") + u" " +
           FormatTimecode(end, base, 1, true) + kLineBreak +
           Localize("$$$/Handlers/TimelineHandler/TLDurationTimecodeString=Duration:") + u" " +
           FormatTimecode(end - start, base, 1, false);
}

// Builds the tooltip from the top down: name and speed on one line, then hold, gain and the
// timecodes. A transition replaces text that is already there; item types other than clips and
// transitions leave it alone.
void BuildItemToolTipText(SequenceRef sequence, const Ref<BE::ITrackItem>& item, PlatformString& text) {
    const auto type = item->GetType();
    if (type == BE::kTrackItemType_Clip) {
        const auto child = ChildClipOf(item);
        // Text already filled in, or a missing child clip, ends the call here, so the timecodes
        // are not added either.
        if (!child || !text.empty()) return;
        text = child->GetName();
        PlatformString piece;
        GetSpeedToolTipText(child, piece);
        text += piece;
        // Needed because the helpers may return without writing; a clip without a hold would
        // otherwise repeat the speed on a line of its own.
        piece.clear();
        GetHoldToolTipText(child, piece);
        if (!piece.empty()) text += kLineBreak + piece;
        piece.clear();
        GetGainToolTipText(child, piece);
        if (!piece.empty()) text += kLineBreak + piece;
    } else if (type == BE::kTrackItemType_Transition) {
        const Ref<BE::ITransitionTrackItem> transition{item};
        if (!transition) return;
        text = transition->GetName();
    } else {
        return;
    }
    PlatformString timecodes;
    GetTimecodesToolTipText(sequence, item, timecodes);
    if (!timecodes.empty()) text += kLineBreak + timecodes;
}

void FormatItemTimeText(SequenceRef sequence, const Ref<BE::ITrackItem>& item, PlatformString& text) {
    if (item->GetType() != BE::kTrackItemType_Clip) return;
    TimeBase base = VideoTimeBase(sequence);
    const TickTime zero = sequence->GetZeroPoint();
    const TickTime duration = (item->GetEnd() + zero) - (item->GetStart() + zero);
    if (duration < TickTime(60 * kTicksPerSecond)) {
        // Rounds to the nearest second, so 12.4 s reads 12, and 59.7 s reads 60 because the test
        // above looked at the unrounded duration.
        text = Number(std::llround(duration.GetSeconds())) + u" " +
               Localize("$$$/Libraries/SharingCenter/PC/SCPCDurationSecString=Sec");
        return;
    }
    // A plain frame count has no separators to cut at, so a timecode format takes its place.
    if (base.format == qelmediatypes::kTimeDisplay_Frames) base.format = qelmediatypes::kTimeDisplay_2997DropTimecode;
    // Captions keep the hours field below an hour too ("00:01:05").
    PlatformString s = FormatTimecode(duration, base, 1, false);
    // Drop the frames field; semicolons become colons.
    if (const auto semi = s.rfind(u';'); semi != PlatformString::npos) {
        // Cuts at the last semicolon, then unifies the rest: 00;01;05;12 becomes 00;01;05 and then
        // 00:01:05.
        s.resize(semi);
        for (auto& c : s)
            if (c == u';') c = u':';
    } else if (const auto colon = s.rfind(u':'); colon != PlatformString::npos) {
        s.resize(colon);
    }
    text = s;
}

bool IsStillItem(const Ref<BE::ITrackItem>& item) {
    const auto master = MasterClipOf(item);
    return master && Dravo::MasterClip::IsStill(master);
}

// True when the source of the master clip's first media offers ITitleSource; a missing master
// clip, media or source gives false.
bool HasMediaInterface(const Ref<BE::ITrackItem>& item) {
    const auto master = MasterClipOf(item);
    const auto media = master ? BE::MasterClipUtils::GetMedia(master, 0) : nullptr;
    const auto source = media ? media->GetSource() : nullptr;
    return static_cast<bool>(Ref<BE::ITitleSource>{source});
}

bool IsClipTrimmed(const Ref<BE::ITrackItem>& item) {
    if (!item || IsStillItem(item) || item->GetMediaType() != BE::kMediaType_Video) return false;
    const Ref<BE::IClipTrackItem> clipItem{item};
    const auto child = clipItem ? clipItem->GetChildClip() : nullptr;
    const auto clip = child ? child->GetClip() : nullptr;
    const auto master = child ? child->GetMasterClip() : nullptr;
    if (!clip) return false;
    const auto sequence = Dravo::GetActiveSequence();
    const auto rate = sequence ? sequence->GetVideoFrameRate() : qelmediatypes::FrameRate();
    // Trimmed: the clip shows less than its media, at either end.
    const TickTime in = clip->GetMediaInPoint().AlignToFrame(rate);
    // Both ends are aligned to whole frames before they are compared, so a difference that
    // disappears in the alignment is no trim.
    const TickTime out = clip->GetMediaOutPoint().AlignToFrame(rate);
    const auto media = master ? BE::MasterClipUtils::GetMedia(master, 0) : nullptr;
    const TickTime mediaEnd = media ? media->GetDuration().AlignToFrame(rate) : out;
    // For media of 10 s, a clip from 0 to 8 s or from 2 to 10 s is trimmed and one from 0 to 10 s
    // is not. A media duration of zero says nothing about the end and is ignored.
    return in != qelmediatypes::kTime_Zero || (mediaEnd > qelmediatypes::kTime_Zero && out != mediaEnd);
}

// Sorts the added effects of a clip by whether their match name is in effectNames; both flags can
// end up set. With an empty list each added effect counts as other. Items that are not clips leave
// both flags false.
void ClassifyItemEffects(const Ref<BE::ITrackItem>& item, const std::vector<PlatformString>& effectNames,
                         bool& hasOther, bool& hasListed) {
    hasOther = hasListed = false;
    const Ref<BE::IClipTrackItem> clip{item};
    if (!clip) return;
    const Ref<BE::IComponentOwner> owner{clip};
    if (!owner) throw qelcore::classref::NullInterfaceException();
    const auto chain = owner->GetComponentChain();
    if (!chain) throw qelcore::classref::NullInterfaceException();
    for (const auto& component : chain->GetComponents()) {
        // The components every clip carries are no effects of the user's.
        if (!component || component->IsIntrinsic()) continue;
        const PlatformString name = component->GetMatchName();
        bool listed = false;
        for (const auto& n : effectNames) listed = listed || n == name;
        (listed ? hasListed : hasOther) = true;
        if (hasListed && hasOther) return;
    }
}

// Returns 3 for an empty list, 1 when each clip has video, 0 when none has and 2 for a mixture. A
// null clip throws rather than being counted as one without video.
std::int32_t ClassifyProjectItemsByVideo(const std::vector<Ref<BE::IMasterClip>>& clips) {
    if (clips.empty()) return 3;
    std::size_t withVideo = 0;
    for (const auto& clip : clips) {
        if (!clip) throw qelcore::classref::NullInterfaceException();
        if (clip->HasMediaType(BE::kMediaType_Video)) ++withVideo;
    }
    if (withVideo == clips.size()) return 1;
    return withVideo == 0 ? 0 : 2;
}

// Judges by extension alone and returns 3 for no paths, 0 when all are audio, 1 when none is and 2
// for a mixture. Zero means all here, whereas in ClassifyProjectItemsByVideo it means none.
std::int32_t AreAudioFileNames(const std::vector<PlatformString>& paths) {
    if (paths.empty()) return 3;
    static const char16_t* const kAudioExtensions[] = {u"aif", u"aiff", u"m4a", u"m1a", u"mpa", u"wav",
                                                       u"mp3", u"aac",  u"ac3", u"mpe", u"m2a", u"wma"};
    std::size_t audio = 0;
    for (const auto& path : paths) {
        PlatformString extension = Kasp::PathUtils::GetExtensionPart(path);
        if (!extension.empty() && extension.front() == u'.') extension.erase(0, 1);
        // A path skipped here still counts in paths.size(), so one file without an extension rules
        // out the answer 0.
        if (extension.size() < 2) continue;
        // ASCII lower-casing: the result must not depend on the locale.
        for (auto& c : extension)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        for (const char16_t* known : kAudioExtensions)
            if (extension == known) {
                ++audio;
                break;
            }
    }
    if (audio == paths.size()) return 0;
    return audio == 0 ? 1 : 2;
}

}  // namespace StoryrailBay::StoryrailBackend
