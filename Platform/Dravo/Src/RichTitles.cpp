/*
 * Holds one title editing session in memory: whether it is open, the template handed in and the
 * track item being edited. Callers reach it through RichTitleEditManager::Instance, and the
 * Testing functions act on the same singleton, so what a test sets up is what callers see.
 * Starting, ending, usage reports and deletion are logged before they are checked or carried out,
 * so a refused call is logged too.
 */
#include "Dravo/RichTitles.h"

#include "Dravo/Testing/CallLog.h"
#include "RichTitleTemplateFiles.h"
#include "StandInSingleton.h"

namespace Dravo::RichTitles {

namespace {

class RichTitleManager final : public qelcore::classref::UnknownImpl<RichTitleEditManager> {
public:
    bool IsEditingInProgres() const override { return mEditing; }
    BE::Ref<BE::ITrackItem> GetTrackItem() const override { return mItem; }
    // Refused while a session is open or when the sequence is null. The sequence is only tested,
    // not kept, and mItem stays empty, so GetTrackItem has nothing to return for a session opened
    // here.
    bool StartEditing(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<>& titleTemplate) override {
        Dravo::Testing::RecordCall("RichTitleEditManager::StartEditing");
        if (mEditing || !sequence) return false;
        mEditing = true;
        mTemplate = titleTemplate;
        return true;
    }
    // Hands the template back before clearing the state; when no session is open, the caller's
    // reference is left untouched. The keep value only shows in the log.
    bool EndEditing(BE::Ref<>& titleTemplate, bool keep) override {
        Dravo::Testing::RecordCall(std::string("RichTitleEditManager::EndEditing(") + (keep ? "true)" : "false)"));
        if (!mEditing) return false;
        titleTemplate = mTemplate;
        mEditing = false;
        mTemplate = {};
        mItem = {};
        return true;
    }
    void AddDataUsageRT(const char* action) override {
        // A null action is logged as empty text, because a std::string must not be built from a
        // null pointer.
        Dravo::Testing::RecordCall(std::string("RichTitleEditManager::AddDataUsageRT(") + (action ? action : "") + ")");
    }
    // Opens a session for an item without going through StartEditing; an empty item closes it.
    // mTemplate is not changed.
    void SetEdited(const BE::Ref<BE::ITrackItem>& item) {
        mItem = item;
        mEditing = static_cast<bool>(item);
    }

private:
    bool mEditing = false;
    BE::Ref<BE::ITrackItem> mItem;
    BE::Ref<> mTemplate;
};

Detail::StandInSingleton<RichTitleEditManager, RichTitleManager>& RichTitleSingle() {
    static Detail::StandInSingleton<RichTitleEditManager, RichTitleManager> single;
    return single;
}

}  // namespace

const qelcore::utility::Guid& RichTitleEditManager::GetIID() {
    static const qelcore::utility::Guid id("{C34E9B20-71D8-4A5F-B6E2-08F1A9C37D54}");
    return id;
}

BE::Ref<RichTitleEditManager> RichTitleEditManager::Instance() { return RichTitleSingle().Get(); }
void RichTitleEditManager::DeleteInstance() {
    Dravo::Testing::RecordCall("RichTitleEditManager::DeleteInstance");
    RichTitleSingle().Delete();
}

namespace Testing {
void SetRichTitleEditManagerAbsent(bool absent) { RichTitleSingle().SetAbsent(absent); }
void SetEditedTrackItem(const BE::Ref<BE::ITrackItem>& item) {
    if (auto m = RichTitleSingle().Get()) static_cast<RichTitleManager*>(m.get())->SetEdited(item);
}
void ResetRichTitles() {
    RichTitleSingle().Reset();
    auto& files = internal::TheTemplateFiles();
    std::lock_guard lock(files.mutex);
    files.freezeFrame.clear();
}
}  // namespace Testing

}  // namespace Dravo::RichTitles
