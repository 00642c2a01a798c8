// The audio row: its blocks, the Add Music zone, the import button and the
// menu icon's hit test.
#include "StoryrailBay/StoryrailAudioTrackView.h"

#include <algorithm>
#include <cmath>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ITrackItem.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ScriptActions.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailAudioTrackItem.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/BitmapManager.h"
#include "Tuvex/Color.h"
#include "Tuvex/Scale.h"
#include "qelui/utility/ModKeys.h"

namespace StoryrailBay {

namespace {

using qelcore::utility::PlatformString;

// Pixel lengths of the audio row: the number in a field's name is its length in unscaled units,
// and the value is that length after scaling. The fields are filled by position in AudioSizes(),
// so a new one must be added at the same place in both lists.
struct AudioRowSizes {
    float scale = 1.0f;
    std::int32_t u1 = 0;
    std::int32_t u3 = 0;
    std::int32_t u5 = 0;
    std::int32_t u10 = 0;
    std::int32_t u11 = 0;
    std::int32_t u18 = 0;
    std::int32_t u20 = 0;
    std::int32_t u26 = 0;
    std::int32_t u126 = 0;
};

// The sizes are measured on the first call and kept in a function-local static. Later calls return
// the same object, so a scale factor that changes afterwards has no effect on this row.
const AudioRowSizes& AudioSizes() {
    static const AudioRowSizes sizes = [] {
        const float s = Tuvex::GetViewScaleFactor();
        return AudioRowSizes{s,
                             ScaledSize(1, s),
                             ScaledSize(3, s),
                             ScaledSize(5, s),
                             ScaledSize(10, s),
                             ScaledSize(11, s),
                             ScaledSize(18, s),
                             ScaledSize(20, s),
                             ScaledSize(26, s),
                             ScaledSize(126, s)};
    }();
    return sizes;
}
// Initialising this reference makes the measurement happen with the module's other statics instead
// of waiting for the first view.
[[maybe_unused]] const AudioRowSizes& kAudioSizesAtLoad = AudioSizes();

constexpr char kAddMusicText[] = "$$$/Handlers/Storyrail/StoryrailAudioTrackView/WelcomeStringAddMusic=Add Music";
constexpr char kImportToolTip[] =
    "$$$/Handlers/Storyrail/StoryrailAudioTrackView/ImportAudioButtonToolTipText=Add audio from computer";

const Tuvex::Color kAudioBlue(78, 124, 191);
const Tuvex::Color kAudioWhite(255, 255, 255);
const Tuvex::Color kAudioBorder(144, 144, 144);
const Tuvex::Color kAudioBody(203, 203, 203);
const Tuvex::Color kAudioLabel(57, 57, 57);
const Tuvex::Color kZoneFrame(150, 150, 150);
const Tuvex::Color kZoneText(70, 70, 70);
const Tuvex::Color kLabelShadow(10, 10, 10);

Tuvex::Bitmap AudioPicture(const char* name) {
    return Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string(name));
}

// Tests a square that starts at r's corner; r's own width and height are not read. The right and
// bottom edges are outside: with x = 100 and size 18, 100 to 117 hit and 118 does not. The sums
// are made in 64 bits so that a coordinate near the 32-bit limit cannot wrap.
bool AudioRectHolds(const Rect& r, std::int32_t size, const Point& p) {
    return size >= 1 && r.x <= p.x && p.x < std::int64_t(r.x) + size && r.y <= p.y && p.y < std::int64_t(r.y) + size;
}

Tuvex::Color AccentColor(const StoryrailCommonInfo& model) {
    unsigned char rgb[3];
    model.GetAccentColor(rgb);
    return Tuvex::Color(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

// The order of the three menu pictures matters, because an item's menu hover state is the index
// into them; states 1 and 2 share one picture. The zone starts at 126 scaled units, and
// AddMusicZoneRect may widen it for a longer text.
StoryrailAudioTrackView::StoryrailAudioTrackView(Tuvex::ViewBase* parent)
    : StoryrailGenericTrackView(parent, kRowAudio),
      mWatermark(AudioPicture("E_music_iconwatermark.png")),
      mMenuImages{AudioPicture("Contextual_Dropdown.png"), AudioPicture("Contextual_DropdownHover.png"),
                  AudioPicture("Contextual_DropdownHover.png")},
      mImportButton(parent, kCmdImportAudioFiles, false, -1),
      mLabelFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 0))),
      mZoneFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0))),
      mZoneWidth(AudioSizes().u126) {
    SetName("StoryrailAudioTrackView");
}

