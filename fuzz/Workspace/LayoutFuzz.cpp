// Feeds arbitrary bytes to the layout reading path: the serializer's reader,
// the five layout records and the layout check, then writes what was read
// and reads it again. Built as a plain program: main runs the seeds and a
// fixed-seed set of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BE/Serialization/XMLFile.h"
#include "Workspace/LayoutDocument.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace {

// Points at the string local to the running LLVMFuzzerTestOneInput call, so it means something
// only while that call is on the stack. Check copes with null, the value before the first run.
thread_local const std::string* tCurrentInput = nullptr;

// Aborts rather than returning an error, so a broken rule ends the process as a crash, which a
// fuzzing engine can record. The input goes out in hex because mutated bytes need not be
// printable; the cast to unsigned char makes byte C3 print as c3 and not as a sign-extended
// ffffffc3.
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_workspace_layout: %s\ninput:", what);
    if (tCurrentInput)
        for (const char c : *tCurrentInput) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

// Touches every part of a container tree the way the area windows will.
void Walk(const WSP::ViewContainerInfo::Ref& container, unsigned depth) {
    // Tested before the null check and before going deeper, so it also bounds this recursion. The
    // area's root counts as depth 1: in the first seed the nested split is at 2 and its leaves are
    // at 3.
    Check(depth <= BE::kMaxNestingDepth, "tree deeper than a file can nest");
    if (!container) return;
    (void)container->GetContainerRect();
    (void)container->GetMinResizableLength();
    if (auto splitter = container->GetSplitterInfo()) {
        const WSP::SplitterType type = splitter->GetSplitterType();
        // Whatever text the file held, the record must have settled on one of the two known types.
        Check(type == WSP::kSplitterType_Vertical || type == WSP::kSplitterType_Horizontal, "splitter type");
    }
    if (auto view = container->GetViewInfo()) (void)view->GetViewType();
    for (const auto& child : container->GetContainerInfoVec()) Walk(child, depth + 1);
}

// Shared by the first read and the reread. When the bytes are refused, read becomes false and the
// returned document is still a default one, so callers test read first.
WSP::LayoutDocument Read(const std::string& bytes, bool& read) {
    auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
    Check(bool(reader), "no reader");
    const BE::Status status = reader->ReadFromString(bytes);
    auto root = reader->GetRootDataReader();
    // A non-negative status must come with a root and a negative one without; either mismatch
    // aborts.
    Check((status >= 0) == bool(root), "status and document disagree");
    WSP::LayoutDocument document;
    read = bool(root);
    // The version is read only to exercise that code. Its value is dropped, so a document is read
    // whatever version it claims.
    if (root) {
        (void)WSP::ReadLayoutVersion(*root);
        WSP::ReadLayoutDocument(*root, document);
    }
    return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built from pointer and size because the bytes may contain zeros and carry no terminator.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tCurrentInput = &bytes;
    bool read = false;
    const WSP::LayoutDocument document = Read(bytes, read);
    // Refusing the input is a valid outcome; most of the checks below need a document.
    if (!read) return 0;
    const bool complete = WSP::IsLayoutComplete(document);
    for (const auto& area : document.areas)
        if (area) Walk(area->GetViewContainerInfo(), 1);
    for (const auto& floating : document.floatings)
        if (floating) (void)floating->GetContainerRect();

    // What was read writes out and reads back to a layout that is complete
    // exactly when the first one was (lengths may lose a pixel to scaling).
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    WSP::WriteLayoutDocument(*writer->GetRootDataWriter(), document);
    std::string text;
    // The writer may decline a document, which ends the run quietly. Once it has produced text,
    // that text must be readable.
    if (writer->WriteToString(text) < 0) return 0;
    bool reread = false;
    const WSP::LayoutDocument again = Read(text, reread);
    Check(reread, "a written layout does not read back");
    Check(again.areas.size() == document.areas.size(), "areas lost in a round trip");
    // Tested in one direction: a layout that was incomplete at first may come back either way.
    if (complete) Check(WSP::IsLayoutComplete(again), "a complete layout became incomplete");
    return 0;
}

