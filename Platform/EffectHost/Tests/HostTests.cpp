// The host's own services: layers, PNG files, text callbacks, handles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "EffectHost/Host.h"
#include "EffectHost/Layer.h"
#include "EffectHost/Png.h"

namespace {

using EffectHost::Host;
using EffectHost::Layer;

// A tiny entry point that exercises the callbacks the test asks for.
std::function<EffectErr(EffectInData*, EffectOutData*)> gProbe;
// Ignores the command and hands the call to gProbe. A test must set gProbe before host.Call, since
// calling an empty std::function throws.
EffectErr ProbeEntry(std::int32_t, EffectInData* in, EffectOutData* out, EffectParamDef**, EffectLayer*, void*) {
    return gProbe(in, out);
}

TEST(EffectHostServices, TextCallbacksTruncateAndTerminate) {
    Host host(ProbeEntry);
    gProbe = [](EffectInData* in, EffectOutData*) {
        char small[6];
        // Filling with 'x' leaves no stray zero byte that could hide a missing terminator.
        std::memset(small, 'x', sizeof small);
        // Six bytes hold five characters and the terminator.
        in->utils->copyText(small, sizeof small, "abcdefghij");
        EXPECT_STREQ(small, "abcde");
        // The full text would be "ab-12345"; the same limit cuts it after five characters.
        in->utils->formatText(small, sizeof small, "%s-%d", "ab", 12345);
        EXPECT_STREQ(small, "ab-12");
        in->utils->copyText(small, sizeof small, nullptr);
        EXPECT_STREQ(small, "");
        in->utils->copyText(small, 0, "ignored");  // no room: nothing written
        return kErrNone;
    };
    EXPECT_EQ(host.Call(kCmdAbout, nullptr, nullptr), kErrNone);
}

TEST(EffectHostServices, HandlesAreCountedAndInjectedFailuresHappen) {
    Host host(ProbeEntry);
    // Counted from 1: the first request succeeds and the second returns null.
    host.Failures().nullHandleAt = 2;
    gProbe = [](EffectInData* in, EffectOutData*) {
        EffectHandle a = in->utils->newHandle(16);
        EXPECT_TRUE(a && *a);
        EXPECT_EQ(in->utils->newHandle(16), nullptr);
        // Even a handle of size 0 must have a block behind it, so plug-ins can tell it from a
        // failure.
        EffectHandle c = in->utils->newHandle(0);
        EXPECT_TRUE(c && *c);
        in->utils->disposeHandle(a);
        in->utils->disposeHandle(nullptr);  // ignored
        return kErrNone;
    };
    host.Call(kCmdAbout, nullptr, nullptr);
    // Only c is still live: a was disposed and the second request never produced a handle.
    EXPECT_EQ(host.LiveHandles(), 1u);
    // The refused request counts too, which makes three.
    EXPECT_EQ(host.HandlesAllocated(), 3u);
}

TEST(EffectHostServices, StringTablesAreValidatedAndLocalised) {
    Host host(ProbeEntry);
    // The second entry has a key and a default text; the lookup below must return just the part
    // after '='.
    static const EffectStringEntry entries[] = {{"about", {}}, {"$$$/K/Label=Width", {}}, {nullptr, {}}};
    static const EffectStringTable good{"FX", 3, entries};
    static const EffectStringTable badTag{"XX", 3, entries};
    static const EffectStringTable badCount{"FX", -1, entries};
    gProbe = [](EffectInData* in, EffectOutData*) {
        void* table = const_cast<EffectStringTable*>(&good);
        EXPECT_EQ(in->inter->openStringTable(&table, kEffectStringTableID), kErrNone);
        EXPECT_STREQ(in->inter->stringText(table, 1, 0, 0), "Width");
        EXPECT_STREQ(in->inter->stringText(table, 0, 0, 0), "about");
        // An index past the table gives an empty string rather than null, so the result can be
        // used as text directly.
        EXPECT_STREQ(in->inter->stringText(table, 7, 0, 0), "");
        in->inter->releaseStringTable(&table);
        // Releasing also clears the caller's pointer.
        EXPECT_EQ(table, nullptr);
        // Each table breaks one rule, a wrong tag or a negative count, so each check is tested by
        // itself.
        for (const EffectStringTable* bad : {&badTag, &badCount}) {
            void* t = const_cast<EffectStringTable*>(bad);
            EXPECT_NE(in->inter->openStringTable(&t, kEffectStringTableID), kErrNone);
        }
        void* none = nullptr;
        EXPECT_NE(in->inter->openStringTable(&none, kEffectStringTableID), kErrNone);
        return kErrNone;
    };
    host.Call(kCmdAbout, nullptr, nullptr);
    // Zero shows that the good table was released and that the refused ones were not counted as
    // open.
    EXPECT_EQ(host.LiveStringTables(), 0u);
}

TEST(EffectHostServices, LayersCopyWithTheirOwnPixels) {
    // A row is 3 * 4 + 4 = 16 bytes, and bottom-up order makes the stride -16.
    Layer a(3, 2, EffectHost::kFormatBGRA, true, 4);
    a.Pixel(2, 1)[0] = 9;
    Layer b = a;
    // If the copied view still pointed into a's storage, this write would change a as well.
    b.Pixel(2, 1)[0] = 1;
    EXPECT_EQ(a.Pixel(2, 1)[0], 9);
    EXPECT_EQ(b.RowBytes(), -16);
    EXPECT_EQ(b.Row(1), b.Storage().data());  // bottom-up: the last row first in memory
    // The moved layer must still find the pixel through the view it took over.
    Layer c = std::move(b);
    EXPECT_EQ(c.Pixel(2, 1)[0], 1);
}

TEST(EffectHostServices, PngKeepsStraightAlphaBothWays) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "effecthost-png";
    std::filesystem::create_directories(dir);
    for (const bool bottomUp : {false, true}) {
        // Padding and direction differ between memory and file: rows here are 5 * 4 + 8 = 28 bytes
        // apart, and SamePixels compares only the 20 that hold pixels.
        Layer layer(5, 3, EffectHost::kFormatBGRA, bottomUp, 8);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                std::uint8_t* p = layer.Pixel(x, y);
                p[0] = static_cast<std::uint8_t>(x * 50);
                p[1] = static_cast<std::uint8_t>(y * 100);
                p[2] = 200;
                // At x = 0, y = 0 alpha is 0 while p[2] is 200. That colour must survive the round
                // trip, which it would not if colours were multiplied by alpha. The largest value
                // is 4 * 60 + 2 = 242, so nothing wraps.
                p[3] = static_cast<std::uint8_t>(x * 60 + y);  // includes 0 and partial alpha
            }
        ASSERT_TRUE(EffectHost::WritePng(dir / "a.png", layer));
        Layer back;
        std::string error;
        ASSERT_TRUE(EffectHost::ReadPng(dir / "a.png", back, &error)) << error;
        EXPECT_TRUE(back.SamePixels(layer));
    }
    // The file has a correct PNG signature followed by junk, so reading has to fail after the
    // signature.
    std::filesystem::path broken = dir / "broken.png";
    { std::FILE* f = std::fopen(broken.c_str(), "wb"); std::fputs("\x89PNG\r\n\x1a\nnot really", f); std::fclose(f); }
    Layer untouched(1, 1);
    std::string error;
    EXPECT_FALSE(EffectHost::ReadPng(broken, untouched, &error));
    EXPECT_FALSE(error.empty());
    // ReadPng replaces the caller's layer only once a read has succeeded.
    EXPECT_EQ(untouched.Width(), 1);
    // Called without an error string, which must be allowed on failure.
    EXPECT_FALSE(EffectHost::ReadPng(dir / "missing.png", untouched));
}

