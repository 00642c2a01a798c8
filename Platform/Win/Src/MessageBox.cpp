/*
 * Shows message boxes through a replaceable service and, when none is set, stands in for the user:
 * the box is printed to stderr, recorded, and answered with its default button. One static state
 * holds the service and the record; its mutex guards the service only, and the record is used
 * without it.
 */
#include "Win/MessageBox.h"

#include "qelcore/testing/Recorder.h"

#include <cstdio>
#include <mutex>

#include "qelcore/utility/UTF.h"

namespace {

struct MessageBoxState {
    std::mutex mutex;
    Win::MessageBoxService service;
    qelcore::testing::Recorder<Win::RecordedMessageBox> recorded;
};
MessageBoxState& GetMessageBoxState() {
    static MessageBoxState state;
    return state;
}

std::string ToUtf8(LPCWSTR text) { return text ? qelcore::utility::UTF16to8(text) : std::string(); }

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    MessageBoxState& s = GetMessageBoxState();
    Win::MessageBoxService service;
    {
        std::lock_guard lock(s.mutex);
        // The copy keeps the callable alive through the call even if another thread replaces the
        // service.
        service = s.service;
    }
    // The service may run a modal loop that shows further boxes: it is called
    // without the lock.
    if (service) return service(owner, text, caption, type);

    Win::RecordedMessageBox box{ToUtf8(text), ToUtf8(caption), type, Win::DefaultMessageBoxAnswer(type)};
    std::fprintf(stderr, "[message box] %s: %s\n", box.caption.c_str(), box.text.c_str());
    std::fflush(stderr);
    // Read before the box is moved away.
    const int answer = box.answer;
    s.recorded.Append(std::move(box));
    return answer;
}

namespace Win {

void SetMessageBoxService(MessageBoxService service) {
    MessageBoxState& s = GetMessageBoxState();
    std::lock_guard lock(s.mutex);
    s.service = std::move(service);
}

std::vector<RecordedMessageBox> GetRecordedMessageBoxes() { return GetMessageBoxState().recorded.Snapshot(); }

void ClearRecordedMessageBoxes() { GetMessageBoxState().recorded.Clear(); }

int DefaultMessageBoxAnswer(UINT type) {
    const int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);  // 0, 1 or 2
    auto pick = [defaultIndex](std::initializer_list<int> buttons) {
        // A default button the box does not have falls back to the first: MB_YESNO with
        // MB_DEFBUTTON2 gives index 1 and IDNO, with MB_DEFBUTTON3 index 2 and IDYES.
        const int i = defaultIndex < static_cast<int>(buttons.size()) ? defaultIndex : 0;
        return *(buttons.begin() + i);
    };
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return pick({IDOK, IDCANCEL});
        case MB_ABORTRETRYIGNORE: return pick({IDABORT, IDRETRY, IDIGNORE});
        case MB_YESNOCANCEL: return pick({IDYES, IDNO, IDCANCEL});
        case MB_YESNO: return pick({IDYES, IDNO});
        case MB_RETRYCANCEL: return pick({IDRETRY, IDCANCEL});
        default: return IDOK;
    }
}

}  // namespace Win
