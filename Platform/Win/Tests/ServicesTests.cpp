/*
 * Tests message boxes, module loading and process settings, all of which keep state for the whole
 * process. Message boxes are answered and recorded without any UI unless a service is installed.
 * Since the state outlives a test, the tests take back the service, path and feature overrides
 * they set.
 */
#include <gtest/gtest.h>

#include "Win/MessageBox.h"
#include "Win/Modules.h"
#include "Win/Process.h"

namespace {

TEST(MessageBoxService, RecordsWithoutAServiceAndForwardsWithOne) {
    Win::ClearRecordedMessageBoxes();
    EXPECT_EQ(MessageBoxW(nullptr, u"Text", u"Caption", MB_ICONERROR), IDOK);
    // The second button of a Yes/No box is No, so the default answer follows the button flag.
    EXPECT_EQ(MessageBoxW(nullptr, u"Sure?", u"Q", MB_YESNO | MB_DEFBUTTON2), IDNO);
    auto recorded = Win::GetRecordedMessageBoxes();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].text, "Text");
    EXPECT_EQ(recorded[0].caption, "Caption");

    int calls = 0;
    Win::SetMessageBoxService([&](HWND, const char16_t* text, const char16_t*, UINT) {
        ++calls;
        return std::u16string(text) == u"Retry?" ? IDRETRY : IDCANCEL;
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"Retry?", u"", MB_RETRYCANCEL), IDRETRY);
    // The service holds a reference to the local counter, so it must be removed before the test
    // returns.
    Win::SetMessageBoxService(nullptr);
    EXPECT_EQ(calls, 1);
    // Still two: a box passed to a service is not recorded.
    EXPECT_EQ(Win::GetRecordedMessageBoxes().size(), 2u);
}

TEST(MessageBoxService, DefaultAnswers) {
    // A default button the box does not have falls back to the first: MB_DEFBUTTON3 on a Yes/No
    // box answers IDYES.
    const std::pair<UINT, int> cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL}, {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_YESNOCANCEL, IDYES}, {MB_RETRYCANCEL, IDRETRY}, {MB_YESNO | MB_DEFBUTTON3, IDYES}};
    for (const auto& [type, answer] : cases) EXPECT_EQ(Win::DefaultMessageBoxAnswer(type), answer) << type;
}

TEST(Modules, WindowsNamesMapToSharedLibrariesBesideTheExecutable) {
    static int notALibrary = 0;
    EXPECT_EQ(Win::MapLibraryName("Startup.dll"), "libStartup.so");
    // Backslashes turn into slashes, the extension matches in any case, and the "lib" prefix goes
    // on the file name, not the path. A name that is already native stays as it is.
    EXPECT_EQ(Win::MapLibraryName("C:\\dir\\X.DLL"), "C:/dir/libX.so");
    EXPECT_EQ(Win::MapLibraryName("/opt/lib/libY.so"), "/opt/lib/libY.so");

    EXPECT_EQ(LoadLibraryExW(u"/nonexistent/Nothing.dll", nullptr, 0), nullptr);
    EXPECT_FALSE(Win::GetLastLoadError().empty());

    // The Win library itself lies beside this test binary.
    HMODULE win = LoadLibraryExW(u"Win.dll", nullptr, 0);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(GetProcAddress(win, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(&notALibrary), "x"), nullptr);  // not a loaded library
    char16_t path[MAX_PATH];
    EXPECT_GT(GetModuleFileNameW(win, path, MAX_PATH), 0u);
    EXPECT_TRUE(Win::IsLibraryLoaded("Win.dll"));
    EXPECT_EQ(FreeLibrary(win), TRUE);
    EXPECT_FALSE(Win::IsLibraryLoaded("Win.dll"));
    // The one load was balanced above, so the handle is no longer valid.
    EXPECT_EQ(FreeLibrary(win), FALSE);
}

TEST(Modules, ExecutablePathTruncatesLikeWindows) {
    Win::SetModuleFileNameOverride(u"/a/bcdef");
    char16_t buffer[5];
    // A full buffer gets 4 characters and a terminator, and the result is the buffer size, 5. When
    // the path fits, the result leaves the terminator out: 8 for this path.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 5), 5u);
    EXPECT_EQ(std::u16string(buffer), u"/a/b");
    char16_t whole[16];
    EXPECT_EQ(GetModuleFileNameW(nullptr, whole, 16), 8u);
    Win::SetModuleFileNameOverride(u"");
}

TEST(ProcessSettings, RecordedAndOverridable) {
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
    // The call returns the mode it replaces, so this line checks the first call and restores the
    // old mode at once.
    EXPECT_EQ(SetErrorMode(previous), SEM_FAILCRITICALERRORS);
    DWORD lfh = 2;
    EXPECT_EQ(HeapSetInformation(GetProcessHeap(), HeapCompatibilityInformation, &lfh, 4), TRUE);
    EXPECT_EQ(Win::GetHeapCompatibilityMode(), 2u);
    // The setting is a 4-byte value, so a size of 2 is refused.
    EXPECT_EQ(HeapSetInformation(GetProcessHeap(), HeapCompatibilityInformation, &lfh, 2), FALSE);
    Win::SetProcessorFeatureOverride(PF_XMMI_INSTRUCTIONS_AVAILABLE, false);
    EXPECT_EQ(IsProcessorFeaturePresent(PF_XMMI_INSTRUCTIONS_AVAILABLE), FALSE);
    // An empty optional removes the override, and the processor's real answer returns.
    Win::SetProcessorFeatureOverride(PF_XMMI_INSTRUCTIONS_AVAILABLE, std::nullopt);
#if defined(__x86_64__)
    EXPECT_EQ(IsProcessorFeaturePresent(PF_XMMI_INSTRUCTIONS_AVAILABLE), TRUE);  // every x86-64 has SSE
#endif
}

}  // namespace
