/*
 * Supplies in-memory markers that the time bar's tests can hand to code expecting the real marker
 * interfaces. The two list classes keep references in public vectors and return copies of those
 * vectors, so a list fetched earlier does not grow when the test adds a marker. Sequence markers
 * are created through Add, while disc markers are pushed into the vector by the test itself. Reads
 * return what the test stored, and the calls that would change properties or create actions do
 * nothing or return an empty result.
 */
#pragma once
// Sequence and disc markers for the time bar's tests: a time, a name, and
// the beat flag that the property interface answers.
#include <vector>

#include "BE/IAction.h"
#include "BE/IDVDMarkers.h"
#include "BE/IMarkers.h"
#include "BE/Preferences/IProperties.h"
#include "qelcore/classref/Unknown.h"

namespace WidgetryTest {

using qelcore::utility::PlatformString;

// One object implements both interfaces, so code holding the IMarker can ask it for IProperties
// and reach the beat flag.
class FakeMarker : public qelcore::classref::UnknownImpl<BE::IMarker, BE::IProperties> {
public:
    // The parameters share the members' names: in the initialisers the name outside the brackets
    // is the member and the one inside is the parameter.
    FakeMarker(qelmediatypes::TickTime time, PlatformString name, bool beat = false)
        : time(time), name(std::move(name)), beat(beat) {}
    qelmediatypes::TickTime GetTime() const override { return time; }
    PlatformString GetName() const override { return name; }

    void Synchronize() override {}
    // For any other key the answer is false and value is left untouched, so a caller must look at
    // the result before using it.
    bool GetValue(const qelcore::utility::ImmutableString& key, BE::SerializeableValue& value) override {
        if (key.str() != "BeatDetect.IsBeatMarker") return false;
        value = BE::SerializeableValue(beat);
        return true;
    }
    // Writing is refused even though IsReadOnly answers false. A test changes the flag through the
    // public member.
    bool SetValue(const qelcore::utility::ImmutableString&, const BE::SerializeableValue&, bool) override {
        return false;
    }
    bool IsReadOnly(const qelcore::utility::ImmutableString&) override { return false; }
    void SetReadOnly(const qelcore::utility::ImmutableString&, bool) override {}
    bool GetObject(const qelcore::utility::ImmutableString&, BE::ISerializeableRef&) override { return false; }
    bool SetObject(const qelcore::utility::ImmutableString&, const BE::ISerializeableRef&, bool) override {
        return false;
    }
    bool Flush() override { return true; }
    qelcore::utility::ImmutableString GetWarningStation() override { return {}; }

    qelmediatypes::TickTime time;
    PlatformString name;
    bool beat = false;
};

class FakeMarkers : public qelcore::classref::UnknownImpl<BE::IMarkers> {
public:
    std::vector<BE::Ref<BE::IMarker>> GetMarkers() const override { return markers; }
    std::size_t GetCount() const override { return markers.size(); }
    // Markers stay in the order of the calls, without sorting by time or dropping duplicates, so a
    // test that needs sorted markers has to add them that way.
    void Add(qelmediatypes::TickTime time, PlatformString name, bool beat = false) {
        markers.push_back(qelcore::classref::MakeRef<FakeMarker>(time, std::move(name), beat));
    }
    std::vector<BE::Ref<BE::IMarker>> markers;
};

class FakeDVDMarker : public qelcore::classref::UnknownImpl<BE::IDVDMarker> {
public:
    FakeDVDMarker(qelmediatypes::TickTime time, std::int32_t type) : time(time), type(type) {}
    qelmediatypes::TickTime GetTime() const override { return time; }
    std::int32_t GetType() const override { return type; }
    PlatformString GetName() const override { return {}; }
    qelmediatypes::TickTime time;
    std::int32_t type = 0;
};

class FakeDVDMarkers : public qelcore::classref::UnknownImpl<BE::IDVDMarkers> {
public:
    std::vector<BE::Ref<BE::IDVDMarker>> GetMarkers() const override { return markers; }
    std::size_t GetCount() const override { return markers.size(); }
    // Gives an empty reference whatever the list holds, so markers can be found only through
    // GetMarkers.
    BE::Ref<BE::IDVDMarker> GetMarkerAt(qelmediatypes::TickTime) const override { return {}; }
    // The three action calls also return empty references, and the list stays as it is.
    BE::Ref<BE::IAction> CreateAddMarkerAction(qelmediatypes::TickTime, std::int32_t, const PlatformString&) override {
        return {};
    }
    BE::Ref<BE::IAction> CreateRemoveMarkerAction(const BE::Ref<BE::IDVDMarker>&) override { return {}; }
    BE::Ref<BE::IAction> CreateRemoveAllMarkersAction() override { return {}; }
    std::vector<BE::Ref<BE::IDVDMarker>> markers;
};

}  // namespace WidgetryTest
