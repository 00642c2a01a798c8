/*
 * Builds the C++ source of a floor's picture as text. Scene items come in through Add in drawing
 * order, and each drawn one becomes a line of the operation table, preceded by a clip line when
 * the clip changes. Pictures, fonts and polygon points are gathered in lists beside it, and the
 * operations refer to them by index. Source then writes those lists and the operations out as
 * arrays, so it belongs after the last Add. When no picture can be had, Unavailable gives a source
 * that holds the reason instead.
 */
#include "FloorTable.h"

#include <cmath>
#include <cstdio>

#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Testing/BitmapName.h"
#include "qelcore/utility/UTF.h"

namespace StartupFloor {

namespace {

using Tuvex::Testing::DrawOp;
using Tuvex::Testing::DrawOpKind;

// Makes a C++ string literal of the bytes. Other than printable ASCII is written as exactly three
// octal digits, because an octal escape ends there: a newline followed by the digit 1 becomes
// \0121 and still reads as two characters. A hexadecimal escape would swallow the digit.
std::string Quoted(const std::string& bytes) {
    std::string out = "\"";
    for (const unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        }
    }
    return out + "\"";
}

// The casts to int make the stream print numbers; a byte-sized channel would otherwise come out as
// a character.
std::string Rgba(const Tuvex::Color& c) {
    std::ostringstream s;
    s << "{" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << "}";
    return s.str();
}

}  // namespace

// Writes a clip only when it differs from the last one written. An empty mClip, as at the start or
// next to a group's edge, forces it to be written again.
void TableWriter::Clip(const Tuvex::Rect& clip) {
    if (mClip && *mClip == clip) return;
    mClip = clip;
    Emit("kClip", clip, {});
}

// Returns false, with the reason in why, for an item the table cannot express; an item that needs
// no line of its own still returns true.
bool TableWriter::Add(const SceneItem& item, std::string& why) {
    std::ostringstream extra;
    // Every number as the editor computed it: the same doubles give the same
    // pixels.
    extra.precision(17);
    if (item.kind == SceneItem::Kind::kGroup) {
        mClip.reset();  // a group starts with its own clip and ends with the one before it
        return Emit("kGroup", item.clip, {});
    }
    if (item.kind == SceneItem::Kind::kGroupEnd) {
        mClip.reset();
        extra << ", .opacity = " << double(item.opacity);
        return Emit("kGroupEnd", {}, {}, extra.str());
    }
    const DrawOp& op = item.op;
    // This comes before the scale check, so an operation that shows nothing cannot make the
    // picture fail.
    if (item.clip.IsEmpty()) return true;
    if (op.scale != 1.0f) {
        why = "drawing at a view scale other than 1";
        return false;
    }
    Clip(item.clip);
    switch (op.kind) {
        case DrawOpKind::kClear:
        case DrawOpKind::kBitBlt: return true;  // placed already
        // An opacity of 0.5 gives 127.5, which lround takes to 128, so 128/255 is written.
        case DrawOpKind::kFillRect:
            // A fill takes its alpha as a whole number of 255ths.
            extra << ", .opacity = " << std::lround(op.opacity * 255.0f) / 255.0;
            return Emit("kFill", op.rect, op, extra.str());
        case DrawOpKind::kFrameRect:
            extra << ", .opacity = " << double(op.opacity) << ", .lineWidth = " << op.lineWidth;
            return Emit("kFrame", op.rect, op, extra.str());
        case DrawOpKind::kLine:
            extra << ", .opacity = " << double(op.opacity) << ", .lineWidth = " << op.lineWidth;
            return Emit("kLine", op.rect, op, extra.str());
        case DrawOpKind::kGradient:
            extra << ", .second = " << Rgba(op.secondColor) << ", .vertical = " << (op.vertical ? "true" : "false");
            return Emit("kGradient", op.rect, op, extra.str());
        case DrawOpKind::kInvertRect: return Emit("kInvert", op.rect, op);
        case DrawOpKind::kImage: {
            const int picture = Picture(op.image);
            if (picture < 0) {
                why = "a picture without pixels at " + std::to_string(op.rect.x) + "," + std::to_string(op.rect.y);
                return false;
            }
            extra << ", .opacity = " << double(op.opacity) << ", .picture = " << picture;
            return Emit(op.tiled ? "kTile" : "kImage", op.rect, op, extra.str());
        }
        case DrawOpKind::kString:
            extra << ", .second = " << Rgba(op.secondColor) << ", .text = " << Quoted(qelcore::utility::UTF16to8(op.text))
                  << ", .font = " << FontIndex(op.font) << ", .textX = " << op.textX << ", .textY = " << op.textY;
            // Without a shadow the fields are left out, and the initializer leaves them false and
            // zero.
            if (op.shadow)
                extra << ", .shadow = true, .shadowX = " << op.shadowX << ", .shadowY = " << op.shadowY
                      << ", .shadowOpacity = " << double(op.shadowOpacity);
            return Emit("kText", op.rect, op, extra.str());
        // mPoints holds x and y separately, hence the halving: after one triangle it has 6
        // numbers, and the next polygon starts at point 3. The index must be taken before this
        // polygon's own points are added.
        case DrawOpKind::kPolygon:
            extra << ", .opacity = " << double(op.opacity) << ", .firstPoint = " << mPoints.size() / 2
                  << ", .pointCount = " << op.points.size();
            for (const Tuvex::Point& p : op.points) mPoints.insert(mPoints.end(), {p.x, p.y});
            return Emit("kPolygon", op.rect, op, extra.str());
    }
    return true;
}