// Covers a view that goes away without DestroySelf having run; the IsCreated test keeps the button
// from being destroyed twice.
StoryrailAudioTrackView::~StoryrailAudioTrackView() {
    if (mImportButton.IsCreated()) mImportButton.Destroy();
}

// The base view is finished first, then the button is created as its child at the picture's own
// size, styled, placed and only then shown, so it first appears in its final place. If creation
// fails the row simply has no button, which is why the other methods ask IsCreated before they
// touch it.
void StoryrailAudioTrackView::FinishCreateSelf(const Rect& bounds) {
    StoryrailGenericTrackView::FinishCreateSelf(bounds);
    const auto* resources = GetResourceCollection();
    const Tuvex::Bitmap normal = Tuvex::BitmapManager::GetBitmap(resources, "Folder.png");
    const Tuvex::Bitmap hover = Tuvex::BitmapManager::GetBitmap(resources, "Folder-hover.png");
    const Tuvex::Extent size = normal.GetSize();
    Tuvex::ThemeButton::Info info(
        nullptr, Rect(0, 0, size.width, size.height), kImportButtonID,
        Tuvex::ThemeButton::Bitmaps(normal, hover, Tuvex::Bitmap::LoadDimmedBitmap(resources, "Folder-hover.png")),
        Tuvex::kDefaultToolTip, {});
    info.IsSticky(true);
    if (!Tuvex::ThemeButton::CreateThemeButton(this, mImportButton, info)) return;
    const auto model = GetCommonInfo();
    // Without a model there is no accent colour to ask for, and a light grey stands in for the
    // button's face.
    const Tuvex::Color accent = model ? AccentColor(*model) : Tuvex::Color(0xDB, 0xDB, 0xDB);
    // The styling values are the platform's; this framework keeps them as given.
    mImportButton.SetFaceColors(accent, accent);
    mImportButton.SetHoverFaceColors(Tuvex::Color(47, 47, 47), Tuvex::Color(47, 47, 47));
    mImportButton.SetButtonStyles(0, 0);
    mImportButton.SetToolTip(internal::Localize(kImportToolTip));
    PlaceImportButton(ClientRect(), AddMusicZoneRect(ClientRect(), 0));
    mImportButton.Show(true);
}

void StoryrailAudioTrackView::DestroySelf() {
    if (mImportButton.IsCreated()) mImportButton.Destroy();
    StoryrailGenericTrackView::DestroySelf();
}

// The button goes where the next paint puts it, beside the zone as it will
// be laid out, so that painting never moves it.
void StoryrailAudioTrackView::SetBoundsSelf(const Rect& bounds) {
    // The base takes the new bounds before ClientRect is read, since both the zone and the button
    // are laid out from the client area.
    StoryrailGenericTrackView::SetBoundsSelf(bounds);
    if (!mImportButton.IsCreated()) return;
    const Rect client = ClientRect();
    PlaceImportButton(client, AddMusicZoneRect(client, 0));
    mImportButton.Show(true);
}

// Keeps the button's width and centres it vertically. The height is what remains after equal
// margins, so an odd difference adds a pixel: a client height of 61 and a button of 20 give a
// margin of 20 and a height of 21. The next call starts from 21 and gets the same result, so
// repeated placing does not make the button creep.
void StoryrailAudioTrackView::PlaceImportButton(const Rect& client, const Rect& zone) {
    if (!mImportButton.IsCreated()) return;
    const Rect button = mImportButton.ClientRect();
    const std::int32_t top = (client.height - button.height) / 2;
    mImportButton.SetPositionAndSize(Rect(ClampCoordinate(std::int64_t(zone.x) + zone.width + AudioSizes().u10),
                                          client.y + top, button.width, std::max(0, client.height - 2 * top)));
}

