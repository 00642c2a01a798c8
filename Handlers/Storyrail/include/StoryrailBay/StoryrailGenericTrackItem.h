#pragma once
// One cell of a storyboard row: a track item, its rectangle in content
// pixels and what the rows draw it with.
#include <cstdint>

#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Message.h"

namespace Tuvex {
class DC;
}

namespace StoryrailBay {

// The flags the model sets on a video clip cell.
struct StoryrailItemFlags {
    bool trimmed = false;
    bool hasOtherEffects = false;
    bool hasListedEffects = false;
    bool motionTitle = false;
    bool autoMovie = false;
};

// An item keeps no font: items draw no text (their rows write the labels,
// times and captions with the fonts the rows hold), and a long storyboard has
// thousands of items, each a copy of the same font for nothing.
class StoryrailGenericTrackItem : public qelcore::messaging::Listener {
public:
    explicit StoryrailGenericTrackItem(const StoryrailTrackItemRecord& record);
    ~StoryrailGenericTrackItem() override;
    StoryrailGenericTrackItem(const StoryrailGenericTrackItem&) = delete;
    StoryrailGenericTrackItem& operator=(const StoryrailGenericTrackItem&) = delete;

    // Follows the media-relinking progress; other messages are ignored. The
    // model hands every item of its lists the messages of
    // Dravo::kStation_MediaRelinking (one listener for all, as a long
    // storyboard has thousands of items).
    void ListenToMessage(const qelcore::messaging::Message& message) override;
    // Draws the item at its rectangle less origin; the reference is released
    // when painting ends. An item of an empty stretch draws nothing.
    virtual void Paint(Tuvex::DC& dc, const Point& origin, bool dimmed, bool highlighted, bool selected,
                       qelcore::classref::InterfaceRef<> reference);
    virtual Rect GetRect() const { return mRect; }
    virtual void SetRect(const Rect& rect) { mRect = rect; }

    BE::Ref<BE::ITrackItem> GetTrackItem() const { return mTrackItem; }
    // The item's own reference, for readers that take no count (time mapping).
    const BE::Ref<BE::ITrackItem>& PeekTrackItem() const { return mTrackItem; }
    RowKind GetKind() const { return mKind; }
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool GetSecondFlag() const { return mSecondFlag; }
    void SetSecondFlag(bool flag) { mSecondFlag = flag; }
    const Color& GetFillColor() const { return mFill; }
    const Color& GetOuterFrameColor() const { return mOuterFrame; }
    const Color& GetInnerFrameColor() const { return mInnerFrame; }
    void SetColors(const Color& fill, const Color& outerFrame, const Color& innerFrame);
    const qelcore::utility::PlatformString& GetLabel() const { return mLabel; }
    const qelcore::utility::ImmutableString& GetIconName() const { return mIconName; }
    StoryrailItemFlags& Flags() { return mFlags; }
    const StoryrailItemFlags& Flags() const { return mFlags; }
    bool IsRelinkComplete() const { return mRelinkComplete; }
    // Sets the relink-complete flag to done == total and returns it.
    bool SetRelinkComplete(std::uint32_t done, std::uint32_t total);

private:
    StoryrailItemFlags mFlags;
    BE::Ref<BE::ITrackItem> mTrackItem;
    Rect mRect;
    RowKind mKind;
    bool mEnabled;
    bool mSecondFlag;
    Color mFill;
    Color mOuterFrame;
    Color mInnerFrame;
    qelcore::utility::PlatformString mLabel;
    qelcore::utility::ImmutableString mIconName;
    bool mRelinkComplete = true;
};

}  // namespace StoryrailBay
