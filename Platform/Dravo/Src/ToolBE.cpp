/*
 * Provides four tool back ends that keep their data in a ToolBEState and log calls, and registers
 * them with the class factory during static initialization. The titler's side fills a back end
 * through OfferPresets, OfferTextLists and SetAppliedCallback. The panel's side reads those lists
 * and calls ApplyPresetAtIndex, which updates the state, parses the preset's effects and then
 * tells the titler. The shared behaviour sits in one template, and the four classes add what their
 * own interface needs. Tests reach the same state through GetToolBEState.
 */
#include "Dravo/ToolBE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "Dravo/RichTitleTemplates.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/Testing/ToolBEs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace Dravo {

using qelcore::classref::InterfaceID;
using qelcore::classref::ResultCode;
using qelcore::utility::Guid;
using qelcore::utility::PlatformString;

// The four ids differ only in their last digit. Each is both the key its class is registered under
// and the value its GetToolBEGuid starts out with.
const Guid kTextToolBEClassID("{A43C8E51-7B0D-4F26-9E13-5C7D2A8B6F01}");
const Guid kTitleShapeToolBEClassID("{A43C8E51-7B0D-4F26-9E13-5C7D2A8B6F02}");
const Guid kImageToolBEClassID("{A43C8E51-7B0D-4F26-9E13-5C7D2A8B6F03}");
const Guid kBackgroundToolBEClassID("{A43C8E51-7B0D-4F26-9E13-5C7D2A8B6F04}");
const qelcore::utility::ImmutableString kStation_ToolBE("tool.toolBE");

const Guid& IToolBEPreset::GetIID() {
    static const Guid id("{2FBCA67F-D678-469A-9C08-4A80F8CCC53D}");
    return id;
}
const Guid& IToolBE::GetIID() {
    static const Guid id("{6B1F0C3A-52E4-4D8B-9A07-3E5C8D2F1A94}");
    return id;
}
const Guid& BackgroundToolBE::GetIID() {
    static const Guid id("{815CAEC9-90FD-41E7-B98E-C2A162511F71}");
    return id;
}
const Guid& TextToolBE::GetIID() {
    static const Guid id("{0E0774DB-CC21-4E1E-A6B4-CF5C2B5F68A8}");
    return id;
}
const Guid& ImageToolBE::GetIID() {
    static const Guid id("{7337D12F-A0B3-46EB-AB5E-D3B5E373632A}");
    return id;
}
// Differs from the ids of IToolBE and IToolBEStandIn only in the last digit. The three must stay
// distinct, since one object answers for all of them.
const Guid& ToolBETitlerSide::GetIID() {
    static const Guid id("{6B1F0C3A-52E4-4D8B-9A07-3E5C8D2F1A96}");
    return id;
}
const Guid& TitleShapeToolBE::GetIID() {
    static const Guid id("{8CCE76B8-7555-4A16-87FA-A6BE617892AA}");
    return id;
}

namespace {

// How a test reaches a stand-in's state.
class IToolBEStandIn : public qelcore::classref::Unknown {
public:
    static const Guid& GetIID() {
        static const Guid id("{6B1F0C3A-52E4-4D8B-9A07-3E5C8D2F1A95}");
        return id;
    }
    // Gives the live state and not a copy, so what a test changes takes effect at the next call.
    virtual Testing::ToolBEState& State() = 0;
};

class Preset final : public qelcore::classref::UnknownImpl<IToolBEPreset> {
public:
    Preset(PlatformString name, PlatformString effects, PlatformString preset, PlatformString reference)
        : mName(std::move(name)), mEffects(std::move(effects)), mPreset(std::move(preset)),
          mReference(std::move(reference)) {}
    PlatformString GetName() const override { return mName; }
    PlatformString GetEffectsPresetFileName() const override { return mEffects; }
    PlatformString GetPresetFileName() const override { return mPreset; }
    PlatformString GetReferencePath() const override { return mReference; }

private:
    PlatformString mName, mEffects, mPreset, mReference;
};

// Keeps the last separator, of either kind, so that a file name can be appended directly:
// /fx/look/a.bin gives /fx/look/. A path without a separator gives an empty string, which leaves
// the file name on its own.
PlatformString FolderOf(const PlatformString& path) {
    const auto slash = path.find_last_of(u"/\\");
    return slash == PlatformString::npos ? PlatformString() : path.substr(0, slash + 1);
}

// The %g format drops trailing zeros and keeps six significant digits, so the call log shows 50
// for 50.0f and 37.5 for 37.5f. Its longest result fits well within 32 characters.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The behaviour every back end shares; Interface is the back end's own one.
template <class Interface>
class StandIn : public qelcore::classref::UnknownImpl<Interface, IToolBEStandIn, ToolBETitlerSide> {
public:
    // Keeps the name pointer without copying the text, so pass a string literal. The class id is
    // copied.
    StandIn(const char* name, const Guid& classID) : mName(name) { mState.guid = classID; }