// Follows the track item to its child clip, master clip and project item; a missing link gives an
// empty name, not an error.
PlatformString StoryrailAudioTrackView::GetAudioItemName(const BE::Ref<BE::ITrackItem>& trackItem) {
    const BE::Ref<BE::IClipTrackItem> clipItem{trackItem};
    const auto child = clipItem ? clipItem->GetChildClip() : nullptr;
    const auto master = child ? child->GetMasterClip() : nullptr;
    const auto projectItem = master ? master->GetProjectItem() : nullptr;
    if (!projectItem) return {};
    PlatformString name = projectItem->GetName();
    // A score's name is localised before the extension is cut, so the lookup gets the name as the
    // project item holds it.
    if (Dravo::SoundScoreUtils::IsScoreTrackItem(trackItem)) name = Dravo::MUI::GetLocalizedName(name);
    // Only the part from the last dot goes: "song.take2.mp3" becomes "song.take2".
    if (const auto dot = name.rfind(u'.'); dot != PlatformString::npos) name.resize(dot);
    return name;
}

void StoryrailAudioTrackView::PaintItems(Tuvex::DC& dc, bool fillBackground, bool selectedOnly,
                                         bool alignToFirstSelected, bool) {
    const auto model = GetCommonInfo();
    if (!model) return;
    if (model->IsDragOverActive()) {
        // The drag feedback, the music drop zone with it, is the storyboard view's.
        if (mImportButton.IsCreated() && mImportButton.IsShown()) mImportButton.Show(false);
        return;
    }
    // Undoes the hiding above at the first paint after the drag ends.
    if (mImportButton.IsCreated() && !mImportButton.IsShown()) mImportButton.Show(true);
    const auto& z = AudioSizes();
    const Rect client = ClientRect();
    if (client.height < z.u20 || client.width <= z.u20) return;
    if (fillBackground) dc.FillRect(client, AccentColor(*model), 255);
    const auto items = model->GetAudioItems();
    const int count = items ? int(items->size()) : 0;
    if (model->GetItemCount() < count) model->SendMusicAnalytics(count);
    const auto selection = GetSelectionHandler();
    auto isSelected = [&](const std::shared_ptr<StoryrailAudioTrackItem>& item) {
        return item && selection && selection->IsTrackItemSelected(item);
    };
    // With alignToFirstSelected, the first selected block's x is subtracted from everything drawn:
    // if it lies at 300, it is painted at 0 and a block at 420 is painted at 120. With nothing
    // selected the offset stays 0.
    std::int32_t offset = 0;
    if (alignToFirstSelected && items)
        for (const auto& item : *items)
            if (isSelected(item)) {
                offset = item->GetRect().x;
                break;
            }
    const std::int64_t clientRight = std::int64_t(client.x) + client.width;
    // The blocks run left to right, as wide as one another: only those that
    // reach the area being painted are looked at (a long story squeezes
    // hundreds into the row, and a current-time move repaints two strips).
    const Rect painted = client.Intersect(dc.GetClipRect());
    const std::int64_t paintedRight = std::int64_t(painted.x) + painted.width;
    // A block's right end including its border, in painted coordinates and in 64 bits. The binary
    // search below relies on this value rising along the list. With blocks 100 wide at 0, 100 and
    // 200, a border of 1 and an area starting at 250, the ends are 101, 201 and 301, so painting
    // starts at the third block.
    const auto rightOf = [&](const Rect& r) { return std::int64_t(r.x) - offset + r.width + z.u1; };
    const auto first = items ? std::partition_point(items->begin(), items->end(),
                                                    [&](const auto& item) {
                                                        return !item || rightOf(item->GetRect()) < painted.x;
                                                    })
                             : decltype(items->begin()){};
    if (items)
        for (auto it = first; it != items->end(); ++it) {
            const auto& item = *it;
            if (!item || !item->PeekTrackItem() || item->PeekTrackItem()->GetType() != BE::kTrackItemType_Clip)
                continue;
            const Rect r = item->GetRect();
            // Blocks wholly outside the client area (and their 1-unit border) draw nothing.
            const std::int64_t left = std::int64_t(r.x) - offset - z.u1;
            // Left edges rise along the list too, so the first block beyond the area ends the loop
            // and does not merely get skipped.
            if (left > std::min(clientRight, paintedRight)) break;
            if (rightOf(r) < client.x) continue;
            if (isSelected(item))
                PaintAudioItem(dc, *item, offset, true);
            else if (!selectedOnly)
                PaintAudioItem(dc, *item, offset, false);
        }
    // Painting the selected blocks alone leaves the zone out, and with it the placing of the
    // import button that PaintAddMusicZone does.
    if (!selectedOnly) PaintAddMusicZone(dc, client, offset);
}

