// Builds a drag from another program out of arbitrary bytes (typed items of
// any type name and size, file paths of any bytes) and drags it over a view
// that, as the drag enters and again at the drop, reads every known type at
// every size around the item's, the files and the process flag; then drops
// the paths as a desktop drop. The reads must succeed exactly for an item of
// exactly the size asked, leave the buffer untouched otherwise, and never
// call a foreign drag same-process. Built as a plain program: main runs the
// seeds and a fixed-seed set of mutations.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Tuvex/DataTransfer.h"
#include "Tuvex/FileDrop.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/WindowImpl.h"

#include "../Common/MutationTable.h"

namespace {

constexpr std::size_t kMaxItemSize = 64;
constexpr std::uint8_t kUntouched = 0xA5;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_tuvex_drag_data: %s\n", what);
    std::abort();
}

// Reads everything the drag offers at every size and checks the answers.
class ReadingView : public Tuvex::SubView {
public:
    using SubView::SubView;
    std::size_t reads = 0;

protected:
    std::int32_t DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers, const Tuvex::Point&) override {
        return ReadAll(data);
    }
    // The drag's data stays what it was on entering: reading it all again on
    // every move was most of what an input cost.
    std::int32_t DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers, const Tuvex::Point&) override {
        Check(!data.IsSameProcess(), "a foreign drag counted as same-process");
        return Tuvex::kDropEffectCopy;
    }
    bool DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point&) override {
        ReadAll(data);
        return true;
    }

private:
    std::int32_t ReadAll(const Tuvex::DataObject& data) {
        Check(!data.IsSameProcess(), "a foreign drag counted as same-process");
        for (const auto type : Tuvex::kAllDataTypeNames) {
            const bool available = data.IsDataAvailable(type);
            std::size_t fits = 0;
            for (std::size_t size = 0; size <= kMaxItemSize + 1; ++size) {
                std::vector<std::uint8_t> buffer(size + 1, kUntouched);
                const bool read = data.GetDragData(type, buffer.data(), size);
                if (read) {
                    ++fits;
                    Check(available, "an item was read that is not offered");
                } else {
                    Check(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == kUntouched; }),
                          "a refused read wrote to the buffer");
                }
                Check(buffer[size] == kUntouched, "a read wrote past the size asked");
                ++reads;
            }
            Check(fits <= 1, "an item was read at two sizes");
        }
        for (const auto& path : data.GetFiles()) Check(path.find(u'\0') == path.npos, "a path holds a NUL");
        return Tuvex::kDropEffectCopy;
    }
};

struct Scene {
    Scene() {
        window.CreateTopLevel("Fuzz", Tuvex::Rect(0, 0, 200, 100));
        window.Show();
        view.Create(&window, Tuvex::Rect(0, 0, 200, 100));
        view.Show();
        view.WantsDragAndDropEvents(true);
    }
    Tuvex::WindowImpl window;
    ReadingView view{nullptr};
};

Scene& TheScene() {
    static Scene& scene = *new Scene;
    return scene;
}

// Records: one byte picks the type (a known name, or the next bytes as a
// name of their own), one byte the size, then the bytes; a type byte of 0xFF
// starts a path (up to a NUL or the end).
class ForeignData : public qelui::datatransfer::OS_ReceiveData {
public:
    ForeignData(const std::uint8_t* data, std::size_t size, std::vector<std::string>& paths) {
        std::size_t at = 0;
        auto take = [&](std::size_t n) {
            n = std::min(n, size - at);
            std::string out(reinterpret_cast<const char*>(data + at), n);
            at += n;
            return out;
        };
        while (at < size) {
            const std::uint8_t kind = data[at++];
            if (kind == 0xFF) {
                const auto* end = std::find(data + at, data + size, 0);
                std::string path = take(std::size_t(end - (data + at)));
                if (at < size) ++at;
                paths.push_back(path);
                continue;
            }
            std::string type;
            if (kind < std::size(Tuvex::kAllDataTypeNames))
                type = std::string(Tuvex::kAllDataTypeNames[kind]);
            else
                type = take(kind % 16);
            const std::size_t n = at < size ? data[at++] % (kMaxItemSize + 1) : 0;
            const std::string bytes = take(n);
            MutablePayload().AddItem(type, bytes.data(), bytes.size());
        }
        for (const auto& path : paths) MutablePayload().AddFile(std::u16string(path.begin(), path.end()));
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scene& scene = TheScene();
    std::vector<std::string> paths;
    const ForeignData foreign(data, size, paths);
    const auto script = Tuvex::Testing::DragScript().MoveTo({10, 10}).MoveTo({150, 50}).Hold(60).Drop();
    const std::int32_t effect = Tuvex::Testing::DragScript::RunOutsideDrag(foreign, script);
    Check(effect == Tuvex::kDropEffectCopy, "the view's drop was not taken");
    Tuvex::DropFiles({20, 20}, paths);
    Tuvex::Testing::DragScript::ClearRecords();
    Check(scene.view.reads > 0, "nothing was read");
    return 0;
}

namespace {

std::vector<std::string> Seeds() {
    return {
        std::string("\x11\x08" "12345678", 10),
        std::string("\x02\x04" "abcd\xFF/tmp/a.mp4\0\xFF/tmp/\xff\xfe.wav", 30),
        std::string("\x40" "custom.type....." "\x03xyz\x00\x00\x10", 24),
        std::string("\x0f\x40", 2),
        std::string(""),
    };
}

std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"\x11\x08", "\x02\x00", "\xFF", "\x00", "\x40", "\x12\x41", "/tmp/",
                                          "\xC3\xA9", "\x0f\x08" "abcdefgh"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}

}  // namespace

#ifndef CW_LIBFUZZER
// The first inputs fill what lasts for the process (fonts, the stand-ins'
// tables); after that an input keeps memory only by a fault of the harness
// or of the code under it.
constexpr double kMayKeepMemory = 0.02;

int main() {
    FuzzTable::WatchHeapBalance();
    std::mt19937 rng(20261214);
    std::size_t runs = 0;
    for (const std::string& seed : Seeds()) {
        FuzzTable::RunOne(seed);
        ++runs;
        for (int i = 0; i < 200; ++i, ++runs) FuzzTable::RunOne(Mutate(seed, rng));
    }
    std::printf("fuzz_tuvex_drag_data: %zu inputs, %zu reads\n", runs, TheScene().view.reads);
    return FuzzTable::ExpectInputsGiveBackTheirMemory("fuzz_tuvex_drag_data", kMayKeepMemory);
}
#endif
