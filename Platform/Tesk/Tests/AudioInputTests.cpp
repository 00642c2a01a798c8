// The audio-input component lists what a test sets, else the window
// system's capture devices, and only through both of its interfaces; a
// reset puts it back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tesk/AudioInput.h"
#include "Tesk/Testing/StandIns.h"
#include "Tuvex/WindowBackend.h"
#include "qelcore/classref/ClassFactory.h"

namespace {

using qelcore::utility::PlatformString;

// The names through class id, service and list; nothing when any step fails.
std::optional<std::vector<PlatformString>> AudioInputNames() {
    // Declared outside the try block because the queries below still need it.
    qelcore::classref::InterfaceRef<> component;
    try {
        component = qelcore::classref::CreateClassInstanceRef(Tesk::GetAudioInputSourcesClassID());
    } catch (const qelcore::classref::InterfaceNotFoundException&) {
        // No value means that a step failed; an empty list means that the component works but has
        // nothing to list. The tests rely on telling these apart.
        return std::nullopt;
    }
    // The list is asked of the service, not of the component, so the result depends on both
    // interfaces.
    const auto service = qelcore::classref::QueryInterfaceRef<Tesk::IAudioInputService>(component.get());
    const auto sources = qelcore::classref::QueryInterfaceRef<Tesk::IAudioInputSources>(service.get());
    if (!sources) return std::nullopt;
    // The vector starts with a stray name to show that GetSourceNames replaces the content; if it
    // only appended, "left over" would turn up in the comparisons.
    std::vector<PlatformString> names{u"left over"};
    sources->GetSourceNames(names);
    return names;
}

TEST(AudioInputStandIn, ListsTheNamesATestSetsThroughBothInterfaces) {
    Tesk::Testing::StandInScope scope;
    EXPECT_EQ(AudioInputNames(), std::vector<PlatformString>{});
    Tesk::Testing::SetAudioInputSourceNames({u"USB Microphone", u"Line In"});
    EXPECT_EQ(AudioInputNames(), (std::vector<PlatformString>{u"USB Microphone", u"Line In"}));
    struct Broken {
        bool registered;
        bool service;
        bool sources;
    };
    // Each row switches off exactly one of the three steps, so a failure points to that step; the
    // flags are printed in the same order.
    for (const Broken broken : {Broken{false, true, true}, Broken{true, false, true}, Broken{true, true, false}}) {
        Tesk::Testing::SetAudioInputRegistered(broken.registered);
        Tesk::Testing::SetAudioInputInterfaces(broken.service, broken.sources);
        EXPECT_EQ(AudioInputNames(), std::nullopt) << broken.registered << broken.service << broken.sources;
        // Resetting inside the loop gives the next row a working component. The check that follows
        // also shows that the names set before the loop are gone.
        Tesk::Testing::ResetStandIns();
        EXPECT_EQ(AudioInputNames(), std::vector<PlatformString>{});
    }
}

// A window system with one microphone.
class OneMicrophone final : public Tuvex::WindowBackend {
public:
    void WindowCreated(Tuvex::OSWindow&) override {}
    void WindowDestroyed(Tuvex::OSWindow&) override {}
    void WindowPainted(Tuvex::OSWindow&, const Tuvex::PixelBuffer&, const Tuvex::Rect&) override {}
    // The one answer the test needs; the window callbacks above have nothing to do.
    std::vector<std::string> ListSoundInputs() override { return {"Built-in Microphone"}; }
};

TEST(AudioInputStandIn, WithoutATestsNamesListsTheWindowSystemsCaptureDevices) {
    Tesk::Testing::StandInScope scope;
    Tuvex::SetWindowBackend(std::make_unique<OneMicrophone>());
    // The backend gives narrow strings and the component lists UTF-16 ones, so this covers the
    // conversion too.
    EXPECT_EQ(AudioInputNames(), std::vector<PlatformString>{u"Built-in Microphone"});
    // With the backend still in place, the names set here must replace its device, not join it.
    Tesk::Testing::SetAudioInputSourceNames({u"Line In"});
    EXPECT_EQ(AudioInputNames(), std::vector<PlatformString>{u"Line In"});
    // Takes the backend away again so that later tests do not list this microphone.
    Tuvex::SetWindowBackend(nullptr);
}

}  // namespace
