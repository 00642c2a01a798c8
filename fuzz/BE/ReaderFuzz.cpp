// Feeds arbitrary bytes to the serializer's reader and reads whatever it
// accepted in every way a caller can: every key as every kind, child
// dictionaries, objects through the class factory and lists. Built as a plain
// program: main runs the seeds and a fixed-seed set of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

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

std::vector<std::string> Seeds() {
    const std::string probe = kProbeClassID.ToString();
    return {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<SerializedData format=\"1\" version=\"2\">\n"
        "  <Dict key=\"shortcuts\" version=\"4\">\n    <Dict key=\"context.global\">\n"
        "      <Value key=\"itemcount\" type=\"uint32\" value=\"1\" />\n      <Dict key=\"item.0\">\n"
        "        <Value key=\"commandname\" type=\"utf8\" value=\"Undo &amp; &#x41; &lt;\" />\n"
        "        <Value key=\"modifier.ctrl\" type=\"bool\" value=\"true\" />\n      </Dict>\n    </Dict>\n  </Dict>\n"
        "  <Value key=\"MainFrameRect\" type=\"utf8\" value=\"0,0,1280,720\" />\n</SerializedData>\n",
        "<SerializedData format=\"1\"><Object key=\"o\" class=\"" + probe + "\" name=\"Probe\" version=\"1\">"
        "<Object key=\"inner\" class=\"" + probe + "\"><Value key=\"f\" type=\"double\" value=\"-1e308\"/></Object>"
        "<List key=\"l\" count=\"2\"><Object key=\"i\" index=\"0\" class=\"" + probe + "\"/><Object key=\"i\" index=\"1\"/>"
        "</List></Object><!-- comment --></SerializedData>",
        "<SerializedData format='1'><Value key='a' type='int64' value='-9223372036854775808'/>"
        "<Value key='a' type='float' value='nan'/><Dict key='d'><List key='x' count='4294967296'/></Dict></SerializedData>",
        // Escaped texts: units, bytes, backslashes, and malformed escapes.
        "<SerializedData format=\"1\"><Value key=\"t\" type=\"utf16\" value=\"a\\u0000b\\uD83C\\\\c\\xFF\" "
        "escaped=\"true\"/><Value key=\"u\" type=\"utf8\" value=\"\\x\\u12\\q\\\" escaped=\"true\"/>"
        "<Value key=\"v\" type=\"utf8\" value=\"&#x1;&#10;&#65;\" escaped=\"maybe\"/></SerializedData>",
    };
}

std::string Mutate(std::string text, std::mt19937& rng) {
    static const char* const kTokens[] = {"<Dict key=\"a\">", "</Dict>", "<Object key=\"o\" class=\"", "\"", "'",
                                          "<", ">", "/>", "&#x41;", "&#x;", "&", "<!--", "-->", "<?xml", "]]>",
                                          "\xEF\xBB\xBF", "\xC3", "format=\"1\"", "\\u", "\\x",
                                          "\\", " escaped=\"true\"", "&#0;", "&#xD800;", "&nbsp;", "\xED\xA0\x80"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t pos = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 5) {
            case 0: if (pos < text.size()) text[pos] = static_cast<char>(rng()); break;
            case 1: text.insert(pos, kTokens[rng() % (sizeof(kTokens) / sizeof(kTokens[0]))]); break;
            case 2: text.resize(pos); break;
            case 3: if (pos < text.size()) text.erase(pos, 1 + rng() % 8); break;
            default: {
                const std::size_t from = text.empty() ? 0 : rng() % text.size();
                text.insert(pos, text.substr(from, rng() % 64));
            }
        }
    }
    return text;
}

}  // namespace

int main() {
    qelcore::classref::ClassFactory::RegisterClass(kProbeClassID, "kProbeClassID", "Probe", [] {
        return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(new Probe());
    });
    std::mt19937 rng(20261213);
    std::size_t runs = 0;
    for (const std::string& seed : Seeds()) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        ++runs;
        for (int i = 0; i < 5000; ++i) {
            const std::string input = Mutate(seed, rng);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            ++runs;
        }
    }
    std::printf("fuzz_be_reader: %zu inputs\n", runs);
    return 0;
}
