/*
 * Gives the serializer a class it can create by id, fill and compare. Register has to run before a
 * record is read back, because the reader creates objects through the class factory. SerializeOut
 * stores the fields, SerializeIn fills a fresh record from them, and Equals compares the two
 * trees. The key texts in both serialize methods must match, since a key that is not found raises
 * no error.
 */
#pragma once
// A serialisable record registered by the tests: it carries one field of
// every value kind, a rectangle, a nested object and a list of objects, and
// reads its keys in another order than it writes them.
#include <cstdint>
#include <string>
#include <vector>

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "qelcore/classref/ClassFactory.h"

namespace BE::testing {

inline const qelcore::utility::Guid kTestRecordClassID{"{2B0C8C4E-8D0A-4C53-9E59-3F1C3D2A7B61}"};

class TestRecord : public qelcore::classref::UnknownImpl<ISerializeable> {
public:
    bool flag = false;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string utf8;
    qelcore::utility::PlatformString utf16;
    qelcore::geom::RectT<std::int32_t> rect;
    qelcore::classref::InterfaceRef<TestRecord> child;
    std::vector<qelcore::classref::InterfaceRef<TestRecord>> items;
    // Set by SerializeIn alone; it is neither written nor compared, so a record that was never
    // read keeps 0 and can still equal its copy.
    std::uint32_t versionRead = 0;

    static void Register() {
        if (qelcore::classref::ClassFactory::IsRegistered(kTestRecordClassID)) return;
        qelcore::classref::ClassFactory::RegisterClass(kTestRecordClassID, "kTestRecordClassID", "TestRecord", [] {
            return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(new TestRecord());
        });
    }

    void SerializeOut(DataWriter& w) const override {
        w.WriteBool("flag", flag);
        w.WriteInt32("i32", i32);
        w.WriteUInt32("u32", u32);
        w.WriteInt64("i64", i64);
        w.WriteUInt64("u64", u64);
        w.WriteFloat("f", f);
        w.WriteDouble("d", d);
        w.WriteUTF8("utf8", utf8);
        w.WriteUTF16("utf16", utf16);
        w.WriteRect("rect", rect);
        if (child) w.WriteObject("child", ISerializeableRef(child));
        if (!items.empty()) {
            w.WriteList("items", [this](DataWriter& list) {
                // Items share one key and are told apart by the index, counted from 0. Empty
                // references are written too, so later items keep their positions.
                for (std::uint32_t i = 0; i < items.size(); ++i) list.WriteObject("item", ISerializeableRef(items[i]), i);
            });
        }
    }

    void SerializeIn(std::uint32_t version, DataReader& r) override {
        versionRead = version;
        // Deliberately not the order of SerializeOut.
        items.clear();
        // An element that could not be created arrives empty and still takes its place. The list
        // is cleared first because the inserter only appends, and an empty list has no key at all.
        r.ReadList("items", [this](const ISerializeableRef& e) { items.emplace_back(e); });
        child = qelcore::classref::InterfaceRef<TestRecord>(r.ReadObject("child"));
        r.ReadRect("rect", rect);
        // Passing the current value as the default leaves the field as it was when the key is
        // missing or does not convert.
        utf16 = r.ReadUTF16("utf16", utf16);
        utf8 = r.ReadUTF8("utf8", utf8);
        d = r.ReadDouble("d", d);
        f = r.ReadFloat("f", f);
        u64 = r.ReadUInt64("u64", u64);
        i64 = r.ReadInt64("i64", i64);
        u32 = r.ReadUInt32("u32", u32);
        i32 = r.ReadInt32("i32", i32);
        flag = r.ReadBool("flag", flag);
    }

    // Differs from the initial 0 of versionRead, so a test can tell that the stored version
    // arrived.
    std::uint32_t GetVersion() const override { return 3; }
    qelcore::classref::ClassID GetClassID() override { return kTestRecordClassID; }
    qelcore::utility::ImmutableString GetClassNameW() override { return qelcore::utility::ImmutableString("TestRecord"); }

    // Floating-point fields are compared exactly, so a record holding NaN does not equal even
    // itself.
    bool Equals(const TestRecord& o) const {
        if (flag != o.flag || i32 != o.i32 || u32 != o.u32 || i64 != o.i64 || u64 != o.u64 || f != o.f || d != o.d ||
            utf8 != o.utf8 || utf16 != o.utf16 || !(rect == o.rect) || items.size() != o.items.size())
            return false;
        // Once both sides are known to be set or both empty, testing child alone is enough before
        // dereferencing o.child.
        if (bool(child) != bool(o.child) || (child && !child->Equals(*o.child))) return false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (bool(items[i]) != bool(o.items[i]) || (items[i] && !items[i]->Equals(*o.items[i]))) return false;
        }
        return true;
    }
};

}  // namespace BE::testing
