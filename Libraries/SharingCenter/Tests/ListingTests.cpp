// The plug-ins' lists of sub-destinations, their data and settings views.
#include <dlfcn.h>

#include "ExportFixture.h"
#include "qelcore/messaging/Messaging.h"

namespace sc_test {
namespace {

using Listing = ExportFixture;

// Each row wipes the preset tree, installs its folders and loads again, so rows don't build on
// each other. The comparison includes order, first by plug-in, then within each plug-in: in the
// last row the quick entry comes first, then the track entry ahead of the audio custom one, then
// the image custom one. The third row shows that both custom entries need no folder.
TEST_F(Listing, EachPluginListsTheEntriesWhosePresetFoldersExist) {
    struct Case {
        std::vector<const char*> folders;
        std::vector<std::string> ids;  // the host lists FastOut, SoundOut, StillOut
    };
    const std::vector<Case> cases = {
        {{"Image/Frame"}, {kAudioCustomID, kFrameID, kImageCustomID}},
        {{"Image/Frame", "Image/GIF"}, {kAudioCustomID, kFrameID, kGifID, kImageCustomID}},
        {{}, {kAudioCustomID, kImageCustomID}},
        {{"Audio/Track", "Quick/Quick"}, {kQuickID, kTrackID, kAudioCustomID, kImageCustomID}},
    };
    for (const Case& c : cases) {
        std::error_code error;
        // Without this wipe the third row, which installs nothing, would still find the second
        // row's Frame and GIF folders. The error_code overload keeps a failed removal from
        // throwing.
        fs::remove_all(root / "app" / "sharingcenter", error);
        for (const char* folder : c.folders) Install({folder});
        Load();
        EXPECT_EQ(ListedIDs(), c.ids) << "folders: " << c.folders.size();
        EXPECT_TRUE(host->GetErrors().empty());
    }
}

TEST_F(Listing, ANullListGetsNothingAndDoesNotFail) {
    Install({"Image/Frame"});
    Load();
    for (const auto& plugin : host->GetPlugins()) {
        // RTLD_NOLOAD returns a handle only if the library is already in the process, so the
        // function called below belongs to the copy the host loaded. It also takes a reference,
        // which dlclose gives back.
        void* handle = ::dlopen(plugin.path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr) << plugin.path;
        const auto list = reinterpret_cast<SCGetSubDestinationListFunc>(::dlsym(handle, "GetSubDestinationList"));
        ASSERT_NE(list, nullptr);
        // Nothing is asserted on the call itself; a crash here is how it would fail.
        list(nullptr);
        ::dlclose(handle);
    }
    // An empty plug-in list would pass the loop without a single call, so the count is checked
    // too.
    EXPECT_EQ(host->GetPlugins().size(), 3u);
}

TEST_F(Listing, DataFieldsNameTheEntryAndGifSharesTheFrameDescription) {
    Install({"Image/Frame", "Image/GIF"});
    Load();
    const auto frame = Sub(kFrameID)->GetSubDestinationData();
    const auto gif = Sub(kGifID)->GetSubDestinationData();
    EXPECT_EQ(UTF16to8(frame->GetDestinationID()), "83C4C611-69C0-4186-B4DD-969D533046E4");
    EXPECT_EQ(UTF16to8(frame->GetSubDestinationID()), kFrameID);
    EXPECT_EQ(UTF16to8(frame->GetName()), "Frame");
    EXPECT_EQ(UTF16to8(frame->GetDescription()), "Save still Images from your Project");
    EXPECT_EQ(UTF16to8(frame->GetNextButtonLabel()), "Save");
    EXPECT_TRUE(frame->GetExtraText().empty());
    EXPECT_EQ(UTF16to8(gif->GetName()), "GIF");
    EXPECT_EQ(gif->GetDescription(), frame->GetDescription());
    // The module is the one the plug-in hands out through <Stem>::GetModule().
    const auto still = std::find_if(host->GetPlugins().begin(), host->GetPlugins().end(),
                                    [](const ExportHost::LoadedPlugin& p) { return p.stem == "StillOut"; });
    ASSERT_NE(still, host->GetPlugins().end());
    ASSERT_NE(still->module, nullptr);
    EXPECT_EQ(frame->GetModule(), still->module.get());
    EXPECT_EQ(UTF16to8(Sub(kAudioCustomID)->GetSubDestinationData()->GetDestinationID()),
              "83C4C611-69C0-4186-B4DD-969D533046E4");
}

TEST_F(Listing, SubDestinationAnswersOnlyItsInterface) {
    Load();
    auto sub = Sub(kImageCustomID);
    ASSERT_TRUE(sub);
    void* out = nullptr;
    EXPECT_EQ(sub->QueryInterface(SC::kISubDestinationIID, &out), 0u);
    EXPECT_EQ(out, sub.get());
    for (const auto& iid : {SC::kISettingsViewIID, SC::kIFlowDataIID, qelcore::classref::GetIUnknownIID()}) {
        // A non-null marker, never dereferenced, proves that a refused query writes null to the
        // pointer instead of leaving it as it was.
        out = reinterpret_cast<void*>(1);
        EXPECT_EQ(sub->QueryInterface(iid, &out), 0xA00A0001u);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(Listing, CreateSettingsViewMakesTheWindowInTheParentAndAttachesTheHost) {
    Install({"Image/Frame"});
    Load();
    UseMovie("V1: A[0,2)");
    auto sub = Sub(kFrameID);
    SC::InterfaceRef<SC::ISettingsView> created;
    sub->CreateSettingsView(created, &parent, host->GetStation(), UTF8to16(kFrameID));
    ASSERT_TRUE(created);
    void* out = nullptr;
    EXPECT_EQ(created->QueryInterface(SC::kISettingsViewIID, &out), 0u);
    EXPECT_EQ(out, created.get());
    EXPECT_EQ(created->QueryInterface(SC::kISubDestinationIID, &out), 0xA00A0001u);
    EXPECT_EQ(UTF16to8(created->GetSubDestinationID()), kFrameID);
    Tuvex::OSWindow* window = nullptr;
    created->GetWindow(window);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindow());
    EXPECT_EQ(window->GetName(), "Settings View");
    EXPECT_EQ(window->GetBounds(), Tuvex::Rect(0, 0, 800, 600));
    // The parent serves as both commander and window; the cast picks its Commander base so that
    // like pointers are compared.
    EXPECT_EQ(window->GetSuperCommander(), static_cast<Tuvex::Commander*>(&parent));
    EXPECT_EQ(window->GetParentWindow(), &parent);
    // Attached: preview requests reach the host's station.
    created->RequestPreviewUpdate();
    // The queue has to drain before the count is read, or a request still waiting in it would be
    // missed.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(host->GetStationCounts().updatePreview, 1);
    // The view takes its key: it builds its flow data with the Frame folder's first preset.
    auto flowData = created->BuildFlowData();
    ASSERT_TRUE(flowData);
    created->SetBounds({10, 20}, {300, 200});
    // The second pair lands in the Rect unchanged, as 300 and 200, not added to the origin.
    EXPECT_EQ(window->GetBounds(), Tuvex::Rect(10, 20, 300, 200));
}

}  // namespace
}  // namespace sc_test
