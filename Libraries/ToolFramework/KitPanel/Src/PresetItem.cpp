/*
 * Implements a reference-counted list item that stands for a preset file and shows a rendered
 * frame of it. RenderThumbnail chooses a clip and requests its middle frame from the render-frame
 * object, handing over renderedFrame and pendingRequest. If the frame comes later, ListenToMessage
 * matches it by request id, stores it and has the list redrawn, and PaintThumbnail draws whatever
 * frame is held at that moment. The constructor subscribes to the render-frame object's station
 * and the destructor stops rendering and unsubscribes, so messages reach the item only in between.
 */
#include "KitPanel/PresetItem.h"

#include "BE/IVideoClip.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/StaticImageFactory.h"
#include "Kasp/PathUtils.h"
#include "PresetItemImpl.h"
#include "PresetLengths.h"
#include "Tesk/Resources.h"
#include "Widgetry/VideoFrameBlit.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"

namespace KitPanel {

using qelcore::classref::InterfaceRef;
using qelcore::classref::NullInterfaceException;

const qelcore::utility::Guid& PresetItem::GetIID() {
    static const qelcore::utility::Guid id("{148D44D5-5CCA-41FB-B6EB-7977DC0F2623}");
    return id;
}

// This is the class id that GetClassID reports, distinct from the interface id above, which
// QueryInterface answers.
const qelcore::utility::Guid& PresetItem::GetPresetItemClassID() {
    static const qelcore::utility::Guid id("{1899A3C1-C8C5-4F39-B24E-7EC1D1688FFD}");
    return id;
}

InterfaceRef<PresetItem> PresetItem::Create(Tesk::MediaListView* listView) {
    InterfaceRef<PresetItem> item(new PresetItem(listView));
    if (!item) throw NullInterfaceException();
    return item;
}

PresetItem::PresetItem(Tesk::MediaListView* listView) : mImpl(std::make_unique<PrivateImpl>()) {
    mImpl->listView = listView;
    if (qelcore::classref::ClassFactory::IsRegistered(Varn::kRenderFrameClassID))
        mImpl->renderFrame = qelcore::classref::CreateClassInstanceRef<Varn::IRenderFrame>(Varn::kRenderFrameClassID);
    // A missing render-frame object throws here.
    qelcore::messaging::AddListener(mImpl->renderFrame->GetStationID(), this);
}

PresetItem::~PresetItem() {
    if (mImpl->renderFrame) {
        // The station was given a plain this pointer, so the item has to be taken off it before
        // the object is gone.
        mImpl->renderFrame->Stop();
        qelcore::messaging::RemoveListener(mImpl->renderFrame->GetStationID(), this);
    }
}

std::uint32_t PresetItem::AddRef() { return static_cast<std::uint32_t>(++mRefCount); }

std::uint32_t PresetItem::Release() {
    // The new count is kept in a local because mRefCount no longer exists once the object has
    // deleted itself.
    const std::int32_t left = --mRefCount;
    if (left == 0) delete this;
    return static_cast<std::uint32_t>(left);
}

// A void pointer carries no type, so the cast to a named base decides which address is stored;
// with several bases these can differ. An id outside the set stores null and fails, and a null out
// fails before anything is written.
qelcore::classref::ResultCode PresetItem::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    // A closed set of three ids; identity goes through GetUnknown.
    if (iid == BE::ISerializeable::GetIID() || iid == GetIID()) {
        *out = static_cast<BE::ISerializeable*>(this);
    } else if (iid == Tesk::MediaTreeItem::GetIID()) {
        *out = static_cast<Tesk::MediaTreeItem*>(this);
    } else {
        *out = nullptr;
        return qelcore::classref::kResult_NoInterface;
    }
    return qelcore::classref::kResult_OK;
}

// Going through one fixed base gives the same address on each call, which comparing objects by
// identity depends on.
qelcore::classref::Unknown* PresetItem::GetUnknown() { return static_cast<BE::ISerializeable*>(this); }

// The item reads and writes no data of its own, so its paths and index are not part of the
// serialised form.
void PresetItem::SerializeIn(std::uint32_t, BE::DataReader&) {}
void PresetItem::SerializeOut(BE::DataWriter&) const {}
std::uint32_t PresetItem::GetVersion() const { return 1; }
qelcore::classref::ClassID PresetItem::GetClassID() { return GetPresetItemClassID(); }
qelcore::utility::ImmutableString PresetItem::GetClassNameW() { return qelcore::utility::ImmutableString("PresetItem"); }