void StoryrailAudioTrackView::PaintAudioItem(Tuvex::DC& dc, const StoryrailAudioTrackItem& item, std::int32_t offset,
                                             bool selected) {
    const auto& z = AudioSizes();
    const Rect itemRect = item.GetRect();
    // The block is drawn 3 units narrower than its layout rectangle, which leaves the gap between
    // neighbours.
    Rect r(ClampCoordinate(std::int64_t(itemRect.x) - offset), itemRect.y, itemRect.width - z.u3, itemRect.height);
    // Raises the top by one scaled unit while the bottom stays where it was. At scale 1.5 a y of
    // 10 becomes 8 after truncation, and the height grows by 2.
    const auto top = std::int32_t(float(r.y) - z.scale);
    r.height += r.y - top;
    r.y = top;
    if (selected) {
        dc.FillRect(r, kAudioBlue, 255);
    } else {
        // The border is what stays visible of the larger rectangle once the body is filled over
        // it, so the order of the two fills matters. A selected block is filled without a border.
        const Rect outer(r.x - z.u1, r.y - z.u1, r.width + 2 * z.u1, r.height + 2 * z.u1);
        const auto hovered = GetHoverItem();
        const bool isHovered = hovered && hovered.get() == &item;
        dc.FillRect(outer, isHovered ? kAudioBlue : kAudioBorder, 255);
        dc.FillRect(r, isHovered ? kAudioWhite : kAudioBody, 255);
    }
    // The clamp keeps the index within the three pictures whatever state the item holds.
    const std::size_t state = std::size_t(std::clamp(item.GetMenuHoverState(), 0, 2));
    dc.DrawImage(mMenuImages[state], r.x + r.width - z.u3 - z.u18, r.y + z.u3, z.u18, z.u18, 1.0f);

    const float s = z.scale;
    // Space for the label beside the menu icon and 20 units of padding. At scale 1 a block 100
    // wide leaves 62: a text of 40 asks for 60 and fits, while a text of 50 asks for 70, is cut to
    // 62 and ends in an ellipsis.
    const float room = float(r.width - z.u18) - 20.0f * s;
    // No room: the label's rectangle would be empty and draw nothing.
    if (room < 1.0f) return;
    const PlatformString name = GetAudioItemName(item.PeekTrackItem());
    const auto labelX = std::int32_t(float(r.x) + 8.0f * s);
    const double textWidth = mLabelFont.StringWidth(name);
    auto labelWidth = std::int32_t(textWidth + 20.0 * double(s));
    Tuvex::Truncate mode = Tuvex::Truncate::kEnd;
    if (float(labelWidth) > room) {
        labelWidth = std::int32_t(room);
        mode = Tuvex::Truncate::kEllipsisEnd;
    }
    dc.DrawString(mLabelFont, Rect(labelX, r.y, labelWidth, r.height), name, selected ? kAudioWhite : kAudioLabel,
                  Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter, mode, false, kLabelShadow, 1.0f, 1.0f, 90);
}

// Gives the zone's place in client coordinates: 5 units after the last block, or centred in the
// row when there is none. Painting and button placement both use it, so the two agree. It is not
// limited to the client area, and a full row can push it past the right edge.
Rect StoryrailAudioTrackView::AddMusicZoneRect(const Rect& client, std::int32_t offset) {
    const auto& z = AudioSizes();
    const auto textWidth = std::int32_t(mZoneFont.StringWidth(internal::Localize(kAddMusicText)));
    const std::int32_t markWidth = mWatermark.GetSize().width;
    // The width only grows here, and the new value is kept for later calls. With a width of 126, a
    // picture of 24 and margins of 5, a text may take 92; one of 100 widens the zone to 134.
    if (textWidth > mZoneWidth - markWidth - 2 * z.u5) mZoneWidth = markWidth + 2 * z.u5 + textWidth;
    const auto model = GetCommonInfo();
    const auto items = model ? model->GetAudioItems() : nullptr;
    const std::int32_t y = client.y + (client.height - z.u26) / 2;
    if (items && !items->empty() && items->back()) {
        const Rect last = items->back()->GetRect();
        return Rect(ClampCoordinate(std::int64_t(last.x) - offset + last.width + z.u5), y, mZoneWidth, z.u26);
    }
    return Rect(ClampCoordinate(std::int64_t(client.x) - offset + (client.width - mZoneWidth) / 2), y, mZoneWidth,
                z.u26);
}

