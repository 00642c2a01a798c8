#pragma once
// The back ends of the titler's tools (text, shape, image, background). The
// titler itself is outside this system; these stand-ins keep the state the
// tool panels read and record what the panels ask of them
// (Dravo/Testing/ToolBEs.h sets them up for a test).
#include <cstdint>
#include <functional>
#include <vector>

#include "BE/BinTree.h"
#include "BE/IComponent.h"
#include "BE/ModelTypes.h"
#include "Varn/EffectModules.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/ImmutableString.h"

namespace Dravo {

// Class ids the back ends are created under (qelcore::classref::CreateClassInstanceRef).
extern const qelcore::utility::Guid kTextToolBEClassID;
extern const qelcore::utility::Guid kTitleShapeToolBEClassID;
extern const qelcore::utility::Guid kImageToolBEClassID;
extern const qelcore::utility::Guid kBackgroundToolBEClassID;

// Reads an effects-preset bin into effect presets and effect modules
// (appending to both); true when it found an item.
using EffectPresetParsingCallback = bool (*)(BE::Ref<BE::IBinTreeItem> bin,
                                             std::vector<BE::Ref<BE::IFilterPreset>>& presets,
                                             std::vector<BE::Ref<Varn::IFilterModule>>& modules);

// One preset of a tool back end. The two file names are relative to the
// folder of the reference path.
class IToolBEPreset : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual qelcore::utility::PlatformString GetName() const = 0;
    virtual qelcore::utility::PlatformString GetEffectsPresetFileName() const = 0;
    virtual qelcore::utility::PlatformString GetPresetFileName() const = 0;
    virtual qelcore::utility::PlatformString GetReferencePath() const = 0;
};

// What every tool back end offers.
class IToolBE : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The identifier the back end announces itself by (ToolBEChangedMessage).
    virtual qelcore::utility::Guid GetToolBEGuid() const = 0;
    // The presets in display order; each answers IToolBEPreset.
    virtual std::vector<BE::Ref<>> GetPresetList() const = 0;
    // The preset applied now; -1 when none is.
    virtual std::int32_t GetCurrentPresetIndex() const = 0;
    // Applies the preset at the index (refresh: apply it again even when it
    // is the current one, re-reading what it depends on). False when the
    // preset was not applied; nothing changed then.
    virtual bool ApplyPresetAtIndex(std::int32_t index, bool refresh) = 0;
};

// The kinds of background a background preset gives.
enum BackgroundToolBEPresetType : std::int32_t {
    kBackgroundToolBEPresetType_None = 0,
    kBackgroundToolBEPresetType_Image = 1,
    kBackgroundToolBEPresetType_Video = 2,
    kBackgroundToolBEPresetType_FreezeFrame = 3,
    kBackgroundToolBEPresetType_ColorMatte = 4,
    kBackgroundToolBEPresetType_Transparent = 5,
};

class BackgroundToolBE : public IToolBE {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual void SetEffectPresetParsingCallback(EffectPresetParsingCallback callback) = 0;
    // The type of the background the current preset gives.
    virtual BackgroundToolBEPresetType GetSelectedBackgroundToolBEPresetType() const = 0;
    // Whether a freeze frame can be taken again now.
    virtual bool IsFreezeFrameWorkflowEnabled() const = 0;
    // Lets the user pick the colour of a colour matte.
    virtual bool ChangeColorOfColorMatte() = 0;
    // The background's opacity, 0 to 100.
    virtual float GetOpacityValue() const = 0;
    virtual void SetOpacityValue(float opacity) = 0;
};

class TextToolBE : public IToolBE {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual void GetSupportedAnimationsList(std::vector<qelcore::utility::PlatformString>& animations) const = 0;
    virtual void GetSupportedStylesList(std::vector<qelcore::utility::PlatformString>& styles) const = 0;
    // Re-reads the title being edited.
    virtual bool RefreshCachedStructures() = 0;
};

class ImageToolBE : public IToolBE {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual void SetEffectPresetParsingCallback(EffectPresetParsingCallback callback) = 0;
};

class TitleShapeToolBE : public IToolBE {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual void SetEffectPresetParsingCallback(EffectPresetParsingCallback callback) = 0;
};

// A preset record with those four texts (the titler's presets, and tests').
BE::Ref<IToolBEPreset> MakeToolBEPreset(const qelcore::utility::PlatformString& name,
                                        const qelcore::utility::PlatformString& effectsPresetFileName = {},
                                        const qelcore::utility::PlatformString& presetFileName = {},
                                        const qelcore::utility::PlatformString& referencePath = {});

// The titler's side of a tool back end (every back end answers it): the
// choices the titler offers for the title it edits, and the preset the user
// applies through the tool's panel, which the titler then gives the title.
class ToolBETitlerSide : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The presets in display order (each answers IToolBEPreset), the
    // background type each gives (the background tool), and the one
    // applied now (-1 when none is).
    virtual void OfferPresets(std::vector<BE::Ref<>> presets, std::vector<BackgroundToolBEPresetType> types,
                              std::int32_t current) = 0;
    // What the text tool offers.
    virtual void OfferTextLists(std::vector<qelcore::utility::PlatformString> animations,
                                std::vector<qelcore::utility::PlatformString> styles) = 0;
    // Told the index of each preset applied from now on (empty: nobody is).
    virtual void SetAppliedCallback(std::function<void(std::int32_t index)> applied) = 0;
};

// The station of the tool back ends' announcements ("tool.toolBE").
extern const qelcore::utility::ImmutableString kStation_ToolBE;

}  // namespace Dravo