namespace {

// Gives one full layout made by the real writer and one small document that holds just a version
// value. main registers the record classes before calling this.
std::vector<std::string> Seeds() {
    using WSP::ViewContainerInfo;
    WSP::LayoutDocument d;
    d.mainFrameRect = {0, 0, 1280, 800};
    d.defaultWorkspaceID = WSP::kBriskRoomID;
    d.layoutName = u"Editing";
    const auto leaf = [](const char16_t* view, bool fixed) {
        return ViewContainerInfo::CreateLeaf(WSP::ViewInfo::Create(view), {0, 0, 640, 300}, fixed, 20);
    };
    // A split inside a split, so that mutations start from a tree with real nesting; the second
    // area is a bare leaf for contrast.
    auto inner = ViewContainerInfo::CreateSplit(WSP::SplitterInfo::Create(u"Vertical", true),
                                                {leaf(u"Effects", true), leaf(u"Titles", false)}, {0, 0, 1280, 300},
                                                false, 0);
    d.areas.push_back(WSP::AreaInfo::Create(
        WSP::kMasterRoomID, ViewContainerInfo::CreateSplit(WSP::SplitterInfo::Create(u"Horizontal", false),
                                                           {leaf(u"Monitor", false), inner}, {0, 0, 1280, 720}, false, 0)));
    d.areas.push_back(WSP::AreaInfo::Create(WSP::kBriskRoomID, leaf(u"Storyrail", false)));
    auto floating = qelcore::classref::MakeRef<WSP::FloatingContainerInfo>();
    floating->InitTimeline(WSP::kMasterRoomID, WSP::kTimelineViewID, {50, 60, 400, 300});
    d.floatings.emplace_back(floating);

    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    WSP::WriteLayoutDocument(*writer->GetRootDataWriter(), d);
    std::string full;
    writer->WriteToString(full);
    return {full, "<SerializedData format=\"1\"><Value key=\"LayoutVersion\" type=\"uint32\" value=\"10\"/></SerializedData>"};
}

// Works on its own copy and applies one to four edits, each on the text the previous one left.
// Every choice comes from rng, so the same generator state gives the same result.
std::string Mutate(std::string text, std::mt19937& rng) {
    // Pieces that random bytes would rarely form: unbalanced tags, a list count that need not
    // match, integer extremes, and two malformed UTF-8 sequences (a lone lead byte and an encoded
    // surrogate).
    static const char* const kTokens[] = {
        "</Object>", "<Object key=\"ViewContainer\" class=\"{C2FDC906-AA54-4996-B816-C3A31E1DB18E}\" version=\"1\">",
        "<List key=\"ViewContainer\" count=\"3\">", "</List>", "value=\"-2147483648,0,2147483647,1\"",
        "value=\"4294967295\"", "value=\"true\"", "value=\"false\"", "value=\"horizontal\"", "\"", "<", ">", "/>",
        "{0D3D2F16-74BA-458D-BDD2-15727D95D156}", "{16303EFD-7292-4638-B531-C6C43D502F65}", "\xC3", "\xED\xA0\x80"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // May equal the size, which lets insertions append; the overwrite and erase cases
        // therefore test pos first.
        const std::size_t pos = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 5) {
            case 0: if (pos < text.size()) text[pos] = static_cast<char>(rng()); break;
            case 1: text.insert(pos, kTokens[rng() % (sizeof(kTokens) / sizeof(kTokens[0]))]); break;
            case 2: text.resize(pos); break;
            case 3: if (pos < text.size()) text.erase(pos, 1 + rng() % 16); break;
            default: {
                const std::size_t from = text.empty() ? 0 : rng() % text.size();
                // Copies up to 255 bytes from one place to another. substr stops at the end of the
                // text and returns a separate string, so inserting into the same text is sound.
                text.insert(pos, text.substr(from, rng() % 256));
            }
        }
    }
    return text;
}

}  // namespace

#ifndef CW_LIBFUZZER
// Left out when CW_LIBFUZZER is defined, since libFuzzer brings its own main.
int main() {
    WSP::RegisterLayoutRecordClasses();
    std::mt19937 rng(20261213);
    std::size_t runs = 0;
    // Two seeds, each run once as it is and then 3000 times mutated, give 6002 inputs. One
    // generator serves both, so changing the first seed's runs also changes the second's
    // mutations.
    for (const std::string& seed : Seeds()) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        ++runs;
        for (int i = 0; i < 3000; ++i) {
            const std::string input = Mutate(seed, rng);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            ++runs;
        }
    }
    std::printf("fuzz_workspace_layout: %zu inputs\n", runs);
    return 0;
}
#endif
