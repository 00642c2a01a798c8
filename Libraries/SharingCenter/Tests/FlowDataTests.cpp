// The flow data: its keys, its reload of the preset and its weak references.
#include "BE/Serialization/XMLFile.h"
#include "ExportFixture.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/classref/WeakReference.h"

namespace sc_test {
namespace {

// Every test starts with the Frame panel open on a movie of one two-second clip, which gives
// BuildFlowData a preset to carry. Read and Written then take the flow data through real XML text
// in each direction, so the tests see what a stored document would hold.
class FlowData : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        Install({"Image/Frame"});
        Load();
        UseMovie("V1: A[0,2)");
        view = host->ShowSettings(Sub(kFrameID), &parent);
        ASSERT_TRUE(view);
    }

    // Serializes to text, parses that text and returns its keys and values. The map's operator[]
    // gives an empty string for a key that was not written, and "?" would show a listed key that
    // could not be read as text.
    static std::map<std::string, std::string> Written(const SC::InterfaceRef<SC::IFlowData>& flowData) {
        auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
        flowData->SerializeOut(*writer->GetRootDataWriter());
        std::string text;
        EXPECT_GE(writer->WriteToString(text), 0);
        auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
        EXPECT_GE(reader->ReadFromString(text), 0);
        std::map<std::string, std::string> values;
        for (const auto& key : reader->GetRootDataReader()->GetKeys())
            values[key] = reader->GetRootDataReader()->ReadUTF8(key, "?");
        return values;
    }

    // Reads a document of the given keys into the flow data.
    static void Read(const SC::InterfaceRef<SC::IFlowData>& flowData, const std::map<std::string, std::string>& values) {
        auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
        for (const auto& [key, value] : values) writer->GetRootDataWriter()->WriteUTF8(key, value);
        std::string text;
        // The ASSERT macros return from the enclosing function, so this helper has to be void; a
        // failure here leaves Read but not the calling test.
        ASSERT_GE(writer->WriteToString(text), 0);
        auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
        ASSERT_GE(reader->ReadFromString(text), 0);
        flowData->SerializeIn(1, *reader->GetRootDataReader());
    }
};

TEST_F(FlowData, SerializeOutWritesThePresetPathAsUTF8) {
    auto flowData = view->BuildFlowData();
    // A path that names no preset: the stored text is what goes out.
    Read(flowData, {{"SC.PC.PresetPath", "/p/Pr\xC3\xA9s.epr"}, {"SC.PC.DestFolderPath", "/o"}});
    auto values = Written(flowData);
    // The two bytes C3 A9 are one accented letter in UTF-8, so this also shows that the path
    // survives its conversions on the way in and out.
    EXPECT_EQ(values["SC.PC.PresetPath"], "/p/Pr\xC3\xA9s.epr");
    EXPECT_EQ(values["SC.PC.DestFolderPath"], "/o");
    EXPECT_EQ(values["SC.PC.DestFileName"], "");
    EXPECT_EQ(flowData->GetClassNameW().str(), "ImageFlowData");
    EXPECT_EQ(flowData->GetClassID(), SC::kFlowDataClassID);
    EXPECT_EQ(flowData->GetVersion(), 1u);

    // A held preset writes its own path.
    const std::string preset = WriteFile(root / "Pr\xC3\xA9s" / "Still.xml",
                                         "<Preset version=\"1\"><Name>S</Name><Format>PNG</Format>"
                                         "<Width>64</Width><Height>36</Height></Preset>");
    PresetPinningView pinned(view, UTF8to16(preset));
    EXPECT_EQ(Written(pinned.BuildFlowData())["SC.PC.PresetPath"], preset);
}

TEST_F(FlowData, AReaderWithOnlyTheFileNameKeepsTheOtherTextsAndReloadsThePreset) {
    auto flowData = view->BuildFlowData();
    ExportHost::Host::StoreDestination(flowData, u"/folder", u"first.png");
    const std::string presetPath = Written(flowData)["SC.PC.PresetPath"];
    ASSERT_FALSE(presetPath.empty());
    auto loader = Recipebox::GetPresetLoader();
    // Counted after the flow data was built and written once, so the difference below belongs to
    // the Read alone.
    const int loads = loader->GetCallCount("LoadPreset");
    // The document names no preset, yet one more load is expected: the preset is loaded again from
    // the path already stored.
    Read(flowData, {{"SC.PC.DestFileName", "second.png"}});
    EXPECT_EQ(loader->GetCallCount("LoadPreset"), loads + 1);
    auto values = Written(flowData);
    EXPECT_EQ(values["SC.PC.PresetPath"], presetPath);
    EXPECT_EQ(values["SC.PC.DestFolderPath"], "/folder");
    EXPECT_EQ(values["SC.PC.DestFileName"], "second.png");
}