// Every ".so" that is no effect gives one error that names its path once;
// other files are none of the scan's business.
TEST(EffectHostServices, PluginFolderRefusesWhatIsNoEffect) {
    // A folder of this test's own: other runs and tests leave other entries in theirs.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("effecthost-plugins-" + std::to_string(::getpid()));
    // A process id can be reused, so leftovers of an earlier run are removed first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    { std::FILE* f = std::fopen((dir / "junk.so").c_str(), "wb"); std::fputs("not a library", f); std::fclose(f); }
    { std::FILE* f = std::fopen((dir / "empty.so").c_str(), "wb"); std::fclose(f); }
    { std::FILE* f = std::fopen((dir / "notes.txt").c_str(), "wb"); std::fclose(f); }
    // A link to itself cannot be resolved, so asking for its status fails.
    std::filesystem::create_symlink(dir / "loop.so", dir / "loop.so");
    // A device resolves but is no regular file, so the scan must refuse it without trying to load
    // it.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.so");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling.so");
    std::filesystem::create_directory(dir / "folder.so");
    const auto scan = EffectHost::FindPlugins(dir);
    EXPECT_TRUE(scan.plugins.empty());
    std::vector<std::string> named;
    for (const std::string& error : scan.errors) {
        // An error reads "path: reason", so the path ends at the first colon and space.
        const std::string file = error.substr(0, error.find(": "));
        named.push_back(std::filesystem::path(file).filename().string());
        EXPECT_EQ(file, (dir / named.back()).string()) << error;
        // Starting at position 1 skips the path at the front and finds only a second mention.
        EXPECT_EQ(error.find(file, 1), std::string::npos) << "path named twice: " << error;
        // The 2 stands for the colon and space; some text must follow them.
        EXPECT_GT(error.size(), file.size() + 2) << "no reason: " << error;
    }
    // Errors from the folder walk come before those from loading, and the walk has no fixed order,
    // so names are sorted before comparing.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{"dangling.so", "empty.so", "folder.so", "junk.so", "loop.so", "zero.so"}));
    // A folder that does not exist gives no plug-ins and must not throw.
    const auto missing = EffectHost::FindPlugins(dir / "nowhere");
    EXPECT_TRUE(missing.plugins.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
