/*
 * Records the last cursor image requested, with its hot spot, in one process-wide slot that the
 * Testing functions read and clear under the same mutex.
 */
#include "qelui/utility/Cursor.h"

#include <mutex>

namespace qelui::utility {

namespace {
struct Shown {
    std::mutex mutex;
    std::optional<Testing::CursorFromImage> last;
};
Shown& TheShown() {
    static Shown shown;
    return shown;
}
}  // namespace

void DisplayCursorFromImage(const std::shared_ptr<pennik::ImageInterface>& image, std::int16_t hotX, std::int16_t hotY,
                            bool scaled) {
    // A missing or empty image leaves the earlier record in place.
    if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return;
    std::lock_guard lock(TheShown().mutex);
    TheShown().last = Testing::CursorFromImage{image, hotX, hotY, scaled};
}

namespace Testing {
std::optional<CursorFromImage> GetCursorFromImage() {
    std::lock_guard lock(TheShown().mutex);
    // Copied out before the lock is released.
    return TheShown().last;
}
void ResetCursorFromImage() {
    std::lock_guard lock(TheShown().mutex);
    TheShown().last.reset();
}
}  // namespace Testing

}  // namespace qelui::utility
