/*
 * Tests the class factory, the interface references it hands out, and the singleton holder. A
 * small class with two interfaces is registered, created by its ID and queried, while a global
 * count of live objects shows when it is destroyed. The other tests cover an unregistered ID,
 * empty and moved references, and a singleton that outlives its own deletion while callers hold
 * it.
 */
#include <gtest/gtest.h>

#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/Singleton.h"

using namespace qelcore::classref;
using qelcore::utility::Guid;

namespace {

class IShape : public Unknown {
public:
    static const InterfaceID& GetIID() {
        static const Guid id("{11111111-2222-3333-4444-555555555555}");
        return id;
    }
    virtual int Sides() const = 0;
};

class IColored : public Unknown {
public:
    static const InterfaceID& GetIID() {
        static const Guid id("{AAAAAAAA-2222-3333-4444-555555555555}");
        return id;
    }
    virtual int Color() const = 0;
};

// Goes up and down with construction and destruction, so a leaked reference shows as a count above
// 0.
int gLiveSquares = 0;

class Square : public UnknownImpl<IShape, IColored> {
public:
    Square() { ++gLiveSquares; }
    ~Square() override { --gLiveSquares; }
    int Sides() const override { return 4; }
    int Color() const override { return 7; }
};

const Guid kSquareClassID("{0F0F0F0F-0000-0000-0000-000000000001}");

}  // namespace

TEST(ClassFactoryTest, RegisterCreateAndQuery) {
    ASSERT_TRUE(ClassFactory::RegisterClassW(kSquareClassID, "kSquareClassID", "Square",
                                             [] { return InterfaceRef<Unknown>(MakeRef<Square>()); }));
    // An ID already taken is refused. This second creator returns an empty reference, so the shape
    // obtained below shows that the first one stayed in place.
    EXPECT_FALSE(ClassFactory::RegisterClassW(kSquareClassID, "again", "Square", [] { return InterfaceRef<Unknown>(); }));
    EXPECT_EQ("Square", ClassFactory::GetClassName(kSquareClassID));
    {
        InterfaceRef<IShape> shape = CreateClassInstanceRef<IShape>(kSquareClassID);
        ASSERT_TRUE(shape);
        EXPECT_EQ(4, shape->Sides());
        // Moves from one interface to the other on the same object; the live count of 1 below
        // confirms that no second square was made.
        InterfaceRef<IColored> colored(shape);
        ASSERT_TRUE(colored);
        EXPECT_EQ(7, colored->Color());
        EXPECT_TRUE(colored.IsSameObject(shape));
        EXPECT_EQ(1, gLiveSquares);
    }
    EXPECT_EQ(0, gLiveSquares);
    // Frees the ID, otherwise running this test again in the same process would fail at the first
    // registration.
    EXPECT_TRUE(ClassFactory::UnregisterClass(kSquareClassID));
}

TEST(ClassFactoryTest, MissingClassThrowsWithPlatformText) {
    const Guid unknown("{DEADBEEF-0000-0000-0000-000000000000}");
    try {
        CreateClassInstanceRef(unknown);
        FAIL() << "no exception";
    } catch (const InterfaceNotFoundException& e) {
        EXPECT_STREQ("The requested interface has not been registered.", e.what());
    }
}

TEST(InterfaceRefTest, QueryInterfaceConventionAndNullDereference) {
    InterfaceRef<Square> square = MakeRef<Square>();
    // Starts out non-null, so the check below proves that a failed query writes null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(kResult_NoInterface, square->QueryInterface(Guid("{99999999-2222-3333-4444-555555555555}"), &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(kResult_OK, square->QueryInterface(GetIUnknownIID(), &out));
    EXPECT_EQ(square->GetUnknown(), out);
    EXPECT_EQ(1u, square->GetRefCount());  // QueryInterface adds no reference

    InterfaceRef<IShape> moved(std::move(square));
    EXPECT_FALSE(square);
    // Still 1, because the move took over the reference instead of adding one.
    EXPECT_EQ(1u, static_cast<Square*>(moved.get())->GetRefCount());

    InterfaceRef<IShape> empty;
    EXPECT_THROW(empty->Sides(), NullInterfaceException);
    // Converting an empty reference gives another empty one; only using it throws.
    InterfaceRef<IColored> fromEmpty(empty);
    EXPECT_FALSE(fromEmpty);
}

namespace {
class Counter : public UnknownImpl<Unknown> {
public:
    Counter() { ++built; }
    ~Counter() override { ++destroyed; }
    // These totals are not reset, so the numbers expected below assume that no Counter was built
    // before.
    static inline int built = 0;
    static inline int destroyed = 0;
};
}  // namespace

TEST(SingletonTest, BuiltOnFirstUseAndDestroyedWithLastReference) {
    using S = qelcore::utility::Singleton<Counter>;
    {
        auto a = S::Instance();
        auto b = S::Instance();
        EXPECT_EQ(a.get(), b.get());
        EXPECT_EQ(1, Counter::built);
        // Drops the holder's own reference. The object lives until a and b go at the end of the
        // block, and the next Instance builds a second one.
        S::DeleteInstance();
        EXPECT_EQ(0, Counter::destroyed);  // callers still hold it
        EXPECT_FALSE(S::Peek());
    }
    EXPECT_EQ(1, Counter::destroyed);
    auto c = S::Instance();
    EXPECT_EQ(2, Counter::built);
    S::DeleteInstance();
}
