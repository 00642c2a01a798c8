#pragma once
// The launcher read-ahead: reads once, start to end, every file that the
// launcher file list names for the running application, so that the data the
// editor is about to open is already in the system's file cache. Nothing read
// is kept.
#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace Fastwake {

struct FileEntry {
    std::string path;  // UTF-8, full path
    bool isForeground = false;
};
using FileList = std::vector<FileEntry>;

// Launcher types (the application whose list is read).
inline constexpr int kLauncherYq = 1;
inline constexpr int kLauncherVorn = 3;
inline constexpr int kLauncherTosk = 4;
inline constexpr int kLauncherVosk = 5;  // this editor

// The product's major version, as used in the standard folders.
inline constexpr int kMajorVersion = 11;

class Launcher {
public:
    // out receives the "Reading :" line of every file read.
    explicit Launcher(std::ostream& out);
    ~Launcher();  // stops and joins a running background pass
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Parses the list of the type and reads the foreground files of types 1,
    // 3 and 5. False when the list cannot be parsed, for other types (after
    // the parse) and when the read was stopped.
    bool Run(int type);
    // Stops any pass at its next check and waits for the background pass.
    // The stop stays in force: later parses and reads do nothing.
    void Stop();
    void RequestStop();
    bool IsStopRequested() const;

    // Parses the list file of the type into the lists; false when it cannot
    // be opened or parsed (also when it is no regular file, too large or too
    // deep). A list without a root element reads as an empty list.
    bool LoadLauncherFileLists(int type);
    // Appends the file entries of one application entry; false when stopped.
    bool ReadApplicationFileList(const TiXmlElement& application, FileList& list);
    // Reads every entry whose foreground flag equals the argument; false when stopped.
    bool WarmUpList(const FileList& list, bool foreground);
    void WarmUpFile(const std::string& path);

    // The background pass over the "yq" list's background files; a new pass
    // first waits for the previous one.
    void StartBackgroundPass();
    bool ReadBackgroundEntries();

    // The list of an application name ("common", "vorn", "yq", "tosk",
    // "vosk"), or null for another name.
    const FileList* GetList(const std::string& application) const;

private:
    FileList* FindList(const std::string& application);
    void BackgroundMain();
    void AddFolderEntries(const std::string& folder, const std::string& regex, bool foreground, FileList& list,
                          bool& stopped);

    // Appends unless the lists already hold the most entries a run reads
    // ahead; false when the entry was dropped.
    bool Append(FileList& list, FileEntry entry);

    struct Thread;
    std::ostream& mOut;
    std::size_t mEntryCount = 0;
    bool mReportedFull = false;
    std::atomic<bool> mStop{false};
    FileList mCommon, mVorn, mYq, mTosk, mVosk;
    std::unique_ptr<Thread> mThread;
};

// The process's launcher (writing to standard output).
Launcher& GetLauncher();
bool RunLauncher(int type);
void StopLauncher();

// The list file of a type in the executable's folder; the folder alone for
// a type without a list.
std::string GetLauncherFilePath(int type);
std::string GetExecutableFolderUtf8();
std::string GetCommonFilesFolderUtf8();
std::string GetCommonFontsFolder();
std::string GetFileFormatPlugInsFolder();
std::string GetTulviFolder();

}  // namespace Fastwake
