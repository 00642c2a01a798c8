/*
 * Makes the asset list's items for clips and folders and draws their thumbnails. RenderThumbnail
 * does the slow part, fitting the picture to the cell and decoding or rendering it into mPicture,
 * and PaintThumbnail only draws what is stored there. A clip painted before it is rendered, or one
 * without a picture, shows as a plain tile. BitmapFromFrame turns a rendered video frame into a
 * bitmap the panel can draw.
 */
#include "ProjectBay/AssetItem.h"

#include <algorithm>

#include "BE/MediaFactory.h"
#include "Frix/VideoFrame.h"
#include "Dravo/Project.h"
#include "Frix/VideoFrameMemory.h"
#include "Recipebox/SyntheticMedia.h"
#include "BaySupport/RGBBitmap.h"
#include "BaySupport/FrameFit.h"
#include "Tesk/ThumbnailGenerator.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"

namespace ProjectBay {

namespace {
// Adds the reference counting to AssetItem. The protected destructor keeps outside code from
// deleting an item directly or putting one on the stack.
class CountedAssetItem final : public qelcore::classref::UnknownImpl<AssetItem> {
public:
    CountedAssetItem() = default;

protected:
    ~CountedAssetItem() override = default;
};

// The picture's shape as shown; a common HD shape for media without one.
void ShownShape(const BE::Ref<BE::IMasterClip>& clip, int& width, int& height,
                qelmediatypes::PixelAspectRatio& pixelAspect) {
    // Set before anything is looked up, so each early way out, such as no clip, no media, no video
    // stream or a size of zero, leaves a usable shape.
    width = 1920;
    height = 1080;
    pixelAspect = {};
    const BE::Ref<BE::IMedia> media = clip ? clip->GetMedia(0) : BE::Ref<BE::IMedia>();
    const BE::Ref<BE::IVideoStream> stream{media ? media->GetStream(BE::kMediaType_Video) : BE::Ref<>()};
    if (!stream || stream->GetFrameWidth() <= 0 || stream->GetFrameHeight() <= 0) return;
    width = stream->GetFrameWidth();
    height = stream->GetFrameHeight();
    pixelAspect = stream->GetPixelAspectRatio();
}
}  // namespace

qelcore::classref::InterfaceRef<AssetItem> MakeAssetItem(BE::Ref<BE::IMasterClip> clip) {
    auto item = qelcore::classref::MakeRef<CountedAssetItem>();
    item->SetClip(std::move(clip));
    return qelcore::classref::InterfaceRef<AssetItem>(item.get());
}

// A folder item has no clip: RenderThumbnail returns at once for it, and PaintThumbnail checks the
// folder first and draws its card shape.
qelcore::classref::InterfaceRef<AssetItem> MakeFolderItem(BE::Ref<BE::IProjectItem> folder) {
    auto item = qelcore::classref::MakeRef<CountedAssetItem>();
    item->SetFolder(std::move(folder));
    return qelcore::classref::InterfaceRef<AssetItem>(item.get());
}

qelcore::classref::InterfaceRef<qelcore::classref::Unknown> AssetItem::GetItemUnknown() {
    return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(GetUnknown());
}

void AssetItem::RenderThumbnail(const Tuvex::Rect& cell) {
    if (!mClip) return;
    int width = 0, height = 0;
    qelmediatypes::PixelAspectRatio pixelAspect;
    ShownShape(mClip, width, height, pixelAspect);
    // Fitted to a cell at the origin, so the stored rectangle is relative. PaintThumbnail adds the
    // cell's position, and an item that moves needs no new render: an offset of 10 in a cell at x
    // = 300 draws at 310.
    const Tuvex::Rect fitted =
        BaySupport::FitFrame(Tuvex::Rect(0, 0, cell.width, cell.height), width, height, pixelAspect);
    mPictureRect = fitted;
    if (fitted.width <= 0 || fitted.height <= 0) return;
    const float density = Tuvex::GetScaleFactor();
    // Sound has no picture: its cell stays a plain tile.
    if (!mClip->HasMediaType(BE::kMediaType_Video)) return;
    if (mClip->GetContentType() == BE::ContentType::kStill) {
        // A PNG or JPEG shows itself; other pictures come in by name only.
        const Recipebox::Picture still = Recipebox::DecodePicture(Dravo::ProjectItemHelpers::GetFilePath(mClip));
        mPicture = BaySupport::BitmapFromRGB(still.width, still.height, still.pixels);
        // When decoding gives no picture, the still goes on to the general renderer below.
        if (mPicture.IsValid()) return;
    }
    const BE::Ref<BE::IMedia> media = mClip->GetMedia(0);
    // Half the duration, so a ten-second clip shows its frame at five seconds; a still, or a clip
    // without media, uses time 0.
    const auto middle = mClip->GetContentType() == BE::ContentType::kStill || !media ? qelmediatypes::TickTime(0)
                                                                                     : media->GetDuration() / 2;
    // Rendered in device pixels and drawn at logical size: a 160 by 90 rectangle at density 2 asks
    // for 320 by 180, which keeps it sharp.
    mPicture = BitmapFromFrame(Tesk::RenderStill(qelcore::classref::InterfaceRef<BE::IMasterClip>(mClip.get()), middle,
                                                 static_cast<int>(fitted.width * density),
                                                 static_cast<int>(fitted.height * density)));
}

void AssetItem::PaintThumbnail(void*, Tuvex::DC& dc, const Tuvex::Rect& cell) {
    if (mFolder) {
        // A folder: its tab over its body, in the colour of manila card.
        const Tuvex::Color card(222, 184, 92);
        // In a 120 by 90 cell at the origin the body is 90 by 45 at (15, 22), and the tab is 30 by
        // 15 directly above it at y = 7. The minimum of 2 keeps the tab visible in tiny cells.
        const int tabHeight = std::max(2, cell.height / 6);
        const Tuvex::Rect body(cell.x + cell.width / 8, cell.y + cell.height / 4, cell.width * 3 / 4, cell.height / 2);
        dc.FillRect(Tuvex::Rect(body.x, body.y - tabHeight, body.width / 3, tabHeight), card);
        dc.FillRect(body, card);
        return;
    }
    // The tile fills the whole cell first, so what the fitted picture does not cover stays dark
    // gray.
    dc.FillRect(cell, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray));
    if (mPicture.IsValid())
        dc.DrawImage(mPicture, cell.x + mPictureRect.x, cell.y + mPictureRect.y, mPictureRect.width,
                     mPictureRect.height);
}

