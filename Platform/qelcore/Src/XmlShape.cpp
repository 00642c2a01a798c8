#include "qelcore/xml/XmlShape.h"

#include <vector>

namespace qelcore::xml {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

class Scanner {
public:
    Scanner(std::string_view text, const XmlShapeLimits& limits) : mText(text), mLimits(limits) {}

    XmlShape Run() {
        XmlShape shape;
        shape.status = Scan(shape.bodyOffset);
        return shape;
    }

private:
    bool StartsWith(std::string_view s) const { return mText.substr(mPos, s.size()) == s; }
    void SkipSpace() {
        while (mPos < mText.size() && IsSpace(mText[mPos])) ++mPos;
    }
    std::string_view ReadName() {
        const std::size_t start = mPos;
        if (mPos >= mText.size() || !IsNameStart(mText[mPos])) return {};
        while (mPos < mText.size() && IsNameChar(mText[mPos])) ++mPos;
        return mText.substr(start, mPos - start);
    }
    // The character after a name must end it for the parser too (it takes
    // more characters into names than this pass does).
    bool NameEndsHere() const {
        return mPos < mText.size() && (IsSpace(mText[mPos]) || mText[mPos] == '/' || mText[mPos] == '>' ||
                                       mText[mPos] == '=');
    }

    XmlShapeStatus Scan(std::size_t& bodyOffset) {
        if (StartsWith("\xEF\xBB\xBF")) mPos += 3;
        SkipSpace();
        if (StartsWith("<?xml")) {
            const std::size_t end = mText.find("?>", mPos);
            if (end == std::string_view::npos) return XmlShapeStatus::Malformed;
            for (std::size_t i = mPos + 5; i < end; ++i) {
                const char c = mText[i];
                if (c == '<' || c == '>' || c == '&') return XmlShapeStatus::Malformed;
            }
            mPos = end + 2;
        }
        bodyOffset = mPos;

        std::vector<std::string_view> open;
        bool rootDone = false;
        std::size_t nodes = 0;
        while (mPos < mText.size()) {
            const char c = mText[mPos];
            if (c != '<') {
                const std::size_t next = mText.find('<', mPos);
                const std::size_t end = next == std::string_view::npos ? mText.size() : next;
                bool blank = true;
                for (std::size_t i = mPos; i < end; ++i) blank = blank && IsSpace(mText[i]);
                if (!blank) {
                    if (open.empty()) return XmlShapeStatus::Malformed;
                    if (++nodes > mLimits.maxNodes) return XmlShapeStatus::TooManyNodes;
                }
                mPos = end;
                continue;
            }
            if (StartsWith("<!--")) {
                const std::size_t end = mText.find("-->", mPos + 4);
                if (end == std::string_view::npos) return XmlShapeStatus::Malformed;
                if (++nodes > mLimits.maxNodes) return XmlShapeStatus::TooManyNodes;
                mPos = end + 3;
                continue;
            }
            if (StartsWith("</")) {
                mPos += 2;
                const std::string_view name = ReadName();
                if (name.empty() || open.empty() || name != open.back()) return XmlShapeStatus::Malformed;
                SkipSpace();
                if (mPos >= mText.size() || mText[mPos] != '>') return XmlShapeStatus::Malformed;
                ++mPos;
                open.pop_back();
                if (open.empty()) rootDone = true;
                continue;
            }
            // Processing instructions, declarations, CDATA: never written, refused.
            if (StartsWith("<?") || StartsWith("<!")) return XmlShapeStatus::Malformed;
            if (rootDone) return XmlShapeStatus::Malformed;
            ++mPos;
            const std::string_view name = ReadName();
            if (name.empty() || !NameEndsHere() || mText[mPos] == '=') return XmlShapeStatus::Malformed;
            if (++nodes > mLimits.maxNodes) return XmlShapeStatus::TooManyNodes;
            if (open.size() + 1 > mLimits.maxDepth) return XmlShapeStatus::TooDeep;
            std::size_t attributes = 0;
            for (;;) {
                SkipSpace();
                if (mPos >= mText.size()) return XmlShapeStatus::Malformed;
                if (mText[mPos] == '/') {
                    if (mPos + 1 >= mText.size() || mText[mPos + 1] != '>') return XmlShapeStatus::Malformed;
                    mPos += 2;
                    if (open.empty()) rootDone = true;
                    break;
                }
                if (mText[mPos] == '>') {
                    ++mPos;
                    open.push_back(name);
                    break;
                }
                if (++attributes > mLimits.maxAttributesPerElement) return XmlShapeStatus::TooManyNodes;
                if (ReadName().empty() || !NameEndsHere()) return XmlShapeStatus::Malformed;
                SkipSpace();
                if (mPos >= mText.size() || mText[mPos] != '=') return XmlShapeStatus::Malformed;
                ++mPos;
                SkipSpace();
                if (mPos >= mText.size() || (mText[mPos] != '"' && mText[mPos] != '\'')) return XmlShapeStatus::Malformed;
                const char quote = mText[mPos++];
                const std::size_t end = mText.find(quote, mPos);
                if (end == std::string_view::npos) return XmlShapeStatus::Malformed;
                for (std::size_t i = mPos; i < end; ++i) {
                    if (mText[i] == '<') return XmlShapeStatus::Malformed;
                }
                mPos = end + 1;
            }
        }
        if (!open.empty()) return XmlShapeStatus::Malformed;
        return rootDone || !mLimits.rootRequired ? XmlShapeStatus::OK : XmlShapeStatus::Malformed;
    }

    std::string_view mText;
    XmlShapeLimits mLimits;
    std::size_t mPos = 0;
};

}  // namespace

XmlShape CheckXmlShape(std::string_view text, const XmlShapeLimits& limits) { return Scanner(text, limits).Run(); }

}  // namespace qelcore::xml