void PresetItem::DrawThumbnail(Tuvex::Commander*, Tuvex::DC&, const Tuvex::Rect&, bool) {}
// Set the path before the first preview or thumbnail is made: a preview clip that is already
// cached is not rebuilt when the path changes.
void PresetItem::SetPath(const qelcore::utility::PlatformString& path) { mImpl->presetPath = path; }
qelcore::utility::PlatformString PresetItem::GetPath() const { return mImpl->presetPath; }
void PresetItem::SetEffectsPresetPath(const qelcore::utility::PlatformString& path) { mImpl->effectsPresetPath = path; }
void PresetItem::SetThumbnailPath(const qelcore::utility::PlatformString& path) { mImpl->thumbnailPath = path; }
qelcore::utility::PlatformString PresetItem::GetThumbnailPath() const { return mImpl->thumbnailPath; }
void PresetItem::SetPresetIndex(std::int32_t index) { mImpl->presetIndex = index; }
std::int32_t PresetItem::GetPresetIndex() const { return mImpl->presetIndex; }
InterfaceRef<Pell::IVideoFrame> PresetItem::GetRenderedFrame() const { return mImpl->renderedFrame; }
// Zero before the first request and after the current one is cancelled or fails; a completed
// request leaves its number in place.
std::int32_t PresetItem::GetPendingRequest() const { return mImpl->pendingRequest; }

InterfaceRef<qelcore::classref::Unknown> PresetItem::GetItemUnknown() { return InterfaceRef<>(GetUnknown()); }

void PresetItem::GetToolTipString(const Tuvex::Point&, qelcore::utility::PlatformString& text) { text.clear(); }

bool PresetItem::IsMediaPreviewAvailable() {
    // An empty path is answered without a look at the disk.
    return !mImpl->presetPath.empty() && Kasp::PathUtils::ExistsOnDisk(mImpl->presetPath, false);
}

void PresetItem::RenderThumbnail(const Tuvex::Rect& cell) {
    if (GetSuppressThumbnailGeneration()) return;
    const auto& lengths = internal::Lengths();
    // Loaded on the first render and then kept. PaintThumbnail tests it again, so an item without
    // the image just shows no button.
    if (!mImpl->playButtonFrame)
        mImpl->playButtonFrame = InterfaceRef<Pell::IVideoFrame>(Dravo::StaticImageFactory::CreateVideoFrameFromPNG(
            Tesk::GetResourceCollection(), "E_PlayButton_New_N.png", {lengths.playWidth, lengths.playHeight},
            qelmediatypes::kPixelFormat_BGRA_4444_8u, qelmediatypes::kPixelAspectRatio_Square));
    auto project = Dravo::GetProject();
    const auto settings = project->GetSettings();

    BE::Ref<BE::IMasterClip> clip;
    // States 0 and 2 build the clip from the preset file itself. Any other state uses the separate
    // thumbnail file, and without a path for it the clip stays null and the status becomes None.
    const std::int32_t state = GetContentInfo().GetContentState();
    if (state == 0 || state == 2)
        clip = CreateMasterClip();
    else if (!mImpl->thumbnailPath.empty())
        clip = internal::CreateMediaMasterClip(mImpl->thumbnailPath, settings);
    if (!clip) {
        SetThumbnailGenerationStatus(Tesk::kThumbnailStatus_None);
        return;
    }
    const BE::Ref<BE::IVideoClip> video(clip->GetClip(BE::kMediaType_Video, 0));
    if (!video) {
        SetThumbnailGenerationStatus(Tesk::kThumbnailStatus_None);
        return;
    }
    const auto range = video->GetTimeRange(BE::kMediaType_Any);
    // The midpoint of the clip: a range from 20 to 100 gives (20 + 100) / 2 = 60.
    const qelmediatypes::TickTime time = (range.start + range.end) / 2;

    mImpl->clipPixelAspectRatio = video->GetPixelAspectRatio();
    mImpl->clipFrameRect = video->GetFrameRect();
    auto target = qelmediatypes::AdaptVideoRectToPAR(mImpl->clipPixelAspectRatio, mImpl->clipFrameRect, cell);
    // Only the fitted size matters for the render output. The place inside the cell is worked out
    // in PaintThumbnail from the bounds of the finished frame.
    target.x = 0;
    target.y = 0;
    auto& renderFrame = mImpl->renderFrame;
    renderFrame->SetOutput(target, qelmediatypes::kPixelAspectRatio_Square);
    renderFrame->RequestFrame(time, video->GetComponent(), InterfaceRef<>(BE::Ref<BE::IRenderSource>(video)),
                              {qelmediatypes::kPixelFormat_BGRA_4444_8u}, false, 810, {}, mImpl->renderedFrame,
                              mImpl->pendingRequest, false);
    // A frame that is there right after the request finishes the thumbnail now; otherwise the
    // completion message does it later.
    if (mImpl->renderedFrame) SetThumbnailGenerationStatus(Tesk::kThumbnailStatus_Done);
}

