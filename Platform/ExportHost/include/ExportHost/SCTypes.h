/*
 * Declares the data and message types that the export host and its plug-ins exchange, almost all
 * of them plain records with little logic. Strings are held by value, while modules, owner
 * contexts and callbacks travel as raw pointers that these types neither free nor keep alive. A
 * save's progress data brings together the wizard, the job and the callback, and the way the
 * render ended goes back through that callback as a small event number. The classes at the end are
 * station messages, one of which carries a code and a text.
 */
#pragma once
// The export host's vocabulary shared with the export plug-ins: interface
// ids, the records handed between them and the messages of the host station.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Kasp/BatchOperation.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/PixelTypes.h"

namespace Tuvex {
// A forward declaration is enough because the records below store and return only pointers to a
// module and never look inside it.
class Module;
}

namespace SC {

using qelcore::classref::InterfaceID;
using qelcore::classref::InterfaceRef;
using qelcore::utility::ImmutableString;
using qelcore::utility::PlatformString;

// These are declarations only: the GUIDs in the trailing comments have no effect on the program,
// and the values that count are those in the definitions.
extern const InterfaceID kISubDestinationIID;   // {3654021B-8C52-496B-B941-0BC4BEF151BD}
extern const InterfaceID kISettingsViewIID;     // {8C64ABD2-E411-4A62-BFD3-FF1211398EF1}
extern const InterfaceID kFlowDataHandOffIID;   // {62DF9CC3-90C9-42C4-B2DA-80148FF24CF3}
extern const InterfaceID kIFlowDataIID;         // {26EFACB0-A87B-4C70-AE86-E7245A87ABAE}
extern const InterfaceID kFlowDataClassID;      // {7D020A8E-12DD-46DF-8888-D8A100121D27}
extern const InterfaceID kICommonCapsIID;
extern const InterfaceID kIWizardHelperIID;
extern const InterfaceID kIProgressViewIID;

// How a render ended, as the progress view reports it.
enum CompileEvent : std::uint8_t {
    // The numbers are written out because the event crosses OnCompileEvent as a bare std::uint8_t,
    // so both sides must agree on the values.
    kCompileEventFinished = 0,
    kCompileEventCancelled = 1,
    kCompileEventHandOff = 2,
};

// Receives the end of a render. The sender holds it by raw pointer, as in
// ProgressViewData::callback, so the receiver must outlive the save it listens to.
class EventCallbackBase {
public:
    virtual void OnCompileEvent(std::uint8_t eventKind) = 0;

protected:
    // Protected and non-virtual: nobody can delete a receiver through this base, which keeps
    // ownership with the class that implements it.
    ~EventCallbackBase() = default;
};

// One sub-destination as the host lists it.
class SubDestinationData {
public:
    // Takes the strings by value and moves them into place, so a caller that passes temporaries
    // pays for no extra copy. The module pointer is stored as given, null included.
    SubDestinationData(PlatformString destinationID, PlatformString subDestinationID, Tuvex::Module* module,
                       PlatformString name, PlatformString description, PlatformString nextButtonLabel)
        : mDestinationID(std::move(destinationID)),
          mSubDestinationID(std::move(subDestinationID)),
          mModule(module),
          mName(std::move(name)),
          mDescription(std::move(description)),
          mNextButtonLabel(std::move(nextButtonLabel)) {}
    // Virtual, so a derived entry can be deleted through a pointer to this class. The module is
    // left alone.
    virtual ~SubDestinationData() = default;

    // The getters return references into this object, so copy a string that has to outlive the
    // entry.
    const PlatformString& GetDestinationID() const { return mDestinationID; }
    const PlatformString& GetSubDestinationID() const { return mSubDestinationID; }
    Tuvex::Module* GetModule() const { return mModule; }
    const PlatformString& GetName() const { return mName; }
    const PlatformString& GetDescription() const { return mDescription; }
    const PlatformString& GetNextButtonLabel() const { return mNextButtonLabel; }
    const PlatformString& GetExtraText() const { return mExtraText; }

private:
    PlatformString mDestinationID;
    PlatformString mSubDestinationID;
    Tuvex::Module* mModule;
    PlatformString mName;
    PlatformString mDescription;
    PlatformString mNextButtonLabel;
    PlatformString mExtraText;
};

class IWizardHelper;

// Everything a progress view needs for one save. The wizard and the job are held through
// InterfaceRef, but ownerContext and callback are plain pointers and must stay valid for as long
// as a view uses this data.
struct ProgressViewData {
    void* ownerContext = nullptr;
    InterfaceRef<IWizardHelper> wizard;
    PlatformString title;
    PlatformString secondText;
    PlatformString status;
    ImmutableString jobID;
    InterfaceRef<Kasp::IBatchOperation> job;
    EventCallbackBase* callback = nullptr;
    bool flags[5] = {false, true, true, false, true};
};

// Every member has a default, so a page can fill in only what it knows; module stays null until it
// is set.
struct ConfPageData {
    Tuvex::Module* module = nullptr;
    PlatformString boldTitle;
    PlatformString description;
    bool flag = false;
    PlatformString destinationFolder;
    PlatformString fileName;
    std::uint64_t value = 0;
};

struct SaveFlowUIData {
    Tuvex::Module* module = nullptr;
    PlatformString text1;
    PlatformString presetName;
    PlatformString text3;
    PlatformString destinationID;
    PlatformString subDestinationID;
};

// The description of the output the settings view fills for the host.
struct OutputInfo {
    std::int32_t leading = 0;
    std::int32_t frameLeft = 0;
    std::int32_t frameTop = 0;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    PlatformString formatText;
    qelmediatypes::FrameRate frameRate = qelmediatypes::kFrameRate_Zero;
    qelmediatypes::PixelAspectRatio pixelAspectRatio;
    PlatformString secondDescription;
    PlatformString bitRateText;
    PlatformString durationText;
    std::uint64_t fileSizeEstimate = 0;  // kilobits; the host's own: the settings views leave it
    bool differsFromProject = false;
    bool isGif = false;
    PlatformString presetPath;
    bool workAreaOnly = false;
    std::vector<std::pair<PlatformString, PlatformString>> rows;  // label, value
};

// Where the host wants its progress page.
struct ProgressPlacement {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Compares member by member, so two placements are equal only if all four numbers match.
    friend bool operator==(const ProgressPlacement&, const ProgressPlacement&) = default;
};

// Posted on the host station by the settings views.
class ShowSaveViews : public qelcore::messaging::MessageImpl<ShowSaveViews> {};
// Passing the class itself to MessageImpl gives each message its own base type. This one has no
// payload; its arrival is the whole signal.
class UpdatePreviewView : public qelcore::messaging::MessageImpl<UpdatePreviewView> {};
class UpdateErrorStringForSaveView : public qelcore::messaging::MessageImpl<UpdateErrorStringForSaveView> {
public:
    static constexpr std::uint32_t kWarning = 521;
    // Stores any code without checking it; kWarning is just the one value named here.
    UpdateErrorStringForSaveView(std::uint32_t code, PlatformString text) : mCode(code), mText(std::move(text)) {}
    std::uint32_t GetCode() const { return mCode; }
    const PlatformString& GetText() const { return mText; }

private:
    std::uint32_t mCode;
    PlatformString mText;
};

}  // namespace SC
