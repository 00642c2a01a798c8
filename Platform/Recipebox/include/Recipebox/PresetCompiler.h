#pragma once
// Renders the active sequence with a preset into a file. The job writes a
// temporary file in the destination folder and renames it over the output
// path once complete; a cancelled or failed job leaves nothing behind.
#include "Kasp/BatchOperation.h"
#include "Recipebox/PresetItem.h"

namespace Recipebox {

class IPresetCompiler : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // Leaves job empty when there is no sequence to render.
    virtual void CreateJob(qelcore::classref::InterfaceRef<Kasp::IBatchOperation>& job, const PlatformString& outputPath,
                           bool workAreaOnly, bool flag) = 0;
    // 0, 0xA00F0007 after a cancel, or an error code (Tesk/CompileResult.h).
    virtual std::uint32_t GetResult(const qelcore::classref::InterfaceRef<Kasp::IBatchOperation>& job) = 0;
    // The preset's advanced settings; true when the preset changed, with the
    // path of the changed preset.
    virtual bool EditAdvancedSettings(PlatformString& presetPath) = 0;
    virtual bool IsReady() = 0;
};

using PresetCompilerRef = qelcore::classref::InterfaceRef<IPresetCompiler>;

// Empty for an empty preset or while the manager is switched off.
PresetCompilerRef GetPresetCompiler(const PresetItemRef& preset, bool forSave);

}  // namespace Recipebox