    ResultCode QueryInterface(const InterfaceID& iid, void** out) override {
        if (out && iid == IToolBE::GetIID()) {
            *out = static_cast<IToolBE*>(this);
            return qelcore::classref::kResult_OK;
        }
        return qelcore::classref::UnknownImpl<Interface, IToolBEStandIn, ToolBETitlerSide>::QueryInterface(iid, out);
    }

    // Replaces both lists without calling the applied callback. The types run parallel to the
    // presets by index and may be fewer.
    void OfferPresets(std::vector<BE::Ref<>> presets, std::vector<BackgroundToolBEPresetType> types,
                      std::int32_t current) override {
        mState.presets = std::move(presets);
        mState.presetTypes = std::move(types);
        // An index outside the list becomes -1, meaning no current preset: with three presets, 2
        // is kept and 3 becomes -1.
        mState.currentIndex = current >= 0 && static_cast<std::size_t>(current) < mState.presets.size() ? current : -1;
    }
    void OfferTextLists(std::vector<PlatformString> animations, std::vector<PlatformString> styles) override {
        mState.animations = std::move(animations);
        mState.styles = std::move(styles);
    }
    void SetAppliedCallback(std::function<void(std::int32_t)> applied) override { mApplied = std::move(applied); }

    Testing::ToolBEState& State() override { return mState; }

    Guid GetToolBEGuid() const override { return mState.guid; }
    std::vector<BE::Ref<>> GetPresetList() const override { return mState.presets; }
    std::int32_t GetCurrentPresetIndex() const override { return mState.currentIndex; }

    bool ApplyPresetAtIndex(std::int32_t index, bool refresh) override {
        // Logged and noted before the checks, so a test can also see a request that was refused or
        // out of range.
        Record("ApplyPresetAtIndex(" + std::to_string(index) + ", " + (refresh ? "true" : "false") + ")");
        mState.applies.emplace_back(index, refresh);
        if (mState.refuseApply || index < 0 || static_cast<std::size_t>(index) >= mState.presets.size()) return false;
        // From here the request is accepted. Index, opacity and parse results are all stored
        // before the callback runs, so a titler that reads the back end from inside it sees the
        // new preset.
        mState.currentIndex = index;
        // There may be fewer opacities than presets; a preset without an entry leaves the opacity
        // as it was.
        if (static_cast<std::size_t>(index) < mState.presetOpacities.size())
            mState.opacity = mState.presetOpacities[static_cast<std::size_t>(index)];
        ParseEffects(mState.presets[static_cast<std::size_t>(index)]);
        // A copy: the titler may set another callback while it runs.
        if (const auto applied = mApplied) applied(index);
        // True even when the effects could not be parsed; that outcome is found in lastParseResult
        // alone.
        return true;
    }

protected:
    void Record(const std::string& call) const { Testing::RecordCall(std::string(mName) + "::" + call); }

