// Feeds arbitrary bytes to the serializer's reader and reads whatever it
// accepted in every way a caller can: every key as every kind, child
// dictionaries, objects through the class factory and lists. The plain build
// runs the seed corpus and a fixed table of mutations of it; with libFuzzer
// (tools/fuzz.sh) it explores from the same corpus.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../Common/MutationTable.h"
#include "BE/Serialization/XMLFile.h"
#include "qelcore/classref/ClassFactory.h"

namespace {

thread_local const std::string* tCurrentInput = nullptr;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_be_reader: %s\ninput:", what);
    if (tCurrentInput)
        for (const char c : *tCurrentInput) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

const qelcore::utility::Guid kProbeClassID{"{6A1E7F3C-0B2D-4E59-8C47-D93A1F02B6E8}"};

void Walk(const BE::DataReader& reader);

// A record that reads every entry it is given, the way a careless record would.
class Probe : public qelcore::classref::UnknownImpl<BE::ISerializeable> {
public:
    void SerializeIn(std::uint32_t, BE::DataReader& reader) override { Walk(reader); }
    void SerializeOut(BE::DataWriter&) const override {}
    std::uint32_t GetVersion() const override { return 1; }
    qelcore::classref::ClassID GetClassID() override { return kProbeClassID; }
    qelcore::utility::ImmutableString GetClassNameW() override { return qelcore::utility::ImmutableString("Probe"); }
};

void Walk(const BE::DataReader& reader) {
    (void)reader.GetVersion();
    for (const std::string& key : reader.GetKeys()) {
        Check(reader.HasKey(key), "listed key not found");
        (void)reader.ReadBool(key, false);
        (void)reader.ReadInt32(key, 0);
        (void)reader.ReadUInt32(key, 0);
        (void)reader.ReadInt64(key, 0);
        (void)reader.ReadUInt64(key, 0);
        (void)reader.ReadFloat(key, 0);
        (void)reader.ReadDouble(key, 0);
        (void)reader.ReadUTF8(key, "");
        (void)reader.ReadUTF16(key, u"");
        qelcore::geom::RectT<std::int32_t> rect;
        (void)reader.ReadRect(key, rect);
        if (auto child = reader.GetChild(key)) Walk(*child);
        (void)reader.ReadObject(key);
        (void)reader.ReadList(key, [](const BE::ISerializeableRef&) {});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tCurrentInput = &bytes;
    auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
    Check(bool(reader), "no reader");
    const BE::Status status = reader->ReadFromString(bytes);
    auto root = reader->GetRootDataReader();
    Check((status >= 0) == bool(root), "status and document disagree");
    if (root) Walk(*root);
    return 0;
}

namespace {

std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"<Dict key=\"a\">", "</Dict>", "<Object key=\"o\" class=\"", "\"", "'",
                                          "<", ">", "/>", "&#x41;", "&#x;", "&", "<!--", "-->", "<?xml", "]]>",
                                          "\xEF\xBB\xBF", "\xC3", "format=\"1\"", "\\u", "\\x",
                                          "\\", " escaped=\"true\"", "&#0;", "&#xD800;", "&nbsp;", "\xED\xA0\x80"};
    return FuzzTable::MutateWithTokens(std::move(text), rng, kTokens);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qelcore::classref::ClassFactory::RegisterClass(kProbeClassID, "kProbeClassID", "Probe", [] {
        return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(new Probe());
    });
    return 0;
}

#ifndef CW_LIBFUZZER
int main(int argc, char** argv) { return FuzzTable::Main(argc, argv, "fuzz_be_reader", Mutate, 5000); }
#endif
