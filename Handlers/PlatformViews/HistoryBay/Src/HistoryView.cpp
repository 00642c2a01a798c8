/*
 * Keeps a copy of the project's undo step names and paints it as rows. Messages from the two
 * stations, the constructor and each showing of the panel all end in Refresh, which reads the
 * whole history anew and asks for a repaint. Painting works from that copy alone, so a change
 * reaches the screen only through Refresh.
 */
#include "HistoryBay/HistoryView.h"

#include <algorithm>

#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"

namespace HistoryBay {

namespace {
int HistoryScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kTextInset = HistoryScaled(8);
}  // namespace

qelcore::geom::ExtentT<int> HistoryView::GetPreferredFloatingSize() { return {HistoryScaled(260), HistoryScaled(320)}; }

int HistoryView::GetRowHeight() { return HistoryScaled(24); }

HistoryView::HistoryView()
    : mListener([this](const qelcore::messaging::Message& message) {
          if (message.Is<Dravo::UndoStackChangedMessage>() || message.Is<Dravo::SequenceOpenedMessage>() ||
              message.Is<Dravo::SequenceClosedMessage>())
              Refresh();
      }) {
    SetName("History");
    mListener.Listen(Dravo::GetUndoStation());
    mListener.Listen(Dravo::kStation_SequenceActivation);
    Refresh();
}

HistoryView::~HistoryView() {
    // The listener goes before the rows it refreshes.
    mListener.LeaveAllStations();
    if (IsCreated()) Destroy();
}

void HistoryView::Refresh() {
    mHistory = BE::GetUndoHistoryNames(Dravo::GetProject());
    // The constructor refreshes before there is a window, so the repaint is asked for only once
    // one exists.
    if (IsCreated()) Invalidate();
}

void HistoryView::DidShow() { Refresh(); }

bool HistoryView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    Tuvex::FillWindowBackground(dc, ClientRect());
    return true;
}

void HistoryView::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_Base));
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0));
    const Tuvex::Color done = Tuvex::ColorManager::GetColor(Tuvex::kColor_TextDefault);
    // The light text would fade into the bright highlight.
    const Tuvex::Color current = Tuvex::ColorManager::GetColor(Tuvex::kColor_Black);
    const Tuvex::Color undone = Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray);
    // At least one row counts as fitting, so a panel lower than a row still draws one.
    const int height = GetRowHeight();
    // The latest steps stay in view when the rows do not all fit.
    const std::size_t fit = std::size_t(std::max(client.height / height, 1));
    // The window of rows ends at the current step or at the last row that fits from the top,
    // whichever is later. With 25 names and room for 10, current 18 gives shown 18 and first 8, so
    // rows 8 to 17 are drawn with the current one at the bottom; current 3 gives first 0.
    const std::size_t shown = std::max(mHistory.current, std::min(mHistory.names.size(), fit));
    const std::size_t first = shown > fit ? shown - fit : 0;
    for (std::size_t row = first; row < mHistory.names.size() && row < first + fit; ++row) {
        const Tuvex::Rect rect(0, int(row - first) * height, client.width, height);
        // The current value counts the steps done, so the lit row is one less than it. At 0, with
        // everything undone, no row is lit and each is drawn in the undone colour.
        const bool isCurrent = row + 1 == mHistory.current;
        if (isCurrent) dc.FillRect(rect, Tuvex::ColorManager::GetColor(Tuvex::kColor_VornHighlight));
        dc.DrawString(font, rect.Inset(kTextInset, 0), mHistory.names[row],
                      isCurrent ? current : row < mHistory.current ? done : undone, Tuvex::Align::kLeft,
                      Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kEllipsisEnd);
    }
    dc.FrameRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray));
}

}  // namespace HistoryBay