    void SetParsingCallback(EffectPresetParsingCallback callback) {
        // The log tells only whether a function was given. Passing none turns parsing off for
        // later applies.
        Record(std::string("SetEffectPresetParsingCallback(") + (callback ? "function" : "none") + ")");
        mState.parsingCallback = callback;
    }

    Testing::ToolBEState mState;

private:
    // An applied preset's effects come from its effects bin, read by the
    // parsing function the panel installed.
    void ParseEffects(const BE::Ref<>& preset) {
        // Cleared first, so a preset that cannot be parsed does not leave the results of the one
        // before it.
        mState.parsedPresets.clear();
        mState.parsedModules.clear();
        mState.lastParseResult = false;
        // The preset list takes objects of any kind. One that is not an IToolBEPreset gives an
        // empty record, and there is nothing to parse.
        const BE::Ref<IToolBEPreset> record(preset);
        if (!mState.parsingCallback || !record || record->GetEffectsPresetFileName().empty()) return;
        // The effects file is looked for beside the reference path: with /fx/a.look and b.bin, the
        // tree loaded is /fx/b.bin.
        const auto tree = BE::TreeFactory::LoadTree(FolderOf(record->GetReferencePath()) + record->GetEffectsPresetFileName());
        if (!tree) return;
        mState.lastParseResult = mState.parsingCallback(tree->GetRoot(), mState.parsedPresets, mState.parsedModules);
    }

    const char* mName;
    std::function<void(std::int32_t)> mApplied;
};

class Background final : public StandIn<BackgroundToolBE> {
public:
    Background() : StandIn("BackgroundToolBE", kBackgroundToolBEClassID) {}
    void SetEffectPresetParsingCallback(EffectPresetParsingCallback callback) override { SetParsingCallback(callback); }
    BackgroundToolBEPresetType GetSelectedBackgroundToolBEPresetType() const override {
        const auto index = mState.currentIndex;
        // Covers both no current preset (-1) and a type list shorter than the preset list.
        if (index < 0 || static_cast<std::size_t>(index) >= mState.presetTypes.size())
            return kBackgroundToolBEPresetType_None;
        return mState.presetTypes[static_cast<std::size_t>(index)];
    }
    bool IsFreezeFrameWorkflowEnabled() const override { return mState.freezeFrameWorkflowEnabled; }
    bool ChangeColorOfColorMatte() override {
        Record("ChangeColorOfColorMatte()");
        ++mState.colorMatteChanges;
        return true;
    }
    float GetOpacityValue() const override { return mState.opacity; }
    void SetOpacityValue(float opacity) override {
        Record("SetOpacityValue(" + Number(opacity) + ")");
        // Comparisons with NaN are false, so std::clamp would let it through; the old opacity is
        // kept instead.
        if (std::isnan(opacity)) return;
        // A request for 150 is stored as 100 and one for -5 as 0, while the log keeps the
        // requested value.
        mState.opacity = std::clamp(opacity, 0.0f, 100.0f);
    }
};

// Has no parsing setter, unlike the other three, so applying a text preset parses nothing unless a
// function is put into its state directly.
class Text final : public StandIn<TextToolBE> {
public:
    Text() : StandIn("TextToolBE", kTextToolBEClassID) {}
    void GetSupportedAnimationsList(std::vector<PlatformString>& animations) const override {
        // Replaces whatever the caller's vector held.
        animations = mState.animations;
    }
    void GetSupportedStylesList(std::vector<PlatformString>& styles) const override { styles = mState.styles; }
    bool RefreshCachedStructures() override {
        Record("RefreshCachedStructures()");
        ++mState.refreshes;
        return true;
    }
};

class Image final : public StandIn<ImageToolBE> {
public:
    Image() : StandIn("ImageToolBE", kImageToolBEClassID) {}
    void SetEffectPresetParsingCallback(EffectPresetParsingCallback callback) override { SetParsingCallback(callback); }
};

class TitleShape final : public StandIn<TitleShapeToolBE> {
public:
    TitleShape() : StandIn("TitleShapeToolBE", kTitleShapeToolBEClassID) {}
    void SetEffectPresetParsingCallback(EffectPresetParsingCallback callback) override { SetParsingCallback(callback); }
};

// Factory function for one back end. GetUnknown picks the pointer that stands for the whole
// object, and the new reference is taken while the local one still holds, so the back end survives
// the return.
template <class C>
qelcore::classref::InterfaceRef<qelcore::classref::Unknown> Create() {
    const auto object = qelcore::classref::MakeRef<C>();
    return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(object->GetUnknown());
}

// The titler registers its back ends when it loads; here the editing layer
// does, after the class ids above are made (same file, so in order).
bool RegisterToolBEs() {
    using qelcore::classref::ClassFactory;
    // Only the address of Create is handed over; no back end is built during registration.
    ClassFactory::RegisterClassW(kTextToolBEClassID, "Dravo::kTextToolBEClassID", "Dravo::TextToolBE", &Create<Text>);
    ClassFactory::RegisterClassW(kTitleShapeToolBEClassID, "Dravo::kTitleShapeToolBEClassID",
                                 "Dravo::TitleShapeToolBE", &Create<TitleShape>);
    ClassFactory::RegisterClassW(kImageToolBEClassID, "Dravo::kImageToolBEClassID", "Dravo::ImageToolBE",
                                 &Create<Image>);
    ClassFactory::RegisterClassW(kBackgroundToolBEClassID, "Dravo::kBackgroundToolBEClassID",
                                 "Dravo::BackgroundToolBE", &Create<Background>);
    return true;
}
// The value is never read. The constant exists so that its initializer runs the registration.
const bool kToolBEsRegistered = RegisterToolBEs();

}  // namespace