void StoryrailAudioTrackView::PaintAddMusicZone(Tuvex::DC& dc, const Rect& client, std::int32_t offset) {
    const auto& z = AudioSizes();
    const Rect zone = AddMusicZoneRect(client, offset);
    const std::int32_t x = zone.x, y = zone.y, width = zone.width;
    // ClientToScreen converts its argument in place, so a copy is used and the zone stays in
    // client coordinates for drawing.
    Rect screen = zone;
    ClientToScreen(screen);
    SetGuidingBoxScreenRect(screen);
    const Tuvex::ImageList& tiles = GuidingMiddleImages();
    const std::int32_t u = GuidingLeftImages().Size().width;
    // Pressed is asked first and so wins over hovered; index 1 is the resting look.
    const std::size_t index = IsGuidingBoxPressed() ? 2 : IsGuidingBoxHovered() ? 0 : 1;
    // A tile width of 0 would keep the loop below from ever advancing.
    if (u > 0) {
        const std::int64_t end = std::int64_t(x) + width - u;
        dc.DrawImage(tiles.Get(index), x, y, u, z.u26, 1.0f);
        for (std::int64_t tx = std::int64_t(x) + u; tx <= end; tx += u)
            dc.DrawImage(tiles.Get(index), std::int32_t(tx), y, u, z.u26, 1.0f);
        // The last tile is aligned to the zone's right edge and overlaps the one before it, so the
        // zone is filled exactly. With a width of 126 and tiles of 20, tiles start at 0, 20, 40,
        // 60, 80 and 100, and the last at 106.
        dc.DrawImage(tiles.Get(index), std::int32_t(end), y, u, z.u26, 1.0f);
    }
    dc.FrameRect(zone, kZoneFrame, 1.0f, 1.0f);
    const Tuvex::Extent mark = mWatermark.GetSize();
    dc.DrawImage(mWatermark, Tuvex::Point(x + z.u3, y + (z.u26 - mark.height) / 2), 1.0f);
    dc.DrawString(mZoneFont, Rect(x + mark.width, y, width - mark.width, z.u26), internal::Localize(kAddMusicText),
                  kZoneText, Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone, false,
                  kLabelShadow, 1.0f, 1.0f, 90);
    PlaceImportButton(client, zone);
}

// Returns true only over the menu icon of an audio item, and also updates that item's hover state
// as a side effect. The part is reported in hover mode alone; in another mode a hit returns true
// with part still at none.
bool StoryrailAudioTrackView::HitTestItemPart(const Point& point, std::shared_ptr<StoryrailGenericTrackItem> item,
                                              StoryrailHitMode mode, std::int32_t& part, bool isClick) {
    part = kItemPartNone;
    const auto audio = std::dynamic_pointer_cast<StoryrailAudioTrackItem>(item);
    if (!audio) return false;
    const auto& z = AudioSizes();
    const Rect r = audio->GetRect();
    if (r.height <= z.u18) return false;
    const std::int32_t d = z.u1 / 2 + 1;
    const Rect inner(r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d);
    const Rect icon(inner.x + inner.width - z.u18, inner.y, z.u18, z.u18);
    if (r.width < z.u18 || audio->GetKind() != kRowAudio) return false;
    const auto changeState = [&](std::int32_t state) {
        // An unchanged state returns early, so moving the mouse within the icon does not cause a
        // repaint each time.
        if (audio->GetMenuHoverState() == state) return;
        audio->SetMenuHoverState(state);
        if (auto* owner = GetOwnerView()) owner->SetRefreshState(3);
        if (IsCreated()) InvalidateRect(icon);
    };
    if (!AudioRectHolds(icon, z.u18, point)) {
        // Leaving the icon must also reset the state, or the hover picture would stay on the
        // block.
        changeState(0);
        return false;
    }
    // The mode's numeric value becomes the state, and PaintAudioItem uses that as its picture
    // index.
    changeState(std::int32_t(mode));
    if (mode == kHitModeHover) part = kItemPartMediaIcon;
    if (isClick) {
        if (auto selection = GetSelectionHandler()) {
            // Clearing first means the click starts from an empty selection, even with modifier
            // keys held.
            selection->ClearSelection();
            selection->SelectTrackItem(item, qelui::utility::GetCurrentModKeys());
        }
    }
    return true;
}

}  // namespace StoryrailBay
