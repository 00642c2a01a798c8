#pragma once
// The C++ table of a floor's picture (FloorPicture.h), from the scene of what
// the editor drew (FloorScene.h).
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "FloorScene.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Color.h"
#include "Tuvex/Font.h"

namespace StartupFloor {

class TableWriter {
public:
    // False, saying why, for what the floor cannot draw.
    bool Add(const SceneItem& item, std::string& why);
    std::string Source(const char* which, int screenWidth, int screenHeight, const Tuvex::Color& desktop) const;
    // The table of a floor without a picture, which says why when it runs.
    static std::string Unavailable(const char* which, const std::string& why);

private:
    bool Emit(const char* kind, const Tuvex::Rect& r, const Tuvex::Testing::DrawOp& op, const std::string& extra = {});
    void Clip(const Tuvex::Rect& clip);
    int Picture(const Tuvex::Bitmap& image);
    int FontIndex(const Tuvex::Font& font);

    struct PictureData {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint32_t> pixels;
        int width = 0, height = 0;
        bool operator==(const PictureData&) const = default;
    };
    std::optional<Tuvex::Rect> mClip;
    std::ostringstream mOps;
    std::vector<PictureData> mPictures;
    std::vector<std::tuple<std::string, double, bool, bool>> mFonts;
    std::vector<int> mPoints;
};

}  // namespace StartupFloor
