/*
 * Shows the media catalogue as rows of file names and lets the user drag one out as an imported
 * clip. Refresh copies the catalogue's ids and paths into mEntries, which painting, hit testing
 * and dragging index by row; mPicked equal to mEntries.size() stands for no pick. A press picks a
 * row, a move beyond the drag threshold calls StartDrag, and that imports the file and runs the
 * drag and drop. A failed import starts no drag and leaves its reason in mDragError.
 */
#include "CatalogueBay/CatalogueList.h"

#include <algorithm>
#include <filesystem>

#include "Dravo/Project.h"
#include "Quist/QuistManager.h"
#include "Tesk/Import.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Font.h"
#include "Tuvex/Input.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"

namespace CatalogueBay {

namespace {
int ListScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kTextInset = ListScaled(8);

PlatformString FileName(const PlatformString& path) {
    const std::filesystem::path p(qelcore::utility::UTF16to8(path));
    const std::string name = p.filename().string();
    return qelcore::utility::UTF8to16(name.empty() ? p.string() : name);
}
}  // namespace

// The guided marks name this control as kControl_Media, so the two names have to stay equal.
CatalogueList::CatalogueList() { SetName("media"); }

int CatalogueList::GetRowHeight() { return ListScaled(26); }

// The pick is carried over by media id, since rows can shift: with ids 3 and 7 and 7 picked, a
// reload giving 2, 3, 7 moves mPicked from 1 to 2. A picked id that is gone leaves no pick.
void CatalogueList::Refresh() {
    const std::int64_t picked = mPicked < mEntries.size() ? mEntries[mPicked].id : Quist::kNoMediaID;
    mEntries.clear();
    mPicked = 0;
    if (const auto catalogue = Quist::GetQuistManager())
        for (auto& [id, path] : catalogue->GetCatalogItems())
            if (!path.empty()) mEntries.push_back({id, path, FileName(path)});
    mPicked = mEntries.size();
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].id == picked) mPicked = i;
    Invalidate();
}

std::size_t CatalogueList::RowAt(const Tuvex::Point& point) const {
    // Integer division would turn y = -5 into row 0, so points above the list are refused first.
    // With rows 26 high, y = 60 gives row 2.
    if (point.x < 0 || point.y < 0 || point.x >= ClientRect().width) return mEntries.size();
    const std::size_t row = std::size_t(point.y / GetRowHeight());
    return row < mEntries.size() ? row : mEntries.size();
}

void CatalogueList::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_Base));
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0));
    const Tuvex::Color text = Tuvex::ColorManager::GetColor(Tuvex::kColor_TextDefault);
    // The light text would fade into the bright highlight.
    const Tuvex::Color pickedText = Tuvex::ColorManager::GetColor(Tuvex::kColor_Black);
    const int height = GetRowHeight();
    for (std::size_t row = 0; row < mEntries.size() && int(row) * height < client.height; ++row) {
        const Tuvex::Rect rect(0, int(row) * height, client.width, height);
        const bool picked = row == mPicked;
        if (picked) dc.FillRect(rect, Tuvex::ColorManager::GetColor(Tuvex::kColor_VornHighlight));
        dc.DrawString(font, rect.Inset(kTextInset, 0), mEntries[row].name, picked ? pickedText : text,
                      Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kEllipsisEnd);
    }
    dc.FrameRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray));
}

bool CatalogueList::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    mPicked = RowAt(point);
    mPressed = mPicked < mEntries.size();
    mPressPoint = point;
    Invalidate();
    return true;
}

bool CatalogueList::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    if (!mPressed || !(mods & Tuvex::kKeyModLeftButton)) return false;
    if (!Tuvex::IsBeyondDragThreshold(mPressPoint, point)) return true;
    // Cleared before the drag, so that one press starts at most one.
    mPressed = false;
    StartDrag();
    return true;
}

bool CatalogueList::LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    mPressed = false;
    return false;
}

void CatalogueList::StartDrag() {
    if (mPicked >= mEntries.size()) return;
    const CatalogueEntry entry = mEntries[mPicked];
    std::string reason;
    auto clip = Tesk::ImportFile(entry.path, reason);
    if (!clip) {
        // The catalogue lists a file that has moved or cannot be read.
        mDragError = qelcore::utility::UTF16to8(entry.name) + ": " + reason;
        return;
    }
    mDragError.clear();
    Dravo::AutoEdit::SetQuistMediaIdForMasterClip(clip, entry.id);
    mDraggedClips = {clip};
    mDraggedAssets = {{entry.path, qelcore::utility::UTF8to16(std::to_string(entry.id))}};
    // What the data source gets is the address of each vector, not its contents. The vectors are
    // therefore members, and stay filled until DoDragAndDrop has returned.
    const auto* clips = &mDraggedClips;
    const auto* assets = &mDraggedAssets;
    auto source = GetDataSource();
    source.AddItem(Tuvex::kDataTypeName_MasterClipVector, &clips, sizeof(clips));
    source.AddItem(Tuvex::kDataTypeName_EmbeddedYqAssets, &assets, sizeof(assets));
    source.DoDragAndDrop(Tuvex::kDropEffectCopy);
    mDraggedClips.clear();
    mDraggedAssets.clear();
}

}  // namespace CatalogueBay
