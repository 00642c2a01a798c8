/*
 * Collects typed timecode characters and turns them into a tick time at the set frame rate.
 * AppendInput filters single characters only; whether the whole text makes sense is decided in
 * GetInputAsTime, which parses it afresh at each call. One shared manager is made on first demand,
 * and the mutex guards that slot, not the manager's own input.
 */
#include "Tesk/TimecodeEntryManager.h"

#include <array>
#include <mutex>
#include <vector>

namespace Tesk {

using qelmediatypes::TickTime;

namespace {

// Counts every character, a sign and separators included.
constexpr std::size_t kMaxInput = 16;

bool IsSeparator(char16_t c) { return c == u':' || c == u';' || c == u'.' || c == u','; }

class Manager final : public qelcore::classref::UnknownImpl<TimecodeEntryManager> {
public:
    bool AppendInput(char16_t c) override {
        if (mInput.size() >= kMaxInput) return false;
        const bool sign = c == u'+' || c == u'-';
        // A sign is taken only as the first character. Separators are taken anywhere, so "1::2"
        // can be typed and fails later, when read as a time.
        if (!(c >= u'0' && c <= u'9') && !IsSeparator(c) && !(sign && mInput.empty())) return false;
        mInput.push_back(c);
        return true;
    }
    const qelcore::utility::PlatformString& GetInput() const override { return mInput; }
    bool IsInputEmpty() const override { return mInput.empty(); }
    void SetFrameRate(qelmediatypes::FrameRate rate) override { mRate = rate; }
    void SetTimeDisplay(std::int32_t format) override { mDisplay = format; }
    std::int32_t GetTimeDisplay() const override { return mDisplay; }
    // Text that can't be read leaves time at kTime_Invalid, but mode may already be 1: a lone "+"
    // gives mode 1 and no valid time. Callers must check the time, not the mode.
    void GetInputAsTime(TickTime& time, std::int32_t& mode) const override {
        time = qelmediatypes::kTime_Invalid;
        mode = 0;
        if (!mRate.IsValid() || mInput.empty()) return;
        std::size_t at = 0;
        bool negative = false;
        if (mInput[0] == u'+' || mInput[0] == u'-') {
            mode = 1;
            negative = mInput[0] == u'-';
            at = 1;
        }
        // Fields from the text, then right-aligned into h, m, s, f.
        std::vector<std::int64_t> fields;
        bool separated = false;
        std::u16string digits;
        // Runs one step past the last character, so the end closes the last field as a separator
        // would. Without separators the digits just gather for the split below.
        for (; at <= mInput.size(); ++at) {
            const bool end = at == mInput.size();
            if (!end && !IsSeparator(mInput[at])) {
                digits.push_back(mInput[at]);
                continue;
            }
            if (!end) separated = true;
            if (separated) {
                // An empty field or one of three digits or more rejects the whole text: "1:",
                // "1::2", "123:4".
                if (digits.empty() || digits.size() > 2) return;
                fields.push_back(std::stoll(std::string(digits.begin(), digits.end())));
                digits.clear();
            }
        }
        if (!separated) {
            if (digits.empty() || digits.size() > 8) return;
            // Two digits a field, from the right.
            while (!digits.empty()) {
                // "12345" gives 45, then 23, then 1, each put in front: 1 minute, 23 seconds, 45
                // frames.
                const std::size_t take = std::min<std::size_t>(2, digits.size());
                const std::u16string part = digits.substr(digits.size() - take);
                fields.insert(fields.begin(), std::stoll(std::string(part.begin(), part.end())));
                digits.resize(digits.size() - take);
            }
        }
        if (fields.empty() || fields.size() > 4) return;
        std::array<std::int64_t, 4> hmsf{};
        // Missing leading fields stay zero: "1:02" becomes {0, 0, 1, 2}, one second and two
        // frames.
        std::copy(fields.begin(), fields.end(), hmsf.begin() + static_cast<std::ptrdiff_t>(4 - fields.size()));
        // Fields aren't held to 59 or to the rate, they simply add up: "90:00" is 90 seconds, the
        // same as "1:30:00". The separators all count alike.
        const std::int64_t seconds = (hmsf[0] * 60 + hmsf[1]) * 60 + hmsf[2];
        const std::int64_t ticks = seconds * qelmediatypes::kTicksPerSecond + hmsf[3] * mRate.GetTicksPerFrame();
        time = TickTime(negative ? -ticks : ticks);
    }
    // The rate and the display format stay for the next entry.
    void Clear() override { mInput.clear(); }

private:
    qelcore::utility::PlatformString mInput;
    qelmediatypes::FrameRate mRate;
    std::int32_t mDisplay = 0;
};

struct TimecodeEntryManagerState {
    std::mutex mutex;
    BE::Ref<TimecodeEntryManager> instance;
    bool absent = false;
};
TimecodeEntryManagerState& TheTimecodeEntryManagerState() {
    static TimecodeEntryManagerState state;
    return state;
}

}  // namespace

const qelcore::utility::Guid& TimecodeEntryManager::GetIID() {
    static const qelcore::utility::Guid id("{93A5E0C7-4F18-4B2D-8E6A-D17C3B09F5E2}");
    return id;
}

BE::Ref<TimecodeEntryManager> TimecodeEntryManager::Instance(std::int32_t) {
    auto& s = TheTimecodeEntryManagerState();
    std::lock_guard lock(s.mutex);
    if (s.absent) return {};
    if (!s.instance) s.instance = BE::Ref<TimecodeEntryManager>(qelcore::classref::MakeRef<Manager>().get());
    return s.instance;
}

namespace Testing {
void SetTimecodeEntryManagerAbsent(bool absent) {
    std::lock_guard lock(TheTimecodeEntryManagerState().mutex);
    TheTimecodeEntryManagerState().absent = absent;
}
void ResetTimecodeEntry() {
    std::lock_guard lock(TheTimecodeEntryManagerState().mutex);
    // The next Instance() makes a new manager with no input; a holder of the old reference keeps
    // the old one.
    TheTimecodeEntryManagerState().instance = {};
    TheTimecodeEntryManagerState().absent = false;
}
}  // namespace Testing

}  // namespace Tesk
