#include "Recipebox/PresetCompiler.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Dravo/Dravo.h"
#include "Recipebox/PresetLoader.h"
#include "RenderJob.h"
#include "Settings.h"
#include "Tesk/CompileResult.h"
#include "qelcore/utility/UTF.h"

namespace Recipebox {

namespace {

using qelcore::classref::InterfaceRef;
namespace fs = std::filesystem;

// Writes the text as a new file (never over an existing one).
bool WriteNewFile(const fs::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = ::close(fd) == 0 && written == text.size();
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// The default advanced-settings dialog: the preset saved as a new custom preset.
bool CopyAsCustomPreset(const PresetItemRef& preset, PlatformString& presetPath) {
    if (!preset) return false;
    const PlatformString folderText = GetPresetFormatDirectory(preset->GetCategory(), u"Custom");
    if (folderText.empty()) return false;
    const fs::path folder(qelcore::utility::UTF16to8(folderText));
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return false;
    PresetRecord record = preset->GetRecord();
    const PlatformString baseName = record.name;
    for (int n = 1; n < 1000; ++n) {
        record.name = baseName + u" Custom " + qelcore::utility::UTF8to16(std::to_string(n));
        const fs::path file = folder / ("Custom " + std::to_string(n) + " " +
                                        fs::path(qelcore::utility::UTF16to8(preset->GetPath())).filename().string());
        if (WriteNewFile(file, WritePresetText(record))) {
            presetPath = qelcore::utility::UTF8to16(file.string());
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

class PresetCompiler final : public qelcore::classref::UnknownImpl<IPresetCompiler> {
public:
    explicit PresetCompiler(PresetItemRef preset) : mPreset(std::move(preset)) {}

    void CreateJob(InterfaceRef<Kasp::IBatchOperation>& job, const PlatformString& outputPath, bool workAreaOnly,
                   bool flag) override {
        Testing::RecordExportCall("CreateJob(" + qelcore::utility::UTF16to8(outputPath) + "," +
                                  (workAreaOnly ? "true" : "false") + "," + (flag ? "true" : "false") + ")");
        job.Reset();
        const BE::Ref<BE::ISequence> sequence = Dravo::GetActiveSequence();
        if (!sequence || outputPath.empty()) return;
        job = InterfaceRef<Kasp::IBatchOperation>(
            new RenderJob(mPreset->GetRecord(), sequence, outputPath, workAreaOnly));
    }

    std::uint32_t GetResult(const InterfaceRef<Kasp::IBatchOperation>& job) override {
        Testing::RecordExportCall("GetResult");
        // Only jobs of this manager carry a result.
        auto* render = dynamic_cast<RenderJob*>(job.get());
        return render ? render->GetResult() : Tesk::kCompileResult_Generic;
    }

    bool EditAdvancedSettings(PlatformString& presetPath) override {
        Testing::RecordExportCall("EditAdvancedSettings");
        const auto& script = detail::GetSettings().advancedSettings;
        if (script) return script(presetPath);
        return CopyAsCustomPreset(mPreset, presetPath);
    }

    bool IsReady() override { return detail::GetSettings().compilerReady; }

private:
    PresetItemRef mPreset;
};

}  // namespace

const qelcore::classref::InterfaceID& IPresetCompiler::GetIID() {
    static const qelcore::classref::InterfaceID kIID{"{8B1E4F60-3C2A-4D97-B5E8-19F0C6A2D7E4}"};
    return kIID;
}

PresetCompilerRef GetPresetCompiler(const PresetItemRef& preset, bool) {
    if (!preset || !detail::GetSettings().available) return {};
    return qelcore::classref::MakeRef<PresetCompiler>(preset);
}

}  // namespace Recipebox
