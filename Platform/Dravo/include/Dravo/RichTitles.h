#pragma once
// The motion-title edit manager: one motion-title edit at a time. The
// editing itself is outside this system; the manager keeps its state.
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace Dravo::RichTitles {

class RichTitleEditManager : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Made on first request; empty while made absent.
    static BE::Ref<RichTitleEditManager> Instance();
    static void DeleteInstance();

    // (The name is the platform's.)
    virtual bool IsEditingInProgres() const = 0;
    // The motion title being edited; empty when none.
    virtual BE::Ref<BE::ITrackItem> GetTrackItem() const = 0;
    // Starts editing the template in the sequence; false while an edit runs.
    virtual bool StartEditing(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<>& titleTemplate) = 0;
    // Ends the edit (keeping its changes or not) and hands back its template.
    virtual bool EndEditing(BE::Ref<>& titleTemplate, bool keep) = 0;
    // Usage record of a motion-title action (name as given).
    virtual void AddDataUsageRT(const char* action) = 0;
};

namespace Testing {
// Makes RichTitleEditManager::Instance empty (absent) or not.
void SetRichTitleEditManagerAbsent(bool absent);
// Puts the manager into an edit of the item (or ends it for an empty one).
void SetEditedTrackItem(const BE::Ref<BE::ITrackItem>& item);
void ResetRichTitles();
}  // namespace Testing

}  // namespace Dravo::RichTitles