// Writes one Op with designated initializers. C++ wants these in the order the fields are
// declared, so whatever a caller puts in extra must follow color and keep the order of Op. It
// returns true in every case, which lets Add return its result directly.
bool TableWriter::Emit(const char* kind, const Tuvex::Rect& r, const DrawOp& op, const std::string& extra) {
    mOps << "    {.kind = Kind::" << kind << ", .x = " << r.x << ", .y = " << r.y << ", .width = " << r.width
         << ", .height = " << r.height << ", .color = " << Rgba(op.color) << extra << "},\n";
    return true;
}

// A picture loaded from PNG bytes is kept as those bytes; one the editor
// derived (or made from pixels) as its pixels.
int TableWriter::Picture(const Tuvex::Bitmap& image) {
    // Only one of bytes and pixels gets filled, and Source tells the two sorts apart by whether
    // pixels is empty. The result is the index in mPictures, or -1 when there are neither bytes
    // nor pixels.
    PictureData data;
    if (const auto* bytes = Tuvex::Testing::GetLoadedBytes(image)) {
        data.bytes = *bytes;
    } else {
        const Tuvex::PixelBuffer* pixels = image.GetPixels();
        if (!pixels || pixels->IsEmpty()) return -1;
        data.width = pixels->Width();
        data.height = pixels->Height();
        data.pixels.assign(pixels->Data(), pixels->Data() + std::size_t(data.width) * std::size_t(data.height));
    }
    // Pictures are compared by content, so one drawn many times is stored once.
    for (std::size_t i = 0; i < mPictures.size(); ++i)
        if (mPictures[i] == data) return int(i);
    mPictures.push_back(std::move(data));
    return int(mPictures.size() - 1);
}

// The key's order is the one Source unpacks and the one Font declares; change them together.
int TableWriter::FontIndex(const Tuvex::Font& font) {
    const auto key = std::make_tuple(font.GetFamily(), font.GetPixelSize(), font.IsBold(), font.IsItalic());
    for (std::size_t i = 0; i < mFonts.size(); ++i)
        if (mFonts[i] == key) return int(i);
    mFonts.push_back(key);
    return int(mFonts.size() - 1);
}

std::string TableWriter::Source(const char* which, int screenWidth, int screenHeight, const Tuvex::Color& desktop) const {
    std::ostringstream s;
    s.precision(17);
    s << "// The " << which << " start's picture, written by startup_floor_picture from the editor's drawing.\n"
      << "#include \"FloorPicture.h\"\n\nnamespace {\n\nusing StartupFloor::Kind;\n\n";
    // Each array is named after its index in mPictures, whichever sort it is: kPng0 may be
    // followed by kPixels1.
    for (std::size_t i = 0; i < mPictures.size(); ++i) {
        const PictureData& p = mPictures[i];
        if (p.pixels.empty()) {
            s << "const unsigned char kPng" << i << "[] = {";
            for (std::size_t b = 0; b < p.bytes.size(); ++b) s << (b % 24 ? "" : "\n    ") << int(p.bytes[b]) << ",";
        } else {
            s << "const unsigned int kPixels" << i << "[] = {";
            for (std::size_t b = 0; b < p.pixels.size(); ++b) s << (b % 8 ? "" : "\n    ") << p.pixels[b] << "u,";
        }
        s << "\n};\n";
    }
    s << "const StartupFloor::Png kPngs[] = {\n";
    for (std::size_t i = 0; i < mPictures.size(); ++i)
        if (mPictures[i].pixels.empty())
            s << "    {kPng" << i << ", sizeof kPng" << i << ", nullptr, 0, 0},\n";
        else
            s << "    {nullptr, 0, kPixels" << i << ", " << mPictures[i].width << ", " << mPictures[i].height << "},\n";
    // The blank entry closing kPngs, like the one in kFonts, keeps the array from being empty when
    // nothing was gathered; the counts in kPicture subtract it. kPoints has its filler in front
    // instead, so kPicture points one past it.
    s << "    {nullptr, 0, nullptr, 0, 0},\n};\nconst StartupFloor::Font kFonts[] = {\n";
    for (const auto& [family, size, bold, italic] : mFonts)
        s << "    {" << Quoted(family) << ", " << size << ", " << bold << ", " << italic << "},\n";
    s << "    {\"\", 0, false, false},\n};\nconst int kPoints[] = {0, ";
    for (const int v : mPoints) s << v << ", ";
    s << "};\nconst StartupFloor::Op kOps[] = {\n"
      << mOps.str() << "};\n\n}  // namespace\n\n"
      << "const StartupFloor::Picture StartupFloor::kPicture = {" << screenWidth << ", " << screenHeight << ", "
      << Rgba(desktop) << ", kOps, sizeof kOps / sizeof kOps[0], kPngs, sizeof kPngs / sizeof kPngs[0] - 1, kFonts, "
      << "sizeof kFonts / sizeof kFonts[0] - 1, kPoints + 1, nullptr};\n";
    return s.str();
}

// Leaves the tables null and their counts zero, with the reason in the last field, problem. Quoted
// keeps quotes or line breaks in the reason from breaking the source.
std::string TableWriter::Unavailable(const char* which, const std::string& why) {
    std::ostringstream s;
    s << "// The " << which << " start's picture could not be written by startup_floor_picture.\n"
      << "#include \"FloorPicture.h\"\n\n"
      << "const StartupFloor::Picture StartupFloor::kPicture = {0, 0, {0, 0, 0, 0}, nullptr, 0, nullptr, 0, nullptr, 0, "
      << "nullptr, " << Quoted(why) << "};\n";
    return s.str();
}

}  // namespace StartupFloor
