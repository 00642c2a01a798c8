/*
 * Offers the export of a preset: it makes render jobs for the active sequence, reports their
 * results and saves edited copies of the preset. GetPresetCompiler hands out a PresetCompiler tied
 * to one preset. Its advanced settings go to a script when the settings hold one, and otherwise to
 * CopyAsCustomPreset, which asks for confirmation and writes a numbered copy next to the other
 * custom presets. The entry points for jobs and advanced settings first record their call through
 * Testing::RecordExportCall.
 */
#include "Recipebox/PresetCompiler.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <fstream>

#include "Dravo/Dravo.h"
#include "Recipebox/PresetFile.h"
#include "Recipebox/PresetLoader.h"
#include "RenderJob.h"
#include "Settings.h"
#include "Tesk/CompileResult.h"
#include "Tuvex/MessageBox.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/ReplaceInString.h"
#include "qelcore/utility/UTF.h"

namespace Recipebox {

namespace {

using qelcore::classref::InterfaceRef;
namespace fs = std::filesystem;

// The copies one preset may have.
constexpr int kMaxCustomCopies = 1000;

// Writes the text as a new file (never over an existing one).
bool WriteNewFile(const fs::path& path, const std::string& text) {
    // O_EXCL makes the test for an existing file and its creation one step, so two writers cannot
    // both take the same name. The caller reads errno after a failure to tell EEXIST from other
    // errors.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = ::close(fd) == 0 && written == text.size();
    // A file that was not written completely is removed, so no truncated preset stays in the
    // folder.
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// A name without the " Custom 3" an earlier copy gave it, and a file name
// without the "Custom 3 " in front: copies of copies are numbered, never
// named twice.
PlatformString WithoutCopyNumber(const PlatformString& name) {
    // The mark is 8 characters long, and only digits may follow it up to the end. "Web Custom 3"
    // becomes "Web", while "My Custom Look" and a name ending in the bare mark stay whole.
    const std::size_t mark = name.rfind(u" Custom ");
    if (mark == PlatformString::npos || mark + 8 >= name.size()) return name;
    for (std::size_t i = mark + 8; i < name.size(); ++i)
        if (name[i] < u'0' || name[i] > u'9') return name;
    return name.substr(0, mark);
}

std::string WithoutCopyPrefix(const std::string& fileName) {
    if (!fileName.starts_with("Custom ")) return fileName;
    // Index 7 is the first character after "Custom ". For "Custom 12 Web.xml" the digits end at 9,
    // where the space is, and "Web.xml" is left; "Custom Web.xml" has no digit there and is
    // returned unchanged.
    std::size_t i = 7;
    while (i < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[i]))) ++i;
    if (i == 7 || i >= fileName.size() || fileName[i] != ' ') return fileName;
    return fileName.substr(i + 1);
}

PlatformString SettingText(const std::string& text) { return qelcore::utility::UTF8to16(text); }

std::string SettingNumber(double value) {
    char text[32];
    // Six significant digits, for display only: 30 shows as "30" and 29.97 as "29.97".
    // WritePresetText uses 17 digits for the file.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The settings a copy of the record is made with, one a line.
PlatformString SettingsText(const PresetRecord& record) {
    using qelcore::config::Localize;
    PlatformString text = Localize("$$$/Recipebox/AdvancedSettings/Format=Format: ") +
                          SettingText(PresetFormatName(record.format));
    // Appended piece by piece: u"\n" + a temporary inserts at its front,
    // which g++ 12 takes for an overlapping copy (-Wrestrict) once inlined.
    const auto line = [&](const char* label, const std::string& value) {
        text += u"\n";
        text += Localize(label);
        text += SettingText(value);
    };
    const bool audio = IsAudioFormat(record.format);
    if (!audio) {
        line("$$$/Recipebox/AdvancedSettings/FrameSize=Frame size: ",
             record.width > 0 && record.height > 0 ? std::to_string(record.width) + " x " + std::to_string(record.height)
                                                   : std::string("the movie's"));
        if (record.format == PresetFormat::kGIF || record.format == PresetFormat::kMP4)
            line("$$$/Recipebox/AdvancedSettings/FrameRate=Frame rate: ", SettingNumber(record.frameRate) + " fps");
        if (record.format == PresetFormat::kJPEG)
            line("$$$/Recipebox/AdvancedSettings/Quality=Quality: ", std::to_string(record.quality));
    }
    if (record.format == PresetFormat::kMP3 || record.format == PresetFormat::kMP4)
        line("$$$/Recipebox/AdvancedSettings/BitRate=Bit rate: ", SettingNumber(record.bitRate) + " kbps");
    if (audio || record.format == PresetFormat::kMP4) {
        line("$$$/Recipebox/AdvancedSettings/SampleRate=Sample rate: ", std::to_string(record.sampleRate) + " Hz");
        line("$$$/Recipebox/AdvancedSettings/Channels=Channels: ", record.channels == 1 ? "mono" : "stereo");
    }
    if (record.workAreaOnly) {
        text += u"\n";
        text += Localize("$$$/Recipebox/AdvancedSettings/WorkArea=Only the work area");
    }
    // Only display text is built here; the record is not changed.
    return text;
}

// The default advanced-settings dialog: the settings the preset is made
// from, shown to be confirmed; confirmed, the preset saved as a new custom
// preset named once, with the next number free.
bool CopyAsCustomPreset(const PresetItemRef& preset, PlatformString& presetPath) {
    if (!preset) return false;
    const PlatformString folderText = GetPresetFormatDirectory(preset->GetCategory(), u"Custom");
    if (folderText.empty()) return false;
    const fs::path folder(qelcore::utility::UTF16to8(folderText));
    PresetRecord record = preset->GetRecord();
    const PlatformString baseName = WithoutCopyNumber(record.name);
    const std::string baseFile =
        WithoutCopyPrefix(fs::path(qelcore::utility::UTF16to8(preset->GetPath())).filename().string());
    // The number stands in front in the file name but at the end of the preset's name: number 2 of
    // "Web" in Web.xml is "Web Custom 2" in "Custom 2 Web.xml".
    const auto fileOf = [&](int n) { return folder / ("Custom " + std::to_string(n) + " " + baseFile); };
    std::error_code error;
    int n = 1;
    while (n < kMaxCustomCopies && fs::exists(fileOf(n), error)) ++n;
    // The numbers tried run from 1 to 999; when all are taken, the copy is refused before the user
    // is asked.
    if (n >= kMaxCustomCopies) return false;
    // The name is set before the question so that the dialog can show it.
    record.name = baseName + u" Custom " + SettingText(std::to_string(n));

    using qelcore::config::Localize;
    const PlatformString question =
        qelcore::utility::ReplaceInString(
            Localize("$$$/Recipebox/AdvancedSettings/Question=A custom preset \"@0\" will be made from \"@1\" with these settings:"),
            {record.name, preset->GetRecord().name}) +
        u"\n\n" + SettingsText(record);
    const auto answer = Tuvex::MessageBoxW(question, Localize("$$$/Recipebox/AdvancedSettings/Title=Advanced Settings"),
                                           Tuvex::MBFlag::kOKCancel, Tuvex::MBIcon::kNote, Tuvex::MBResult::kOK,
                                           Localize("$$$/Recipebox/AdvancedSettings/Make=Make Preset"));
    // Nothing has been written up to this point, so cancelling leaves neither a folder nor a file
    // behind.
    if (answer != Tuvex::MBResult::kOK) return false;

    fs::create_directories(folder, error);
    if (error) return false;
    // Another file may have taken the number meanwhile: the next one then.
    for (; n < kMaxCustomCopies; ++n) {
        // The name is built again for each number, because it must match the file name if the loop
        // moves past the number shown in the dialog.
        record.name = baseName + u" Custom " + SettingText(std::to_string(n));
        if (WriteNewFile(fileOf(n), WritePresetText(record))) {
            presetPath = qelcore::utility::UTF8to16(fileOf(n).string());
            return true;
        }
        // Only a taken name is worth another number. Other errors, such as a folder that cannot be
        // written to, would most likely meet the next number too.
        if (errno != EEXIST) return false;
    }
    return false;
}

// Holds one preset for its lifetime. mPreset is used without a null check, which relies on
// GetPresetCompiler refusing an empty reference.
class PresetCompiler final : public qelcore::classref::UnknownImpl<IPresetCompiler> {
public:
    explicit PresetCompiler(PresetItemRef preset) : mPreset(std::move(preset)) {}

    void CreateJob(InterfaceRef<Kasp::IBatchOperation>& job, const PlatformString& outputPath, bool workAreaOnly,
                   bool flag) override {
        Testing::RecordExportCall("CreateJob(" + qelcore::utility::UTF16to8(outputPath) + "," +
                                  (workAreaOnly ? "true" : "false") + "," + (flag ? "true" : "false") + ")");
        // Cleared first, so a caller passing in an old job gets an empty reference when there is
        // no active sequence or no output path. The flag argument is only recorded.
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
        // The cast gives null for an empty reference as well as for another kind of operation, and
        // both report the generic result.
        return render ? render->GetResult() : Tesk::kCompileResult_Generic;
    }

    bool EditAdvancedSettings(PlatformString& presetPath) override {
        Testing::RecordExportCall("EditAdvancedSettings");
        const auto& script = detail::GetSettings().advancedSettings;
        // A script replaces the dialog completely: its answer is returned as it is, and no copy is
        // made here.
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

// Returns an empty reference without a preset or while the settings say the compiler is not
// available, so callers have to test the result. The second argument is ignored.
PresetCompilerRef GetPresetCompiler(const PresetItemRef& preset, bool) {
    if (!preset || !detail::GetSettings().available) return {};
    return qelcore::classref::MakeRef<PresetCompiler>(preset);
}

}  // namespace Recipebox
