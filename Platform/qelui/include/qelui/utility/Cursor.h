#pragma once
// Mouse cursors made from images.
#include <cstdint>
#include <memory>
#include <optional>

#include "qelui/pennik/OSSurface.h"

namespace qelui::utility {

// Shows the image as the mouse cursor with its hot spot at (hotX, hotY);
// an empty image changes nothing.
void DisplayCursorFromImage(const std::shared_ptr<pennik::ImageInterface>& image, std::int16_t hotX, std::int16_t hotY,
                            bool scaled);

namespace Testing {
struct CursorFromImage {
    std::shared_ptr<pennik::ImageInterface> image;
    std::int16_t hotX = 0;
    std::int16_t hotY = 0;
    bool scaled = false;
};
// The cursor last shown from an image, if any since the last reset.
std::optional<CursorFromImage> GetCursorFromImage();
void ResetCursorFromImage();
}  // namespace Testing

}  // namespace qelui::utility
