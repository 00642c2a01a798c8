/*
 * Detects a running instance through a named mutex and can bring its window to the front.
 * CheckOtherInstance tries to take the mutex; on a timeout someone else holds it, and EnumWindows
 * hands top-level windows to ActivateMatchingWindow until one matches. The instance name serves
 * both as the mutex name and as the title ending looked for.
 */
#include "FileUtils/SingleInstance.h"

#include "FileUtils/Utf.h"
#include "Win/Sync.h"
#include "Win/TopLevelWindows.h"

namespace FU {

namespace {
HANDLE gInstanceMutex = nullptr;  // held until the process ends

bool EndsWith(const std::u16string& text, const std::u16string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

bool CheckOtherInstance(const std::string& instanceName, const std::string& windowClass, bool bringToFront) {
    WindowMatchRequest request{Utf8ToWide(instanceName), Utf8ToWide(windowClass)};
    gInstanceMutex = CreateMutexW(nullptr, FALSE, request.titleSuffix.c_str());
    if (!gInstanceMutex) return true;
    // A zero wait returns at once. Success makes this thread the owner, so it must live on: once
    // it ends, another instance can take the mutex.
    if (WaitForSingleObjectEx(gInstanceMutex, 0, TRUE) != WAIT_TIMEOUT) return false;
    if (bringToFront) EnumWindows(&ActivateMatchingWindow, reinterpret_cast<LPARAM>(&request));
    return true;
}

BOOL ActivateMatchingWindow(HWND window, LPARAM param) {
    const auto* request = reinterpret_cast<const WindowMatchRequest*>(param);
    if (!request) return FALSE;

    char16_t buffer[300] = {};
    const int titleLength = GetWindowTextW(window, buffer, 300);
    const bool titleMatches = request->titleSuffix.empty() ||
                              (titleLength > 0 && EndsWith(std::u16string(buffer, titleLength), request->titleSuffix));
    const int classLength = GetClassNameW(window, buffer, 300);
    const bool classMatches = request->className.empty() ||
                              (classLength > 0 && std::u16string(buffer, classLength) == request->className);
    // TRUE asks EnumWindows for the next window; the FALSE below ends the search at the first
    // match.
    if (!titleMatches || !classMatches) return TRUE;

    const HWND popup = GetLastActivePopup(window);
    SetForegroundWindow(window);
    BringWindowToTop(window);
    if (IsIconic(window)) SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    // Raised last, so that an open dialog ends up above its main window.
    if (popup && popup != window) BringWindowToTop(popup);
    return FALSE;
}

}  // namespace FU