void PresetItem::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* done = message.As<Varn::RenderFrameCompletionMessage>()) {
        // The id check drops a late frame of an earlier request, which would otherwise replace the
        // picture of the current one.
        if (done->GetFrame() && done->GetRequestID() == mImpl->pendingRequest) {
            mImpl->renderedFrame = done->GetFrame();
            SetThumbnailGenerationStatus(Tesk::kThumbnailStatus_Done);
            // The list is held by weak reference and may be gone by the time a frame arrives.
            if (auto* list = mImpl->listView.Get()) list->Invalidate();
        }
    } else if (const auto* cancelled = message.As<Varn::RenderFrameCancelledMessage>()) {
        // Cleared only on a match, so the cancelling of an older request does not make the item
        // forget a newer one.
        if (cancelled->GetRequestID() == mImpl->pendingRequest) mImpl->pendingRequest = 0;
    } else if (const auto* failed = message.As<Varn::RenderFrameErrorMessage>()) {
        if (failed->GetRequestID() == mImpl->pendingRequest) mImpl->pendingRequest = 0;
    } else if (message.Is<Tesk::ThumbnailGenerationCompletedMessage>()) {
        OnThumbnailGenerationCompletedMessage();
    } else if (const auto* status = message.As<Tesk::ThumbnailGenerationStatusChangedMessage>()) {
        OnThumbnailGenerationStatusChangedMessage(status->GetStatus());
    }
}

void PresetItem::PaintThumbnail(void*, Tuvex::DC& dc, const Tuvex::Rect& cell) {
    // The black fill comes first, so it shows in the bars beside a frame of another shape and in
    // the whole cell while no frame is held.
    dc.FillRect(cell, Tuvex::Color(0, 0, 0), 255);
    if (const auto& frame = mImpl->renderedFrame) {
        const auto bounds = frame->GetBounds();
        const auto destination = qelmediatypes::AdaptVideoRectToPAR(qelmediatypes::kPixelAspectRatio_Square, bounds, cell);
        Tuvex::VideoFrameBlit::BlitFrame(frame, bounds, dc, destination, qelmediatypes::FieldType::kFieldType_Progressive,
                                         false, 1.0f);
    }
    const auto& lengths = internal::Lengths();
    if (GetIsMouseOver() && mImpl->playButtonFrame) {
        // Centres the button in the cell. With cell.x 10, cell.width 200 and playWidth 40, x is 10
        // + (100 - 20) = 90, which leaves 80 on both sides. Half pixels are cut off by the cast.
        const Tuvex::Rect play{cell.x + static_cast<int>(cell.width * 0.5 - lengths.playWidth * 0.5),
                               cell.y + static_cast<int>(cell.height * 0.5 - lengths.playHeight * 0.5), lengths.playWidth,
                               lengths.playHeight};
        Tuvex::VideoFrameBlit::BlitFrame(mImpl->playButtonFrame, mImpl->playButtonFrame->GetBounds(), dc, play,
                                         qelmediatypes::FieldType::kFieldType_Progressive, false, 1.0f);
    }
    if (GetContentInfo().GetContentState() == 1) {
        const Tuvex::Bitmap& badge = GetContentInfo().GetContentIsPaid() ? mImpl->paidBadge : mImpl->freeBadge;
        // The inset is measured back from the cell's right edge: with cell.x 10, width 200 and
        // badgeInset 30, the badge starts at x 180, level with the cell's top.
        dc.DrawImage(badge, {cell.x + cell.width - lengths.badgeInset, cell.y}, 1.0f);
    }
}

}  // namespace KitPanel
