#pragma once
// Drawing helpers the storyboard's items and views share: drop marks, frames,
// the music drop zone, the track-icon background, and centring of
// rectangles. They keep no state.
#include <vector>

#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "Tuvex/Bitmap.h"

namespace Tuvex {
class DC;
}

namespace StoryrailBay {

// Makes what the context shows the mouse cursor, hot spot at (x, y), when the
// context paints an on-screen window; otherwise nothing.
void DisplayDragCursorImage(Tuvex::DC& dc, std::int32_t x, std::int32_t y);
void DrawDropLine(Tuvex::DC& dc, const Point& from, const Point& to);
// Active: a green frame 2 pixels outside the rectangle; otherwise a green
// gradient (a short bar when narrow) with a white frame.
void PaintDropHighlight(Tuvex::DC& dc, const Rect& rect, bool active, bool narrow);
void DrawFrame(Tuvex::DC& dc, const Rect& rect, const Color& color, int width);
// Inverts a frame around rect, kept inside clip; calling it twice restores
// the pixels (no pixel is inverted twice).
void InvertRects(Tuvex::DC& dc, const Rect& rect, const Rect& clip, bool selected);
void PaintMusicDropZone(Tuvex::DC& dc, const Rect& zone, const Rect& area);
void DrawFocusFrame(Tuvex::DC& dc, bool selected, const Rect& rect);
void DrawImageFrame(Tuvex::DC& dc, const Rect& rect, bool selected, bool withHandles, Tuvex::Bitmap left,
                    Tuvex::Bitmap right);
void FillTrackIconBackground(Tuvex::DC& dc, const Rect& rect);
// The wanted size centred in the container; an odd difference leaves the
// result one pixel larger than wanted.
Rect& CenterRect(Rect& out, const Rect& wanted, const Rect& container);
Rect& CenterRectVertically(Rect& out, const Rect& rect, const Rect& container);

// Lists the files (each with the reason) that may not go on a track, under
// the message; the arguments are emptied. The command focus stays where it was.
void ShowUnsupportedMediaDialog(qelcore::utility::PlatformString& message, qelcore::utility::PlatformString& reason,
                                std::vector<qelcore::utility::PlatformString>& fileNames);

}  // namespace StoryrailBay
