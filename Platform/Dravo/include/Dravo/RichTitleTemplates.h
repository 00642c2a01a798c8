#pragma once
// Motion-title templates: the template information stored on a title and
// the template structure an edit works on. The template engine is outside
// this system: calls are recorded (Dravo/Testing/CallLog.h).
#include <cstdint>
#include <utility>

#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace Dravo {

class RichTitleTemplateInfo : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    static BE::Ref<RichTitleTemplateInfo> Create(const qelcore::utility::PlatformString& path);
    virtual qelcore::utility::PlatformString GetTemplateFilePath() const = 0;
    virtual void SetTemplateFilePath(const qelcore::utility::PlatformString& path) = 0;
    // Whether the template's background is a freeze frame (template metadata).
    virtual bool UsesFreezeFrame() const = 0;
    virtual void SetUsesFreezeFrame(bool uses) = 0;
};

class RichTitleTemplate : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    static BE::Ref<RichTitleTemplate> Create(const BE::Ref<RichTitleTemplateInfo>& info);
    virtual BE::Ref<RichTitleTemplateInfo> GetRichTitleTemplateInfoRef() const = 0;
};

// How the edited title's text is set: what the text tool's properties panel
// shows and changes (the text itself goes on its own).
struct TitleTextFormat {
    qelcore::utility::PlatformString font;
    bool bold = true;
    std::int32_t size = 0;         // % of the frame's height
    std::uint32_t color = 0;       // 0xAARRGGBB
    qelcore::utility::PlatformString animation;  // empty: none
    bool operator==(const TitleTextFormat&) const = default;
};

// The tool state the motion-title editor shares with the back end.
class ToolBECommonInfo {
public:
    static ToolBECommonInfo* Instance();
    // The title tools' editing ends: the sequence and the edited title's
    // text and settings are let go.
    static void Terminate();
    // The sequence the title tools work on, the edited title's: set as a
    // title opens for editing; the titler makes its changes in it. Held
    // until another is set or Terminate.
    void SetParentSequence(const BE::Ref<BE::ISequence>& sequence);
    const BE::Ref<BE::ISequence>& GetParentSequence() const { return mParentSequence; }
    // The undo history the title tools share (one for the process).
    BE::Ref<BE::IUndoStack> GetUndoStack() const;
    // The text of the title being edited, as the titler last gave it: what
    // the text tool's properties panel reads.
    void SetEditedTitleText(qelcore::utility::PlatformString text) { mEditedText = std::move(text); }
    const qelcore::utility::PlatformString& GetEditedTitleText() const { return mEditedText; }
    // How that text is set, as the titler last gave it.
    void SetEditedTitleFormat(TitleTextFormat format) { mEditedFormat = std::move(format); }
    const TitleTextFormat& GetEditedTitleFormat() const { return mEditedFormat; }

private:
    BE::Ref<BE::ISequence> mParentSequence;
    qelcore::utility::PlatformString mEditedText;
    TitleTextFormat mEditedFormat;
};

namespace RichTitles {
// Stores the template information on the title.
void SetRichTitleTemplateMetaData(const BE::Ref<BE::ITrackItem>& item, const BE::Ref<RichTitleTemplateInfo>& info);
// Releases what an edit built for the template (any object, or none).
void DestroyRichTitleTemplateStructure(const BE::Ref<>& titleTemplate, const qelcore::utility::ImmutableString& key);
}  // namespace RichTitles

}  // namespace Dravo
