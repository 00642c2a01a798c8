/*
 * Provides the concrete info and template objects behind their abstract types, along with the
 * shared ToolBECommonInfo. Callers get the objects through the Create functions and see only the
 * abstract types. The two RichTitles functions at the end write to the call log and change nothing
 * else.
 */
#include "Dravo/RichTitleTemplates.h"

#include "Dravo/Testing/CallLog.h"
#include "qelcore/utility/UTF.h"

namespace Dravo {

namespace {

// Both values can change after creation, and every holder of a reference sees the change.
class Info : public qelcore::classref::UnknownImpl<RichTitleTemplateInfo> {
public:
    explicit Info(qelcore::utility::PlatformString path) : mPath(std::move(path)) {}
    qelcore::utility::PlatformString GetTemplateFilePath() const override { return mPath; }
    void SetTemplateFilePath(const qelcore::utility::PlatformString& path) override { mPath = path; }
    bool UsesFreezeFrame() const override { return mFreezeFrame; }
    void SetUsesFreezeFrame(bool uses) override { mFreezeFrame = uses; }

private:
    qelcore::utility::PlatformString mPath;
    bool mFreezeFrame = false;
};

// Shares the info instead of copying it, so a path set later on that info shows through the
// template. The info may be null, and the getter then returns null.
class Template : public qelcore::classref::UnknownImpl<RichTitleTemplate> {
public:
    explicit Template(BE::Ref<RichTitleTemplateInfo> info) : mInfo(std::move(info)) {}
    BE::Ref<RichTitleTemplateInfo> GetRichTitleTemplateInfoRef() const override { return mInfo; }

private:
    BE::Ref<RichTitleTemplateInfo> mInfo;
};

}  // namespace

const qelcore::utility::Guid& RichTitleTemplateInfo::GetIID() {
    static const qelcore::utility::Guid id("{3C6F1B22-9D41-4E8A-B7C5-1A2B3C4D5E61}");
    return id;
}

BE::Ref<RichTitleTemplateInfo> RichTitleTemplateInfo::Create(const qelcore::utility::PlatformString& path) {
    return BE::Ref<RichTitleTemplateInfo>(new Info(path));
}

// This id differs from the info's only in its last digit, 2 against 1. The two must stay distinct
// for interface queries to tell the types apart.
const qelcore::utility::Guid& RichTitleTemplate::GetIID() {
    static const qelcore::utility::Guid id("{3C6F1B22-9D41-4E8A-B7C5-1A2B3C4D5E62}");
    return id;
}

BE::Ref<RichTitleTemplate> RichTitleTemplate::Create(const BE::Ref<RichTitleTemplateInfo>& info) {
    return BE::Ref<RichTitleTemplate>(new Template(info));
}

ToolBECommonInfo* ToolBECommonInfo::Instance() {
    static ToolBECommonInfo info;
    return &info;
}

// Empties the shared object without destroying it: the reference to the parent sequence is dropped
// and the edited text and format go back to blank, while pointers from Instance() stay valid.
void ToolBECommonInfo::Terminate() {
    Testing::RecordCall("ToolBECommonInfo::Terminate");
    ToolBECommonInfo& info = *Instance();
    info.mParentSequence = {};
    info.mEditedText.clear();
    info.mEditedFormat = {};
}

void ToolBECommonInfo::SetParentSequence(const BE::Ref<BE::ISequence>& sequence) {
    Testing::RecordCall(std::string("ToolBECommonInfo::SetParentSequence(") + (sequence ? "sequence" : "none") + ")");
    // The reference is kept until the next call or Terminate; passing null also drops it.
    mParentSequence = sequence;
}

namespace RichTitles {

// The item is left as it is; a null item or info is logged as "none".
void SetRichTitleTemplateMetaData(const BE::Ref<BE::ITrackItem>& item, const BE::Ref<RichTitleTemplateInfo>& info) {
    Testing::RecordCall("RichTitles::SetRichTitleTemplateMetaData(" + std::string(item ? "item" : "none") + ", " +
                        (info ? qelcore::utility::UTF16to8(info->GetTemplateFilePath()) : std::string("none")) + ")");
}

// Frees nothing. The template lives as long as someone holds a reference to it.
void DestroyRichTitleTemplateStructure(const BE::Ref<>& titleTemplate, const qelcore::utility::ImmutableString&) {
    Testing::RecordCall(std::string("RichTitles::DestroyRichTitleTemplateStructure(") +
                        (titleTemplate ? "template" : "none") + ")");
}

}  // namespace RichTitles

}  // namespace Dravo
