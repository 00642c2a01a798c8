/*
 * Provides the trimwise manager and the queries around it, all backed by one process-wide state.
 * The Testing functions fill that state with answers and sections, and the manager reads them
 * back. Its trim, undo and select commands change no clips; they write a line to the call log that
 * a test can compare. ResetTrimwise returns the state to its defaults between uses.
 */
#include "Dravo/Trimwise.h"

#include <mutex>
#include <vector>

#include "BE/IClip.h"
#include "Dravo/Testing/CallLog.h"

namespace Dravo::Trimwise {

using qelcore::classref::MakeRef;
using qelcore::classref::UnknownImpl;

namespace {

// Holds one section's range and its explanation, fixed at construction; callers get copies through
// the out parameters.
class TrimwiseSection final : public UnknownImpl<TrimmableSection> {
public:
    TrimwiseSection(TickTime start, TickTime end, PlatformString heading, PlatformString text)
        : mStart(start), mEnd(end), mHeading(std::move(heading)), mText(std::move(text)) {}
    void GetSectionsStartEnd(TickTime& start, TickTime& end) const override {
        start = mStart;
        end = mEnd;
    }
    void GetTrimmableReason(PlatformString& heading, PlatformString& text) const override {
        heading = mHeading;
        text = mText;
    }

private:
    TickTime mStart;
    TickTime mEnd;
    PlatformString mHeading;
    PlatformString mText;
};

// The manager has no fields of its own, so a change made here also shows through a manager that
// was handed out earlier. The mutex is recursive, so a thread already holding it can lock it
// again.
struct TrimwiseState {
    std::recursive_mutex mutex;
    Ref<ITrimwiseManager> instance;
    bool absent = false;
    bool mode = false;
    Testing::TrimwiseAnswers answers;
    std::vector<std::pair<Ref<BE::ITrackItem>, SectionMap>> sections;
};

TrimwiseState& TheTrimwiseState() {
    static TrimwiseState state;
    return state;
}

// A selection that is null or offers no item group counts as 0, so the log line can still be
// written.
std::string Count(const Ref<BE::ITrackItemSelection>& selection) {
    BE::Ref<BE::ITrackItemGroup> group{selection};
    return std::to_string(group ? group->GetItemCount() : 0);
}

class TrimwiseManager final : public UnknownImpl<ITrimwiseManager> {
public:
    bool IsTrimwiseModeOn() const override { return TheTrimwiseState().mode; }
    void SetTrimwiseMode(bool on) override {
        TheTrimwiseState().mode = on;
        Dravo::Testing::RecordCall(std::string("Trimwise::SetTrimwiseMode(") + (on ? "true" : "false") + ")");
    }
    // The caller's map is cleared first, so an item without an entry yields false and an empty
    // map, not leftovers from an earlier call.
    bool GetTrimmableSections(const Ref<BE::ITrackItem>& item, SectionMap& sections) const override {
        auto& s = TheTrimwiseState();
        std::lock_guard lock(s.mutex);
        sections.clear();
        for (const auto& [held, map] : s.sections)
            if (held == item) sections = map;
        return !sections.empty();
    }
    // Two selected items with the flag set are logged as "Trimwise::STrS(2, true)".
    void TrimSelectedSections(const Ref<BE::ITrackItemSelection>& selection, bool flag) override {
        Dravo::Testing::RecordCall("Trimwise::STrS(" + Count(selection) + (flag ? ", true)" : ", false)"));
    }
    bool CanSmartTrimSelection(const Ref<BE::ITrackItemSelection>&, bool) const override {
        return TheTrimwiseState().answers.canSmartTrim;
    }
    // Only the presence of a project is logged, as in "Trimwise::STss(2, project, true)".
    void SmartTrimSelection(const Ref<BE::ITrackItemSelection>& selection, const Ref<BE::IProject>& project,
                            bool flag) override {
        Dravo::Testing::RecordCall("Trimwise::STss(" + Count(selection) + (project ? ", project" : ", none") +
                                   (flag ? ", true)" : ", false)"));
    }
    void UndoTrimwiseTrim(const Ref<BE::ITrackItemSelection>& selection) override {
        Dravo::Testing::RecordCall("Trimwise::USTr(" + Count(selection) + ")");
    }
    void GetCurrentSettings(TrimwiseSettings& settings) const override {
        settings.preset = TheTrimwiseState().answers.automaticPreset ? 1 : 0;
    }
    void SelectSection(const Ref<BE::ITrackItem>& item, const Ref<TrimmableSection>& section) override {
        Dravo::Testing::RecordCall(std::string("Trimwise::SelectSection(") + (item ? "item" : "none") +
                                   (section ? ", section)" : ", none)"));
    }
};

}  // namespace

const qelcore::utility::Guid& TrimmableSection::GetIID() {
    static const qelcore::utility::Guid id("{5C1A8E37-6B2D-4F90-A3C4-71E9D0B25F86}");
    return id;
}
const qelcore::utility::Guid& ITrimwiseManager::GetIID() {
    static const qelcore::utility::Guid id("{A7E04B19-3C65-4D28-8F1B-92C6E5D3A071}");
    return id;
}

// The temporary from MakeRef lives until the end of the full expression, so the returned ref takes
// its own hold on the object before the first one is released.
Ref<TrimmableSection> TrimmableSection::Create(TickTime start, TickTime end, PlatformString heading,
                                               PlatformString text) {
    return Ref<TrimmableSection>(MakeRef<TrimwiseSection>(start, end, std::move(heading), std::move(text)).get());
}

// The manager is created on first request and then shared. The absent switch is tested first, so
// it hides an existing manager without destroying it, and clearing the switch brings the same one
// back.
Ref<ITrimwiseManager> GetTrimwiseManagerInstance() {
    auto& s = TheTrimwiseState();
    std::lock_guard lock(s.mutex);
    if (s.absent) return {};
    if (!s.instance) s.instance = Ref<ITrimwiseManager>(MakeRef<TrimwiseManager>().get());
    return s.instance;
}

// Accepts only a video clip whose master clip holds movie content. A missing link between the
// track item and its master gives false.
bool IsItemValidToTrimwise(const Ref<BE::ITrackItem>& item) {
    if (!item || item->GetType() != BE::kTrackItemType_Clip || item->GetMediaType() != BE::kMediaType_Video)
        return false;
    BE::Ref<BE::IClipTrackItem> clip{item};
    auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    return master && master->GetContentType() == BE::ContentType::kMovie;
}

// With the manager absent this is false even for an item that has sections set.
bool IsTrimwisemedTrackItem(const Ref<BE::ITrackItem>& item) {
    auto manager = GetTrimwiseManagerInstance();
    SectionMap sections;
    return manager && item && manager->GetTrimmableSections(item, sections);
}

namespace Testing {
TrimwiseAnswers& Answers() { return TheTrimwiseState().answers; }

// Erasing the old entry first keeps at most one entry per item. Passing an empty map therefore
// just removes the item's sections.
void SetSections(const Ref<BE::ITrackItem>& item, SectionMap sections) {
    auto& s = TheTrimwiseState();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sections, [&](const auto& entry) { return entry.first == item; });
    if (!sections.empty()) s.sections.emplace_back(item, std::move(sections));
}

void SetTrimwiseManagerAbsent(bool absent) { TheTrimwiseState().absent = absent; }

// Refs to the old manager held elsewhere stay valid and read the cleared state, while the next
// request creates a new manager.
void ResetTrimwise() {
    auto& s = TheTrimwiseState();
    std::lock_guard lock(s.mutex);
    s.instance = {};
    s.absent = false;
    s.mode = false;
    s.answers = {};
    s.sections.clear();
}
}  // namespace Testing

}  // namespace Dravo::Trimwise

namespace Dravo::CAUtils {
// The incoming value of inOut is never read; it is overwritten with the preset answer, which is
// also returned.
bool DoContentAnalysisForTrackItems(const BE::Ref<BE::ITrackItemSelection>& selection, bool& inOut) {
    Dravo::Testing::RecordCall("CAUtils::DoContentAnalysisForTrackItems(" + Trimwise::Count(selection) + ")");
    inOut = Trimwise::Testing::Answers().analysisResult;
    return inOut;
}
}  // namespace Dravo::CAUtils
