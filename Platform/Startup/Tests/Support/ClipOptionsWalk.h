#pragma once
// The walks through clip options: their fixture and the timeline's track
// pitch, and the add-media child's steps walked as a user does them (clips
// of the footage's pattern written, imported through Add Media, then
// dragged from Project Assets).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "DesktopEditor.h"
#include "DravoMedia/SampleMedia.h"
#include "FileChooser.h"
#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {

// The timeline's tracks are this far apart: 'Video 2' lies one above 'Video 1'.
constexpr int kTrackPitch = 40;

// The clip-options walks' own fixture, so that their runs are named apart.
class ClipOptionsWalk : public GuidedWalk {
protected:
    // A clip of the footage's pattern, of that frame size, in a folder of the
    // test's own; empty when it cannot be written.
    std::optional<fs::path> WriteClip(const std::string& folderName, const std::string& name, int width, int height) {
        const fs::path folder = mDir / folderName;
        fs::create_directories(folder);
        Dravo::Media::SampleClipOptions options;
        options.width = width;
        options.height = height;
        options.frameRate = 15;
        options.frames = 45;
        std::string why;
        if (!Dravo::Media::WriteSampleClip((folder / name).string(), options, &why)) return std::nullopt;
        return folder / name;
    }

    // The add-media child's first two steps: Add Media where the arrow
    // points, Files and Folders where it points, the folder's first files
    // chosen in the chooser and imported; the import moves the child on.
    void ImportThroughAddMedia(const std::string& edit, const Tuvex::Rect& main, const fs::path& folder, int files) {
        ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "files-and-folders", "Add Media did not move on"));
        {
            const Tuvex::PixelBuffer screen = SettledScreen();
            const Tuvex::PixelBuffer step = InfoPicture();
            ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Files and Folders";
            // The path field where the panel's heading was: the button's
            // own pressed or framed look changes the files' area too.
            ASSERT_TRUE(AreaChanges(screen, MovedIn(main, FileChooser::kPathRow))) << "the file chooser did not open";
            // Until the chooser's own step shows, a press in the chooser is
            // one the step before does not take: a fast run gets there first.
            ASSERT_TRUE(InfoChanges(step)) << "the file chooser's step did not show";
            Shot(edit, "file-chooser");
        }
        const Tuvex::PixelBuffer before = InfoPicture();
        const Tuvex::PixelBuffer screen = SettledScreen();
        const auto in = [&](Tuvex::Point p) { return Tuvex::Point(main.x + p.x, main.y + p.y); };
        Retype(in(FileChooser::kPath).x, in(FileChooser::kPath).y, folder.string());
        Click(in(FileChooser::kGo).x, in(FileChooser::kGo).y);
        if (!AreaChanges(screen, MovedIn(main, FileChooser::kFiles))) {
            Shot(edit, "folder-missed");
            FAIL() << "the folder showed no files";
        }
        Click(in(FileChooser::FileRow(0)).x, in(FileChooser::FileRow(0)).y);
        if (files > 1) Click(in(FileChooser::FileRow(files - 1)).x, in(FileChooser::FileRow(files - 1)).y, {XK_Shift_L});
        Shot(edit, "files-chosen");
        Click(in(FileChooser::kImport).x, in(FileChooser::kImport).y);
        ASSERT_TRUE(InfoChanges(before)) << "the import did not move on";
        Shot(edit, "imported");
    }

    // The last cell of Project Assets' list, where the arrow points (inside
    // its yellow frame), dragged to the point: the step moves on. The list
    // starts its drag loop at the first move: the moves wait, each, until
    // the editor has read the one before (a burst reaches the list before
    // its loop has the pointer), however quickly either side runs.
    void DragLastAssetTo(const std::string& edit, Tuvex::Point to, const std::string& name) {
        const Tuvex::PixelBuffer before = InfoPicture();
        // The arrow and the frame round its target, polled together: a fast
        // editor shows the step's arrow a moment before the frame, and the
        // arrow of the step before may still stand where it was.
        std::optional<Tuvex::Point> at, corner;
        const bool framed = PollUntil([&] {
            at = ArrowTarget(kPastTheTip);
            corner = at ? FrameCornerAround(*at) : std::nullopt;
            return corner.has_value();
        });
        ASSERT_TRUE(at) << "no arrow at " << name;
        ASSERT_TRUE(framed) << "the list where the arrow points is not framed";
        const std::optional<Tuvex::Point> cell = LastCell(*corner);
        ASSERT_TRUE(cell) << "no cell in the list";
        MoveTo(cell->x, cell->y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        for (int i = 1; i <= 8; ++i) {
            XTestFakeMotionEvent(mX, -1, cell->x + (to.x - cell->x) * i / 8, cell->y + (to.y - cell->y) * i / 8,
                                 CurrentTime);
            XSync(mX, False);
            EditorCaughtUp();
            if (i == 4) Shot(edit, name + "-dragging", false);
        }
        Shot(edit, name + "-over", false);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
        if (!InfoChanges(before)) {
            Shot(edit, name + "-missed");
            FAIL() << "the drop from " << cell->x << ", " << cell->y << " at " << to.x << ", " << to.y
                   << " did not move on to " << name;
        }
        Shot(edit, name);
    }
    // The list's cells stand in rows from its frame's corner; the last one
    // is the last cell whose middle is not the list's ground.
    std::optional<Tuvex::Point> LastCell(Tuvex::Point corner) {
        const Tuvex::PixelBuffer screen = SettledScreen();
        // The frame's right and bottom sides, along its top and left ones.
        int right = corner.x, bottom = corner.y;
        while (right + 1 < ScreenW() && IsFrame(screen.Raw(right + 1, corner.y))) ++right;
        while (bottom + 1 < ScreenH() && IsFrame(screen.Raw(corner.x, bottom + 1))) ++bottom;
        const std::uint32_t ground = screen.Raw(corner.x + 4, bottom - 4);
        std::optional<Tuvex::Point> last;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                const Tuvex::Point p{corner.x + kFirstCell.x + column * kCellPitch.x,
                                     corner.y + kFirstCell.y + row * kCellPitch.y};
                if (p.x >= right || p.y >= bottom) continue;
                const std::uint32_t pixel = screen.Raw(p.x, p.y);
                if (pixel != ground && !IsFrame(pixel)) last = p;
            }
        return last;
    }
};

}  // namespace startup_desktop_test
