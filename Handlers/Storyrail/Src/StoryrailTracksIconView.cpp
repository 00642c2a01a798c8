// The track icon strip: its buttons, their places and the strip's fills.
#include "StoryrailBay/StoryrailTracksIconView.h"

#include <string>

#include "BE/ISequence.h"
#include "Localize.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailResources.h"
#include "qelcore/classref/Unknown.h"

namespace StoryrailBay {

namespace {

using Row = StoryrailTracksIconView::Row;

// Joins a button's two pictures and its tip to the row kind, which is used to find both the row's
// rectangle and its track.
struct TracksIconRow {
    const char* normal;
    const char* toggled;
    const char* toolTip;
    RowKind kind;
};

// The entries are indexed by the numeric value of Row, as are the picture and button arrays, so
// their order must match that enum.
constexpr TracksIconRow kTracksIconRows[StoryrailTracksIconView::kRowCount] = {
    {"E_text_iconwatermark.png", "E_mutetext_iconwatermark.png",
     "$$$/StoryrailBay/StoryrailTracksIconView/TitlesTrackIconToolTipString=Add text to this track. The text you add "
     "here overlays video.",
     kRowTitle},
    {"E_video_iconwatermark.png", "E_mutevideo_iconwatermark.png",
     "$$$/StoryrailBay/StoryrailTracksIconView/VideoTrackIconToolTipString=Add video clips/photos to this track",
     kRowVideo},
    {"E_music_iconwatermark.png", "E_mutemusic_iconwatermark.png",
     "$$$/StoryrailBay/StoryrailTracksIconView/MusicTrackIconToolTipString=Add audio/sound clips to this track",
     kRowAudio},
};

const Tuvex::Color kTracksIconDiscArea(189, 189, 189);
const Tuvex::Color kTracksIconDiscLine(142, 142, 142);
const Tuvex::Color kTracksIconTitleLine(241, 241, 241);
const Tuvex::Color kTracksIconAudioLine(155, 155, 155);
// The buttons stand this many units right of the strip's middle.
constexpr float kTracksIconNudge = 4.0f;

// Falls back to the shared instance when there is no current model and throws if that is missing
// too, so callers use the result without a null check.
BE::Ref<StoryrailCommonInfo> TracksIconModel() {
    auto model = GetCommonInfo();
    if (!model) model = StoryrailCommonInfo::Instance();
    if (!model) throw qelcore::classref::NullInterfaceException();
    return model;
}

// Kinds other than title and video get the audio row. The result refers into the model, so the
// caller must keep its own reference to the model while using the rectangle.
const Rect& RowRectOf(const StoryrailCommonInfo& model, RowKind kind) {
    return kind == kRowTitle ? model.GetTitleRowRect()
           : kind == kRowVideo ? model.GetVideoRowRect()
                               : model.GetAudioRowRect();
}

Tuvex::Color AccentOf(const StoryrailCommonInfo& model) {
    unsigned char rgb[3];
    model.GetAccentColor(rgb);
    return Tuvex::Color(rgb[0], rgb[1], rgb[2]);
}

bool IsTrackMuted(const BE::Ref<BE::IClipTrack>& clips) {
    // A track without the track interface counts as heard.
    const BE::Ref<BE::ITrack> track{clips};
    return track && track->IsMuted();
}

}  // namespace

// Pictures and button objects are made here and the buttons' windows later, in FinishCreateSelf.
// The pictures have to come first because ButtonRect takes a button's size from them.
StoryrailTracksIconView::StoryrailTracksIconView(Tuvex::ViewBase* parent) : Tuvex::SubView(parent) {
    SetName("StoryrailTracksIconView");
    for (int i = 0; i < kRowCount; ++i) {
        mNormal[i] = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string(kTracksIconRows[i].normal));
        mToggled[i] = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string(kTracksIconRows[i].toggled));
        mButtons[i] = std::make_unique<Tuvex::ThemeButton>(this, 0, false, -1);
    }
}

// Destroys the buttons that still have a window; after DestroySelf the check finds none left.
StoryrailTracksIconView::~StoryrailTracksIconView() {
    for (auto& button : mButtons)
        if (button && button->IsCreated()) button->Destroy();
}