namespace {

// The title tools' history: the titler keeps its steps; the panels only
// hand the stack on, so it holds none here.
class TitleUndoStack final : public qelcore::classref::UnknownImpl<BE::IUndoStack> {
public:
    // Zero counts and empty names tell a panel that there is nothing to undo or redo.
    std::size_t GetUndoCount() const override { return 0; }
    std::size_t GetRedoCount() const override { return 0; }
    PlatformString GetUndoName() const override { return {}; }
    PlatformString GetRedoName() const override { return {}; }
    void Reset() override {}
};

}  // namespace

// One stack serves every ToolBECommonInfo and is made on the first call. Sharing it works because
// TitleUndoStack has no state.
BE::Ref<BE::IUndoStack> ToolBECommonInfo::GetUndoStack() const {
    static const BE::Ref<BE::IUndoStack> stack(qelcore::classref::MakeRef<TitleUndoStack>().get());
    return stack;
}

// The effects file name may be empty, in which case applying the preset parses nothing. Otherwise
// it is joined to the folder part of referencePath.
BE::Ref<IToolBEPreset> MakeToolBEPreset(const PlatformString& name, const PlatformString& effectsPresetFileName,
                                        const PlatformString& presetFileName, const PlatformString& referencePath) {
    return BE::Ref<IToolBEPreset>(
        qelcore::classref::MakeRef<Preset>(name, effectsPresetFileName, presetFileName, referencePath).get());
}

namespace Testing {

BE::Ref<IToolBEPreset> MakeToolBEPreset(const PlatformString& name, const PlatformString& effectsPresetFileName,
                                        const PlatformString& presetFileName, const PlatformString& referencePath) {
    // The Dravo qualifier is needed: without it the name would find this very function, which
    // would then call itself without end.
    return Dravo::MakeToolBEPreset(name, effectsPresetFileName, presetFileName, referencePath);
}

ToolBEState* GetToolBEState(const BE::Ref<>& backEnd) {
    // The conversion asks the object for IToolBEStandIn, so a back end of another kind gives
    // nullptr.
    const BE::Ref<IToolBEStandIn> standIn(backEnd);
    // The pointer leads into the back end, and standIn lets go on return, so use it only while the
    // caller holds a reference of its own.
    return standIn ? &standIn->State() : nullptr;
}

}  // namespace Testing

}  // namespace Dravo
