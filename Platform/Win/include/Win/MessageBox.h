#pragma once
// Message boxes go through the platform's message-box service. The UI layer
// installs the real one; until then (and in builds without a UI) a call is
// recorded, printed to standard error and answered with the default button.
#include <functional>
#include <string>
#include <vector>

#include "Win/Types.h"

// Buttons.
inline constexpr UINT MB_OK = 0x00000000u;
inline constexpr UINT MB_OKCANCEL = 0x00000001u;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002u;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003u;
inline constexpr UINT MB_YESNO = 0x00000004u;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005u;
inline constexpr UINT MB_TYPEMASK = 0x0000000Fu;
// Icons.
inline constexpr UINT MB_ICONHAND = 0x00000010u;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020u;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030u;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x00000040u;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x000000F0u;
// Default button.
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000u;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100u;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200u;
inline constexpr UINT MB_DEFMASK = 0x00000F00u;
// Modality and placement.
inline constexpr UINT MB_APPLMODAL = 0x00000000u;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000u;
inline constexpr UINT MB_TASKMODAL = 0x00002000u;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000u;
inline constexpr UINT MB_TOPMOST = 0x00040000u;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows the box and returns the button chosen (0 on failure).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

namespace Win {

using MessageBoxService = std::function<int(HWND, const char16_t*, const char16_t*, UINT)>;
// Installs the service that shows message boxes; an empty function restores
// the built-in recorder.
void SetMessageBoxService(MessageBoxService service);

// What the built-in recorder saw (texts in UTF-8).
struct RecordedMessageBox {
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
};
std::vector<RecordedMessageBox> GetRecordedMessageBoxes();
void ClearRecordedMessageBoxes();
// The answer of the built-in recorder for a type: the default button of its
// button set (IDOK, IDABORT, IDYES, IDRETRY...; MB_DEFBUTTON2/3 honoured).
int DefaultMessageBoxAnswer(UINT type);

}  // namespace Win