TEST_F(FlowData, OddValuesAreKeptAsTextAndNoKeysChangeNothing) {
    auto flowData = view->BuildFlowData();
    const std::string longPath = "/" + std::string(5000, 'x');
    // The path has 5001 characters, and the bytes FF and FE never occur in valid UTF-8. The
    // folder's exact text is not pinned down here.
    Read(flowData, {{"SC.PC.PresetPath", longPath}, {"SC.PC.DestFolderPath", "/a\xFF\xFE"}, {"SC.PC.DestFileName", "n"}});
    auto values = Written(flowData);
    EXPECT_EQ(values["SC.PC.PresetPath"], longPath);
    EXPECT_EQ(values["SC.PC.DestFileName"], "n");
    Read(flowData, {});
    // Comparing the whole map covers the folder text too, whatever form it was stored in.
    EXPECT_EQ(Written(flowData), values);
}

TEST_F(FlowData, WithoutALoaderReadingStopsAfterThePresetPath) {
    auto flowData = view->BuildFlowData();
    Recipebox::Testing::SetPresetManagerAvailable(false);
    // Reading needs the loader as soon as it has the preset path, so the exception leaves
    // SerializeIn before the folder key is reached.
    EXPECT_THROW(Read(flowData, {{"SC.PC.PresetPath", "/p.xml"}, {"SC.PC.DestFolderPath", "/unread"}}),
                 qelcore::classref::NullInterfaceException);
    // Switched on again before the flow data is written out and before other tests need the
    // loader.
    Recipebox::Testing::SetPresetManagerAvailable(true);
    auto values = Written(flowData);
    EXPECT_EQ(values["SC.PC.DestFolderPath"], "");
}

TEST_F(FlowData, AnswersItsThreeIdsAndWeakReferencesSeeItGo) {
    auto flowData = view->BuildFlowData();
    ASSERT_TRUE(flowData);
    void* handOff = nullptr;
    void* data = nullptr;
    void* weak = nullptr;
    EXPECT_EQ(flowData->QueryInterface(SC::kFlowDataHandOffIID, &handOff), 0u);
    EXPECT_EQ(flowData->QueryInterface(SC::kIFlowDataIID, &data), 0u);
    EXPECT_EQ(handOff, flowData.get());
    EXPECT_EQ(data, flowData.get());
    ASSERT_EQ(flowData->QueryInterface(qelcore::classref::kIWeakReferenceCapableIID, &weak), 0u);
    for (const auto& iid : {SC::kISubDestinationIID, SC::kISettingsViewIID, qelcore::classref::GetIUnknownIID()}) {
        // Starts out non-null so that the check below can tell a pointer that was nulled by the
        // refusal from one that was never touched. IUnknown is among the refused ids.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(flowData->QueryInterface(iid, &out), 0xA00A0001u);
        EXPECT_EQ(out, nullptr);
    }
    // The cast from void* is valid because the query for this very interface filled the pointer.
    auto broker = static_cast<qelcore::classref::IWeakReferenceCapable*>(weak)->GetReferenceBroker();
    qelcore::classref::WeakInterfaceRef<SC::IFlowData> weakRef(broker);
    EXPECT_TRUE(weakRef.Lock());
    // The raw pointers from the queries above hold no reference, so releasing this one destroys
    // the object. The broker is held separately and outlives it.
    flowData.Reset();
    EXPECT_FALSE(weakRef.Lock());
    EXPECT_EQ(broker->GetObject(), nullptr);
    // A dead count is never raised again.
    EXPECT_LE(broker->AddRef(), 0);
    EXPECT_EQ(broker->GetCount(), qelcore::classref::ReferenceBroker::kDeadCount);
}

}  // namespace
}  // namespace sc_test
