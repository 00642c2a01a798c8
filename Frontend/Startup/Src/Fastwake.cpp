#include "Fastwake.h"

#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <boost/thread.hpp>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "FileUtils/ModulePath.h"
#include "FileUtils/Utf.h"
#include "PathPattern.h"
#include "Win/Process.h"
#include "Win/ShellFolders.h"
#include "qelcore/filesupport/OwnFile.h"
#include "qelcore/xml/XmlShape.h"

namespace Fastwake {

namespace {

constexpr std::size_t kChunkSize = 16 * 1024 * 1024;

const char* ListFileName(int type) {
    switch (type) {
        case kLauncherYq: return "Fastwake-yq.xml";
        case kLauncherVorn: return "Fastwake-vorn.xml";
        case kLauncherTosk: return "Fastwake-tosk.xml";
        case kLauncherVosk: return "Fastwake-vosk.xml";
        default: return nullptr;
    }
}

std::string Attribute(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

// A real list names a few hundred files; these bounds only keep a damaged or
// hostile one from stalling start-up.
constexpr std::size_t kMaxListFileBytes = 4u * 1024u * 1024u;
constexpr qelcore::xml::XmlShapeLimits kListShapeLimits{
    .maxDepth = 64, .maxNodes = 100'000, .maxAttributesPerElement = 16, .rootRequired = false};
constexpr std::size_t kMaxListEntries = 100'000;

// Reads the list file when it is a regular file of acceptable size, opened
// as the editor opens every file it reads at start (OwnFile): a named pipe or
// device planted under the list's name is skipped (said in its one line) and
// cannot hang start-up. Every other refusal of a list that is there says why
// on one line; only a list that does not exist is silent, since most
// launcher types have none.
void ReportSkippedList(const std::string& path, const std::string& reason) {
    std::cerr << "Fastwake: skipped the launcher list " << path << ": " << reason << std::endl;
}

bool ReadListFile(const std::string& path, std::string& text) {
    using qelcore::filesupport::OwnFile;
    switch (OwnFile::ReadAll(path, kMaxListFileBytes, text)) {
        case OwnFile::Read::kRead: return true;
        case OwnFile::Read::kMissing:
        case OwnFile::Read::kNotRegular: return false;
        case OwnFile::Read::kTooLarge:
            ReportSkippedList(path, "larger than " + std::to_string(kMaxListFileBytes) + " bytes");
            return false;
        case OwnFile::Read::kFailed: break;
    }
    ReportSkippedList(path, "it could not be read");
    return false;
}

// Folder walks and list patterns may use either separator: lists written for
// Windows say "\", the walk here says "/".
std::string WithBackslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

struct Launcher::Thread {
    boost::thread thread;
};

Launcher::Launcher(std::ostream& out) : mOut(out), mThread(std::make_unique<Thread>()) {}

Launcher::~Launcher() { Stop(); }

void Launcher::RequestStop() { mStop.store(true); }
bool Launcher::IsStopRequested() const { return mStop.load(); }

void Launcher::Stop() {
    RequestStop();
    if (mThread->thread.joinable()) mThread->thread.join();
    mThread->thread = boost::thread();
}

FileList* Launcher::FindList(const std::string& application) {
    if (application == "common") return &mCommon;
    if (application == "vorn") return &mVorn;
    if (application == "yq") return &mYq;
    if (application == "tosk") return &mTosk;
    if (application == "vosk") return &mVosk;
    return nullptr;
}

const FileList* Launcher::GetList(const std::string& application) const {
    return const_cast<Launcher*>(this)->FindList(application);
}

bool Launcher::Run(int type) {
    if (!LoadLauncherFileLists(type)) return false;
    switch (type) {
        case kLauncherYq: return WarmUpList(mYq, true);
        case kLauncherVorn: return WarmUpList(mVorn, true);
        case kLauncherVosk: return WarmUpList(mVosk, true);
        default: return false;
    }
}

bool Launcher::LoadLauncherFileLists(int type) {
    // A type without a list file would otherwise "open" the bare folder.
    if (!ListFileName(type)) return false;
    const std::string path = GetLauncherFilePath(type);
    std::string text;
    if (!ReadListFile(path, text)) return false;
    // TinyXML recurses once per nesting level: the shape is checked first,
    // so a hostile list cannot exhaust the stack or memory of start-up.
    const qelcore::xml::XmlShape shape = qelcore::xml::CheckXmlShape(text, kListShapeLimits);
    if (shape.status != qelcore::xml::XmlShapeStatus::OK) {
        ReportSkippedList(path, shape.status == qelcore::xml::XmlShapeStatus::Malformed ? "not a well-formed list"
                                                                                         : "too deep or too many entries");
        return false;
    }
    TiXmlDocument document;
    document.Parse(text.c_str() + shape.bodyOffset, nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        ReportSkippedList(path, "not a well-formed list");
        return false;
    }
    // A document without a root element has nothing to read; that is no error.
    const TiXmlElement* root = document.FirstChildElement();
    if (!root) return true;
    for (const TiXmlElement* application = root->FirstChildElement("Application"); application;
         application = application->NextSiblingElement()) {
        const char* name = application->Attribute("name");
        FileList* list = name ? FindList(name) : nullptr;
        if (list) ReadApplicationFileList(*application, *list);
    }
    return true;
}

bool Launcher::ReadApplicationFileList(const TiXmlElement& application, FileList& list) {
    const TiXmlElement* fileList = application.FirstChildElement("FileList");
    if (!fileList) return true;
    const std::string executableFolder = GetExecutableFolderUtf8();

    for (const TiXmlElement* file = fileList->FirstChildElement("File"); file; file = file->NextSiblingElement()) {
        if (IsStopRequested()) return false;
        const std::string relative = Attribute(*file, "fileRelativePath");
        std::string base = Attribute(*file, "fileBasePath");
        const std::string standard = Attribute(*file, "fileStandardPath");
        const std::string regex = Attribute(*file, "regex");
        int foregroundValue = 0;
        const bool foreground = file->QueryIntAttribute("isForeground", &foregroundValue) == TIXML_SUCCESS &&
                                foregroundValue != 0;
        if (relative.empty() && base.empty() && standard.empty()) continue;

        if (standard == "CommonFonts") base = GetCommonFontsFolder();
        else if (standard == "FileFormatPlug-Ins") base = GetFileFormatPlugInsFolder();
        else if (standard == "Tulvi") base = GetTulviFolder();

        try {
            std::string fullPath;
            if (boost::filesystem::path(relative).is_absolute()) fullPath = relative;
            else fullPath = (base.empty() ? executableFolder : base) + "/" + relative;

            const auto status = boost::filesystem::status(fullPath);
            if (boost::filesystem::is_regular_file(status)) {
                Append(list, {fullPath, foreground});
            } else if (boost::filesystem::is_directory(status)) {
                bool stopped = false;
                AddFolderEntries(fullPath, regex, foreground, list, stopped);
                if (stopped) return false;
            }
        } catch (const boost::filesystem::filesystem_error& e) {
            std::cerr << e.code() << std::endl;
        } catch (const std::exception&) {
            // A bad expression or an unreadable folder ends this entry only.
        }
    }
    return true;
}

void Launcher::AddFolderEntries(const std::string& folder, const std::string& regex, bool foreground,
                                FileList& list, bool& stopped) {
    // Links to folders are not followed, so a link loop cannot trap the walk;
    // links to files are read like files, and a link that loops on itself is
    // passed over so the rest of the folder is still read.
    std::optional<PathPattern> expression;
    namespace fs = boost::filesystem;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied), end;
         it != end; ++it) {
        if (IsStopRequested()) {
            stopped = true;
            return;
        }
        boost::system::error_code error;
        const fs::file_status status = it->status(error);
        if (error == boost::system::errc::too_many_symbolic_link_levels) continue;
        if (error) throw fs::filesystem_error("status", it->path(), error);
        if (!fs::is_regular_file(status)) continue;
        const std::string path = it->path().string();
        if (!regex.empty()) {
            if (!expression) expression.emplace(regex);
            if (!expression->Matches(path) && !expression->Matches(WithBackslashes(path)))
                continue;
        }
        if (!Append(list, {path, foreground})) return;
    }
}

bool Launcher::Append(FileList& list, FileEntry entry) {
    if (mEntryCount >= kMaxListEntries) {
        if (!mReportedFull) std::cerr << "Fastwake: more than " << kMaxListEntries << " files listed; the rest are not read ahead" << std::endl;
        mReportedFull = true;
        return false;
    }
    ++mEntryCount;
    list.push_back(std::move(entry));
    return true;
}

bool Launcher::WarmUpList(const FileList& list, bool foreground) {
    for (const FileEntry& entry : list) {
        if (IsStopRequested()) return false;
        if (entry.isForeground == foreground) WarmUpFile(entry.path);
    }
    return true;
}

void Launcher::WarmUpFile(const std::string& path) {
    try {
        // A listed name may stand for a named pipe or a device by now.
        const qelcore::filesupport::OwnFile file = qelcore::filesupport::OwnFile::Open(path, O_RDONLY);
        if (!file.IsOpen()) return;
        auto buffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
        mOut << "Reading :" << path << std::endl;
        for (;;) {
            if (IsStopRequested()) return;
            const ssize_t n = ::read(file.Fd(), buffer.get(), kChunkSize);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    } catch (...) {
    }
}

void Launcher::BackgroundMain() {
    try {
        if (WarmUpList(mYq, false)) OutputDebugStringA("FastwakeMain exited");
    } catch (const boost::thread_interrupted&) {
        OutputDebugStringA("FastwakeMain thread_interrupted");
        OutputDebugStringA("FastwakeMain exited");
    } catch (...) {
        OutputDebugStringA("FastwakeMain exited");
    }
}

bool Launcher::ReadBackgroundEntries() { return WarmUpList(mYq, false); }

void Launcher::StartBackgroundPass() {
    // Never two passes at once: the previous one ends before the next starts.
    if (mThread->thread.joinable()) mThread->thread.join();
    mThread->thread = boost::thread([this] { BackgroundMain(); });
}

Launcher& GetLauncher() {
    static Launcher launcher(std::cout);
    return launcher;
}

bool RunLauncher(int type) { return GetLauncher().Run(type); }
void StopLauncher() { GetLauncher().Stop(); }

std::string GetExecutableFolderUtf8() { return FU::GetModulePathUtf8(false); }

std::string GetLauncherFilePath(int type) {
    const char* name = ListFileName(type);
    const std::string folder = GetExecutableFolderUtf8();
    return name ? folder + "/" + name : folder;
}

std::string GetCommonFilesFolderUtf8() {
    char16_t buffer[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_PROGRAM_FILES_COMMON, FALSE)) return {};
    return FU::WideToUtf8(buffer);
}

std::string GetCommonFontsFolder() {
    const std::string common = GetCommonFilesFolderUtf8();
    if (common.empty()) return {};
    const std::u16string folder = FU::Utf8ToWide(common + "/Quendor/Fonts/Tosk" + std::to_string(kMajorVersion));
    if (folder.size() >= 1024) return {};
    return FU::WideToUtf8(folder);
}

std::string GetFileFormatPlugInsFolder() {
    return GetCommonFilesFolderUtf8() + "/Quendor/Plug-Ins/Mirovel " + std::to_string(kMajorVersion) +
           "/File Formats";
}

std::string GetTulviFolder() {
    return GetCommonFilesFolderUtf8() + "/Quendor/Mirovel/Glimsa/" + std::to_string(kMajorVersion);
}

}  // namespace Fastwake
