/*
 * Gives the editor its ways to speak to the user and the desktop. InstallPlatformMessages hands
 * Dravo two callbacks, one that shows notices and one that opens files, while SetAsideFiles and
 * SeparateApplications listen for messages and turn those they know into boxes.
 * ShowProjectSettings is called directly and reads the open project afresh each time. Texts
 * written here go through Localize before values are put in, so a translation may move the markers
 * about.
 */
#include "StartupEditor/PlatformMessages.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "Dravo/BarMessages.h"
#include "Dravo/Notices.h"
#include "Dravo/ScoreAssets.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditOriginal.h"
#include "BE/IProject.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/ModalDialog.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/filesupport/SetAside.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/ReplaceInString.h"
#include "qelcore/utility/UTF.h"

namespace Startup {

namespace {

// Hands the file to the desktop's opener (xdg-open), which starts the
// program the user's desktop opens such files with; false when there is no
// opener to run. Its end is waited for aside, so the editor never waits.
// Headless, nothing is opened outside the editor.
bool OpenWithDesktop(const qelcore::utility::PlatformString& path) {
    // True counts the request as handled, so the caller sees no failure when dialogs are off.
    if (!Tuvex::RunsModalDialogs()) return true;
    const std::string file = qelcore::utility::UTF16to8(path);
    char program[] = "xdg-open";
    // The list takes non-const pointers, hence the writable program array and the cast; file must
    // outlive the spawn call, and the null ends the list.
    char* argv[] = {program, const_cast<char*>(file.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp looks the program up in PATH and returns an error number, zero for success. The
    // opener's own exit status never reaches the caller.
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return false;
    // A finished child stays a zombie until it is waited for. The detached thread can outlast this
    // call, so it holds child by value.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace

void InstallPlatformMessages() {
    Dravo::SetNoticeBox(
        [](const qelcore::utility::PlatformString& message, const qelcore::utility::PlatformString& title) {
            Tuvex::MessageBoxW(message, title, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kCaution, Tuvex::MBResult::kOK);
        });
    Dravo::EditOriginal::SetOpener(&OpenWithDesktop);
}

SetAsideFiles::SetAsideFiles()
    : mListener(qelcore::filesupport::SetAsideStation(), [](const qelcore::messaging::Message& message) {
          const auto* setAside = message.As<qelcore::filesupport::SetAsideMessage>();
          if (!setAside) return;
          using qelcore::config::Localize;
          using qelcore::utility::UTF8to16;
          const auto& n = setAside->notice;
          // Markers follow the order of the list: @0 is what, @1 file, @2 reason, @3 keptAs. An
          // empty keptAs picks the text without @3, so that last value goes unused.
          const qelcore::utility::PlatformString text = qelcore::utility::ReplaceInString(
              Localize(n.keptAs.empty()
                           ? "$$$/Startup/SetAsideFile/NotKept=Your @0 \"@1\" could not be read (@2), so the editor "
                             "goes on without what it held. It could not be set aside and is left as it is."
                           : "$$$/Startup/SetAsideFile/Kept=Your @0 \"@1\" could not be read (@2), so the editor "
                             "goes on without what it held. The old file is kept as \"@3\"."),
              {UTF8to16(n.what), UTF8to16(n.file), UTF8to16(n.reason), UTF8to16(n.keptAs)});
          Tuvex::MessageBoxW(text, Localize("$$$/Startup/SetAsideFile/Title=File Set Aside"), Tuvex::MBFlag::kOK,
                             Tuvex::MBIcon::kCaution, Tuvex::MBResult::kOK);
      }) {}

SeparateApplications::SeparateApplications() {
    qelcore::messaging::AddListener(Dravo::kStation_ScriptManager, this);
}

SeparateApplications::~SeparateApplications() { LeaveAllStations(); }

namespace {

void SayNotHere(const char* text) {
    Tuvex::MessageBoxW(qelcore::config::Localize(text),
                       qelcore::config::Localize("$$$/Startup/SeparateApplications/Title=Not available here"),
                       Tuvex::MBFlag::kOK, Tuvex::MBIcon::kNote, Tuvex::MBResult::kOK);
}

// The number as the user reads it: whole, or with up to two decimals
// (29.97), never with trailing zeros.
std::u16string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the loop above, so zeros of the whole part survive: 1920 goes from "1920.00"
    // to "1920." to "1920", while 23.976 is rounded to "23.98".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return qelcore::utility::UTF8to16(s);
}

// Replaces the first occurrence only; a text without the marker is left as it is.
void Fill(std::u16string& text, std::u16string_view marker, const std::u16string& value) {
    if (const auto at = text.find(marker); at != std::u16string::npos) text.replace(at, marker.size(), value);
}

}  // namespace

void ShowProjectSettings() {
    const auto title = qelcore::config::Localize("$$$/Startup/ProjectSettings/Title=Project Settings");
    // A missing project, missing settings or missing video part all end as a null video, so the
    // one check below covers the three, and settings is non-null after it.
    const BE::Ref<BE::IProjectSettings> settings = Dravo::GetProject() ? Dravo::GetCurrentProjectSettings() : nullptr;
    const BE::Ref<BE::IVideoSettings> video = settings ? settings->GetVideoSettings() : nullptr;
    if (!video) {
        Tuvex::MessageBoxW(qelcore::config::Localize("$$$/Startup/ProjectSettings/NoProject=No project is open."), title,
                           Tuvex::MBFlag::kOK, Tuvex::MBIcon::kNote, Tuvex::MBResult::kOK);
        return;
    }
    const BE::Ref<BE::IAudioSettings> audio = settings->GetAudioSettings();
    std::u16string text = qelcore::config::Localize(
        "$$$/Startup/ProjectSettings/Summary=This project's video is ^1 x ^2 pixels at ^3 frames per second; its sound "
        "has ^4 samples per second.\n\nA project's settings are chosen when it is made: changing them is not part of "
        "this editor.");
    Fill(text, u"^1", Decimal(video->GetFrameWidth()));
    Fill(text, u"^2", Decimal(video->GetFrameHeight()));
    Fill(text, u"^3", Decimal(video->GetFrameRate().GetFramesPerSecond()));
    // Missing audio settings don't hold back the video figures; the rate then reads "?".
    Fill(text, u"^4", audio ? Decimal(audio->GetSampleRate()) : u"?");
    Tuvex::MessageBoxW(text, title, Tuvex::MBFlag::kOK, Tuvex::MBIcon::kNote, Tuvex::MBResult::kOK);
}

void SeparateApplications::ListenToMessage(const qelcore::messaging::Message& message) {
    // Stays null for other messages on the station, which then bring up no box.
    const char* text = nullptr;
    if (message.Is<Dravo::LaunchTosk>())
        text = "$$$/Startup/SeparateApplications/Sortavel=Sortavel, the media organiser, is an application of its own "
               "and is not part of this editor: bring your media in with Add Media.";
    else if (message.Is<Dravo::LaunchVoskWelcomeScreen>())
        text = "$$$/Startup/SeparateApplications/HomeScreen=The Home Screen is an application of its own and is not "
               "part of this editor.";
    if (text) SayNotHere(text);
}

}  // namespace Startup