// Returns an empty bitmap for a null frame, another pixel format or memory that cannot be reached,
// which callers detect with IsValid.
Tuvex::Bitmap BitmapFromFrame(const qelcore::classref::InterfaceRef<Pell::IVideoFrame>& frame) {
    if (!frame || frame->GetPixelFormat() != qelmediatypes::kPixelFormat_BGRA_4444_8u) return {};
    const auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
    const auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
    const auto bounds = frame->GetBounds();
    const int width = bounds.width, height = bounds.height;
    if (!memory || !rows || width <= 0 || height <= 0) return {};
    const std::size_t rowBytes = rows->GetRowBytes();
    const std::uint8_t* base = memory->GetBaseAddress();
    // Rows may be padded, so the stride need only reach four bytes per pixel: 400 for a width of
    // 100. The total size is checked too, because the loop reads every row through a raw pointer.
    if (!base || rowBytes < std::size_t(width) * 4 || memory->GetMemorySize() < rowBytes * std::size_t(height))
        return {};
    auto pixels = std::make_shared<Tuvex::PixelBuffer>(width, height);
    for (int y = 0; y < height; ++y) {
        // The frame's rows are stored bottom up and the bitmap's top down, so output row 0 reads
        // the last row in memory.
        const std::uint8_t* row = base + std::size_t(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x, row += 4) {
            // Straight alpha into the buffer's premultiplied pixels.
            const std::uint32_t a = row[3];
            // For example, a colour value of 200 at alpha 128 becomes 200 * 128 / 255 = 100. No
            // result exceeds the alpha or 255, so the shifted bytes below cannot overlap.
            const auto pre = [a](std::uint8_t c) { return std::uint32_t(c) * a / 255; };
            pixels->SetRaw(x, y, pre(row[0]) | (pre(row[1]) << 8) | (pre(row[2]) << 16) | (a << 24));
        }
    }
    return Tuvex::Bitmap(std::move(pixels));
}

}  // namespace ProjectBay