// Centres the button in its row by the size of the normal picture, then moves it right by the
// scaled nudge. In a client 60 wide, a picture 24 wide starts at 18, plus a nudge of 4 makes 22;
// in a row at y 100 and 80 high, a height of 24 starts at 128.
Rect StoryrailTracksIconView::ButtonRect(Row row) const {
    const auto model = TracksIconModel();
    const Tuvex::Extent size = mNormal[int(row)].GetSize();
    const Rect client = ClientRect();
    const Rect& r = RowRectOf(*model, kTracksIconRows[int(row)].kind);
    return Rect(client.x + (client.width - size.width) / 2 + ScaledSize(kTracksIconNudge, Metrics().scale),
                r.y + (r.height - size.height) / 2, size.width, size.height);
}

// Creates one toggle button for each row. The face has the accent colour with and without hover,
// the same colour PaintSelf puts behind it, so the picture is what stands out.
void StoryrailTracksIconView::FinishCreateSelf(const Rect&) {
    const auto model = TracksIconModel();
    const Tuvex::Color accent = AccentOf(*model);
    for (int i = 0; i < kRowCount; ++i) {
        const auto& row = kTracksIconRows[i];
        const Tuvex::ThemeButton::Bitmaps normal(mNormal[i], mNormal[i], mNormal[i]);
        Tuvex::ThemeButton::Info info(nullptr, ButtonRect(Row(i)), 0, normal, internal::Localize(row.toolTip), {});
        info.IsSticky(true).Toggles(true).ToggledBitmaps(Tuvex::ThemeButton::Bitmaps(mToggled[i], mToggled[i], mToggled[i]));
        auto& button = *mButtons[i];
        // A button that could not be created is left out and the remaining rows still get theirs;
        // later methods pass over it through IsCreated.
        if (!Tuvex::ThemeButton::CreateThemeButton(this, button, info)) continue;
        button.SetFaceColors(accent, accent);
        button.SetHoverFaceColors(accent, accent);
        button.Show(true);
        button.SetFaceStyle(0);
        // Brings a new button in line with its track: for a muted track it starts selected. The
        // mute state is read at creation, and laying out or painting the strip does not read it
        // again.
        if (IsTrackMuted(model->GetBackgroundTrack(row.kind))) button.SetSelected(true);
    }
}

void StoryrailTracksIconView::DestroySelf() {
    for (auto& button : mButtons)
        if (button && button->IsCreated()) button->Destroy();
}

// The given bounds are not used. Places come from the client area and the model's row rectangles,
// so the model's layout has to be up to date before this runs.
void StoryrailTracksIconView::SetBoundsSelf(const Rect&) {
    for (int i = 0; i < kRowCount; ++i)
        if (mButtons[i] && mButtons[i]->IsCreated()) mButtons[i]->SetPositionAndSize(ButtonRect(Row(i)));
}

// The fills go from large to small, and their order matters: the accent fill covers the whole
// strip below the marker strip, so the lines and edges drawn after it would vanish if it came
// later.
void StoryrailTracksIconView::PaintSelf(Tuvex::DC& dc) {
    const auto model = TracksIconModel();
    const Rect& d = model->GetMarkerStripRect();
    const Rect& t = model->GetTitleRowRect();
    const Rect& a = model->GetAudioRowRect();
    const Rect c = ClientRect();
    const std::int32_t u1 = Metrics().s1, u2 = Metrics().s2;
    dc.FillRect(d, kTracksIconDiscArea, 255);
    dc.FillRect(Rect(d.x, d.y + d.height - u1, d.width, u1), kTracksIconDiscLine, 255);
    // The height is what remains under the marker strip: a client from 0 to 300 and a marker strip
    // from 0 to 20 leave 280.
    dc.FillRect(Rect(c.x, d.y + d.height, c.width, c.y + c.height - d.y - d.height), AccentOf(*model), 255);
    // This line and the audio edge at the end lie just outside their rows, above the title row and
    // below the audio row, so they take no space from the cells. The two background bands likewise
    // fill u2 under the title row and u2 over the audio row.
    dc.FillRect(Rect(t.x, t.y - u1, t.width, u1), kTracksIconTitleLine, 255);
    FillTrackIconBackground(dc, Rect(t.x, t.y + t.height, t.width, u2));
    FillTrackIconBackground(dc, Rect(a.x, a.y - u2, a.width, u2));
    dc.FillRect(Rect(a.x, a.y + a.height, a.width, u1), kTracksIconAudioLine, 255);
}

}  // namespace StoryrailBay
