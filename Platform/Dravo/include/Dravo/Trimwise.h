#pragma once
// The Trimwise manager (automatic trim) as the storyboard reaches it: the
// mode, the sections its analysis marked on clips, and the three trim
// operations ('STrS' trim the selection's sections, 'STss' smart-trim the
// selection, 'USTr' undo the Trimwise trim of a clip). The analysis runs
// outside this system: its sections and answers are settable (Testing).
#include <cstdint>
#include <map>
#include <string>

#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ITrackItem.h"

namespace Dravo::Trimwise {

using BE::Ref;
using qelcore::utility::PlatformString;
using qelmediatypes::TickTime;

// A section of a clip the analysis marked, with why.
class TrimmableSection : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    static Ref<TrimmableSection> Create(TickTime start, TickTime end, PlatformString heading, PlatformString text);
    // Relative to the start of the clip's track item; both count as inside.
    virtual void GetSectionsStartEnd(TickTime& start, TickTime& end) const = 0;
    virtual void GetTrimmableReason(PlatformString& heading, PlatformString& text) const = 0;
};

using SectionMap = std::map<std::uint64_t, Ref<TrimmableSection>>;

// The manager's current settings: options by key, then four integers; the
// third is 1 while the automatic preset is chosen.
struct TrimwiseSettings {
    std::map<std::int32_t, std::int32_t> options;
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t preset = 0;
    std::int32_t fourth = 0;
};

class ITrimwiseManager : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual bool IsTrimwiseModeOn() const = 0;
    virtual void SetTrimwiseMode(bool on) = 0;
    // Fills sections (replacing what it held) with the item's sections; false when it has none.
    virtual bool GetTrimmableSections(const Ref<BE::ITrackItem>& item, SectionMap& sections) const = 0;
    virtual void TrimSelectedSections(const Ref<BE::ITrackItemSelection>& selection, bool flag) = 0;    // 'STrS'
    virtual bool CanSmartTrimSelection(const Ref<BE::ITrackItemSelection>& selection, bool flag) const = 0;  // 'STss'
    virtual void SmartTrimSelection(const Ref<BE::ITrackItemSelection>& selection, const Ref<BE::IProject>& project,
                                    bool flag) = 0;                                                     // 'STss'
    virtual void UndoTrimwiseTrim(const Ref<BE::ITrackItemSelection>& selection) = 0;                  // 'USTr'
    virtual void SelectSection(const Ref<BE::ITrackItem>& item, const Ref<TrimmableSection>& section) = 0;
    // Fills the record with the current settings, keeping what it has no value for.
    virtual void GetCurrentSettings(TrimwiseSettings& settings) const { (void)settings; }
};

// Empty while made absent.
Ref<ITrimwiseManager> GetTrimwiseManagerInstance();

// A video clip of a movie (not a still, title or nested sequence).
bool IsItemValidToTrimwise(const Ref<BE::ITrackItem>& item);
// The analysis marked sections on the clip.
bool IsTrimwisemedTrackItem(const Ref<BE::ITrackItem>& item);

namespace Testing {
struct TrimwiseAnswers {
    bool canSmartTrim = true;
    bool analysisResult = true;  // what CAUtils::DoContentAnalysisForTrackItems answers
    bool automaticPreset = false;  // the settings record's third integer is 1
};
TrimwiseAnswers& Answers();
void SetSections(const Ref<BE::ITrackItem>& item, SectionMap sections);
void SetTrimwiseManagerAbsent(bool absent);
void ResetTrimwise();
}  // namespace Testing

}  // namespace Dravo::Trimwise

namespace Dravo::CAUtils {
// Runs the content analysis the Trimwise mode needs on the selection's
// clips; inOut is set to the result (settable), which is also returned.
bool DoContentAnalysisForTrackItems(const BE::Ref<BE::ITrackItemSelection>& selection, bool& inOut);
}  // namespace Dravo::CAUtils
