// The five layout records and the layout document: what a file holds at each
// display scale, what reads back, and which layouts count as complete.
#include <gtest/gtest.h>

#include <cmath>

#include "LayoutTestSupport.h"
#include "Workspace/IWSPView.h"

namespace WSP::testing {
namespace {

// Plain substring search over the written text. Expected parts therefore carry the surrounding
// quotes, so that a value such as 5 cannot match the start of 50.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// SetUp runs before each test, so the registration is repeated within one process. It has to come
// before ReadDocumentText, which makes the record objects from the class IDs in the text.
class LayoutRecords : public ::testing::Test {
protected:
    void SetUp() override { RegisterLayoutRecordClasses(); }
};

// Writes one fixed leaf, one flexible leaf and one floating container, checks the stored text,
// then reads it back. The origin is never scaled. Width and height are divided by the view scale
// on writing, cut to whole numbers, and multiplied again on reading, so a round trip can lose a
// pixel.
TEST_F(LayoutRecords, LengthsAreStoredUnscaledAndReadBackScaled) {
    struct Row {
        float scale;
        int storedWidth, storedHeight, readWidth, readHeight;
        unsigned storedMin, readMin;
        const char* floatingText;
        int floatingReadWidth;
    };
    // At 1.5 the fixed leaf's height of 200 is stored as 133 (133.33 cut) and reads back as 199
    // (199.5 cut). Its minimum of 10 is stored as 6 and reads as 9. The floating width of 400
    // becomes 266, giving the right edge 50 + 266 = 316, and reads as 399. Its height of 300
    // divides evenly at all four scales, so it has no column.
    const Row rows[] = {
        {1.0f, 300, 200, 300, 200, 10, 10, "50,60,450,360", 400},
        {1.25f, 240, 160, 300, 200, 8, 10, "50,60,370,300", 400},
        {1.5f, 200, 133, 300, 199, 6, 9, "50,60,316,260", 399},
        {2.0f, 150, 100, 300, 200, 5, 10, "50,60,250,210", 400},
    };
    const Row* row = nullptr;
    // One run checks one row, the one for the scale in force. Exact float comparison works because
    // 1, 1.25, 1.5 and 2 have exact binary forms; at another scale the assertion below stops the
    // test.
    for (const Row& r : rows)
        if (r.scale == Tuvex::GetViewScaleFactor()) row = &r;
    ASSERT_NE(row, nullptr);

    LayoutDocument d;
    // The two leaves differ in the fixed flag, which decides whether lengths are scaled at all.
    auto fixed = Leaf(kMonitorViewID, {10, 20, 300, 200}, true, 10);
    auto flexible = Leaf(kTimelineViewID, {5, 6, 300, 200}, false, 0);
    d.areas.push_back(AreaInfo::Create(
        kMasterRoomID, ViewContainerInfo::CreateSplit(SplitterInfo::Create(u"Vertical", false), {fixed, flexible},
                                                      {0, 0, 600, 200}, false, 0)));
    auto floating = qelcore::classref::MakeRef<FloatingContainerInfo>();
    floating->InitTimeline(kMasterRoomID, kTimelineViewID, {50, 60, 400, 300});
    d.floatings.emplace_back(floating);

    const std::string text = DocumentText(d);
    // Rectangles are stored as left, top, right, bottom, not as width and height. At 1.25 the leaf
    // is written as 10,20,250,180, from 10 + 240 and 20 + 160.
    EXPECT_TRUE(Contains(text, "value=\"10,20," + std::to_string(10 + row->storedWidth) + "," +
                                   std::to_string(20 + row->storedHeight) + "\""))
        << text;
    EXPECT_TRUE(Contains(text, "value=\"5,6,305,206\""));  // not fixed: as held
    EXPECT_TRUE(Contains(text, "key=\"MinResizableLength\" type=\"uint32\" value=\"" + std::to_string(row->storedMin) + "\""));
    EXPECT_TRUE(Contains(text, std::string("value=\"") + row->floatingText + "\""));

    const LayoutDocument back = ReadDocumentText(text);
    // The sizes are asserted, not just expected, because the lines that follow index into these
    // lists.
    ASSERT_EQ(back.areas.size(), 1u);
    ASSERT_TRUE(back.areas[0]);
    const auto children = back.areas[0]->GetViewContainerInfo()->GetContainerInfoVec();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->GetContainerRect(), (Rect{10, 20, row->readWidth, row->readHeight}));
    EXPECT_EQ(children[0]->GetMinResizableLength(), row->readMin);
    EXPECT_EQ(children[0]->GetViewInfo()->GetViewType(), u"Monitor");
    EXPECT_EQ(children[1]->GetContainerRect(), (Rect{5, 6, 300, 200}));
    ASSERT_EQ(back.floatings.size(), 1u);
    EXPECT_EQ(back.floatings[0]->GetContainerRect(), (Rect{50, 60, row->floatingReadWidth, 300}));
    // The container was set up with kMasterRoomID, and the text read back for that room is Expert.
    EXPECT_EQ(back.floatings[0]->GetWorkspaceID(), u"Expert");
    EXPECT_TRUE(IsLayoutComplete(back));
}

// Uses a lower-case splitter type, which is not a known spelling, together with a split that has
// no children and a document that has no floating containers.
TEST_F(LayoutRecords, SplittersEmptySplitsAndMissingPanelsAreWrittenAsTheyAre) {
    LayoutDocument d;
    d.defaultWorkspaceID = u"Quick";
    d.areas.push_back(AreaInfo::Create(
        kBriskRoomID, ViewContainerInfo::CreateSplit(SplitterInfo::Create(u"horizontal", true), {}, {}, false, 0)));
    const std::string text = DocumentText(d);
    EXPECT_TRUE(Contains(text, "<Value key=\"HasSplitter\" type=\"bool\" value=\"true\""));
    EXPECT_TRUE(Contains(text, "<Object key=\"Splitter\""));
    EXPECT_TRUE(Contains(text, "<Value key=\"SplitterType\" type=\"utf8\" value=\"horizontal\""));
    // Empty lists leave no key in the text at all, so the reader must treat a missing key as an
    // empty list.
    EXPECT_FALSE(Contains(text, "<List key=\"ViewContainer\""));
    EXPECT_FALSE(Contains(text, "FloatingContainer"));
    EXPECT_FALSE(Contains(text, "SplitterRect"));
    EXPECT_TRUE(Contains(text, "<Value key=\"LayoutVersion\" type=\"uint32\" value=\"10\""));

    const LayoutDocument back = ReadDocumentText(text);
    ASSERT_EQ(back.areas.size(), 1u);
    auto splitter = back.areas[0]->GetViewContainerInfo()->GetSplitterInfo();
    ASSERT_TRUE(splitter);
    // Vertical is what a splitter holds before a type is recognised.
    EXPECT_EQ(splitter->GetSplitterType(), kSplitterType_Vertical);  // unknown text: type unchanged
    EXPECT_EQ(splitter->GetSplitterTypeText(), u"horizontal");
    EXPECT_TRUE(splitter->GetIsSplitterFixed());
    EXPECT_TRUE(back.floatings.empty());
    // The second write repeats the original text, which shows that it comes from the stored string
    // and not from the type, which is Vertical here.
    EXPECT_TRUE(Contains(DocumentText(back), "value=\"horizontal\""));
    // The same word with a capital H is recognised, so matching is case-sensitive.
    EXPECT_EQ(SplitterInfo::Create(u"Horizontal", false)->GetSplitterType(), kSplitterType_Horizontal);
}

TEST_F(LayoutRecords, EachRecordAnswersItsOwnInterfaceAndTheSerializerOnly) {
    struct Row {
        InterfaceRef<BE::ISerializeable> record;
        const qelcore::classref::InterfaceID& iid;
        const char* className;
    };
    const Row rows[] = {
        {InterfaceRef<BE::ISerializeable>(qelcore::classref::MakeRef<AreaInfo>()), AreaInfo::GetIID(), "AreaInfo"},
        {InterfaceRef<BE::ISerializeable>(qelcore::classref::MakeRef<ViewContainerInfo>()), ViewContainerInfo::GetIID(),
         "ViewContainerInfo"},
        {InterfaceRef<BE::ISerializeable>(qelcore::classref::MakeRef<SplitterInfo>()), SplitterInfo::GetIID(),
         "SplitterInfo"},
        {InterfaceRef<BE::ISerializeable>(qelcore::classref::MakeRef<ViewInfo>()), ViewInfo::GetIID(), "ViewInfo"},
        {InterfaceRef<BE::ISerializeable>(qelcore::classref::MakeRef<FloatingContainerInfo>()),
         kFloatingContainerInfoClassID, "FloatingContainerInfo"},
    };
    for (const Row& r : rows) {
        // Shared by the three queries on purpose: the two successful ones leave it set, so the
        // null check after the refused one proves that a failed query clears the pointer.
        void* out = nullptr;
        EXPECT_EQ(r.record->QueryInterface(r.iid, &out), qelcore::classref::kResult_OK) << r.className;
        EXPECT_EQ(r.record->QueryInterface(BE::ISerializeable::GetIID(), &out), qelcore::classref::kResult_OK);
        EXPECT_EQ(r.record->QueryInterface(IWSPView::GetIID(), &out), qelcore::classref::kResult_NoInterface);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(r.record->GetClassNameW().str(), r.className);
        EXPECT_EQ(r.record->GetVersion(), 1u);
    }
    // A new container is an empty leaf.
    auto fresh = qelcore::classref::MakeRef<ViewContainerInfo>();
    EXPECT_FALSE(fresh->HasSplitter());
    EXPECT_EQ(fresh->GetContainerRect(), Rect());
    EXPECT_EQ(fresh->GetMinResizableLength(), 0u);
}

TEST_F(LayoutRecords, CompletenessOfLayouts) {
    // Adds one area to a layout that is complete by itself, as the first row below confirms, so
    // the added root alone decides the result.
    const auto withArea = [](const ViewContainerInfo::Ref& root) {
        LayoutDocument d = SmallLayout(u"Quick");
        d.areas.push_back(AreaInfo::Create(kMasterRoomID, root));
        return d;
    };
    const auto splitter = SplitterInfo::Create(u"Vertical", false);
    struct Row {
        const char* name;
        LayoutDocument document;
        bool complete;
    };
    // emplace_back without arguments adds a null reference, the same kind of entry that a failed
    // read leaves behind.
    LayoutDocument emptyArea = SmallLayout(u"Quick");
    emptyArea.areas.emplace_back();
    LayoutDocument emptyFloating = SmallLayout(u"Quick");
    emptyFloating.floatings.emplace_back();
    // The limit is 32768 for edges and for the minimum length, and it is inclusive: 32000 + 768
    // passes, 32000 + 769 does not. A split may have no children, but it needs a splitter, and a
    // null child makes it incomplete.
    const Row rows[] = {
        {"sound", SmallLayout(u"Quick"), true},
        {"split without children", withArea(ViewContainerInfo::CreateSplit(splitter, {}, {}, false, 0)), true},
        {"right edge at the limit", withArea(Leaf(kMonitorViewID, {32000, 0, 768, 10}, false, 32768)), true},
        {"leaf without view", withArea(ViewContainerInfo::CreateLeaf({}, {}, false, 0)), false},
        {"split without splitter", withArea(ViewContainerInfo::CreateSplit({}, {Leaf(kMonitorViewID)}, {}, false, 0)),
         false},
        {"incomplete child", withArea(ViewContainerInfo::CreateSplit(splitter, {Leaf(kMonitorViewID), {}}, {}, false, 0)),
         false},
        {"area without root", withArea({}), false},
        {"empty area entry", emptyArea, false},
        {"empty floating entry", emptyFloating, false},
        {"negative width", withArea(Leaf(kMonitorViewID, {0, 0, -1, 10})), false},
        {"far coordinate", withArea(Leaf(kMonitorViewID, {-32769, 0, 10, 10})), false},
        {"far edge", withArea(Leaf(kMonitorViewID, {32000, 0, 769, 10})), false},
        {"huge minimum", withArea(Leaf(kMonitorViewID, {}, false, 32769)), false},
    };
    for (const Row& r : rows) EXPECT_EQ(IsLayoutComplete(r.document), r.complete) << r.name;
}

TEST_F(LayoutRecords, HostileValuesReadSafely) {
    // A sound file edited by hand: wrong kinds, absurd numbers, an area of
    // another class. Nothing may overflow (the sanitizers watch) and the
    // result must be incomplete rather than wrong.
    LayoutDocument d = SmallLayout(u"Quick");
    std::string text = DocumentText(d);
    // Changes the first match only. ASSERT_NE returns from the lambda, not from the test, so a
    // missing pattern marks the test as failed while the remaining steps still run.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // With the fixed flag on, reading multiplies the lengths by the scale, so the huge numbers
    // below go through that arithmetic. A flexible container would take them as held.
    replace("key=\"IsViewContainerFixedSize\" type=\"bool\" value=\"false\"",
            "key=\"IsViewContainerFixedSize\" type=\"bool\" value=\"true\"");
    replace("value=\"0,0,1280,706\"", "value=\"0,0,2147483647,2147483647\"");
    // 4294967295 is the largest uint32, so any scale above 1 would push the product out of range.
    replace("key=\"MinResizableLength\" type=\"uint32\" value=\"0\"",
            "key=\"MinResizableLength\" type=\"uint32\" value=\"4294967295\"");
    replace("key=\"HasSplitter\" type=\"bool\" value=\"false\"", "key=\"HasSplitter\" type=\"utf8\" value=\"yes\"");
    LayoutDocument back = ReadDocumentText(text);
    ASSERT_EQ(back.areas.size(), 1u);
    auto root = back.areas[0]->GetViewContainerInfo();
    ASSERT_TRUE(root);
    // A width that wrapped round during scaling could show up as negative.
    EXPECT_GE(root->GetContainerRect().width, 0);
    EXPECT_FALSE(IsLayoutComplete(back));

    // The area object made of another class leaves an empty entry.
    std::string other = DocumentText(SmallLayout(u"Quick"));
    const std::string areaClass = kAreaInfoClassID.ToString();
    // The splitter is a registered class, so an object can be made from its ID, but it does not
    // answer the area interface.
    other.replace(other.find(areaClass), areaClass.size(), kSplitterInfoClassID.ToString());
    back = ReadDocumentText(other);
    // The entry is kept as null instead of being dropped, which lets IsLayoutComplete notice the
    // damage.
    ASSERT_EQ(back.areas.size(), 1u);
    EXPECT_FALSE(back.areas[0]);
    EXPECT_FALSE(IsLayoutComplete(back));
}

}  // namespace
}  // namespace WSP::testing
