/*
 * Loads dictionaries with inputs at and past the loaders' limits: byte-order marks inside the
 * text, lines around kMaxLineUnits and inputs larger than kMaxDictionaryFileBytes. Where the same
 * bytes go through LoadFromStream and LoadFromMemory, one set of checks runs over both results, so
 * the two paths must agree. The memory tests build an AllocationMeter just before the load and
 * read its peak straight after. Refusal shows up as a cleared valid flag, not as an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>

#include "AllocationMeter.h"
#include "Brakka/Dictionary.h"
#include "Limits.h"
#include "TestFiles.h"

namespace {

using Brakka::Dictionary;
using BrakkaTest::Look;
using Brakka_private::kMaxDictionaryFileBytes;
using Brakka_private::kMaxLineUnits;
using BrakkaTest::EncodeFile;
using BrakkaTest::FileEncoding;

// A stream of `size` bytes that starts with `head` and goes on with `fill`,
// made as it is read and unable to seek, like a pipe.
class GeneratedBuffer : public std::streambuf {
public:
    GeneratedBuffer(std::string head, char fill, std::size_t size) : mHead(std::move(head)), mFill(fill), mSize(size) {}

protected:
    // The stream calls this when the current block is used up. The seek functions are not
    // overridden, so the base class versions fail every seek, which is what makes this behave like
    // a pipe.
    int_type underflow() override {
        if (mDone >= mSize) return traits_type::eof();
        // The last block may be short: 70,000 bytes come as 65,536 and then 4,464. The check above
        // ensures n is at least 1, so mBlock[0] below is a real byte.
        const std::size_t n = std::min(mBlock.size(), mSize - mDone);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = mDone + i;
            // The position counts from the start of the stream, not of the block, so a head longer
            // than one block carries on correctly in the next.
            mBlock[i] = at < mHead.size() ? mHead[at] : mFill;
        }
        mDone += n;
        setg(mBlock.data(), mBlock.data(), mBlock.data() + n);
        // to_int_type maps byte 0xFF to 255; a plain signed char would turn into -1 and look like
        // the end of the stream.
        return traits_type::to_int_type(mBlock[0]);
    }

private:
    std::string mHead;
    char mFill;
    std::size_t mSize;
    std::size_t mDone = 0;
    // The get area points into this buffer, so it must keep its size and place while the stream
    // reads.
    std::string mBlock = std::string(1 << 16, '\0');
};

TEST(TextFileLimits, ByteOrderMarkLineAfterTheFirstIsSkipped) {
    // Files joined together leave a mark at the start of a later line.
    const std::u16string text = u"/A=1\r\n\uFEFF\r\n/B=2\r\n\uFEFF";
    for (const FileEncoding e : {FileEncoding::kUTF16LE, FileEncoding::kUTF16BE}) {
        const std::string bytes = EncodeFile(text, e);
        Dictionary fromStream;
        std::istringstream in(bytes);
        fromStream.LoadFromStream(in);
        Dictionary fromMemory;
        fromMemory.LoadFromMemory(bytes.data(), bytes.size());
        for (const Dictionary* d : {&fromStream, &fromMemory}) {
            EXPECT_TRUE(d->IsValid());
            EXPECT_EQ(d->Count(), 2u);
            // 0xFF is the low byte of U+FEFF, the key a mark narrowed to one byte would leave.
            EXPECT_FALSE(d->Exists("\xFF"));
            EXPECT_EQ(Look(*d, "$$$/B=x"), u"2");
        }
    }
}

TEST(TextFileLimits, Utf8MarkSelectsUtf8AndKeepsTheFirstEntry) {
    // No encoding is set here, so the mark alone has to select UTF-8. Were it left in the first
    // line, /First would not be found and the lookup would give its default, "x".
    const std::string bytes = "\xEF\xBB\xBF/First=caf\xC3\xA9\n\"$$$/Second=\xE2\x80\xA6\"\n";
    Dictionary fromStream;
    std::istringstream in(bytes);
    fromStream.LoadFromStream(in);
    Dictionary fromMemory;
    fromMemory.LoadFromMemory(bytes.data(), bytes.size());
    for (const Dictionary* d : {&fromStream, &fromMemory}) {
        EXPECT_TRUE(d->IsValid());
        EXPECT_EQ(Look(*d, "$$$/First=x"), u"caf\u00E9");
        EXPECT_EQ(Look(*d, "$$$/Second=x"), u"\u2026");
        EXPECT_EQ(d->Count(), 2u);
    }
}

TEST(TextFileLimits, OverlongLineIsABadLine) {
    struct Case {
        FileEncoding encoding;
        std::size_t valueUnits;
        bool valid;
    };
    // "/L=" takes three units of the line.
    const Case cases[] = {
        {FileEncoding::kUTF16LE, kMaxLineUnits - 3, true},  {FileEncoding::kUTF16LE, kMaxLineUnits - 2, false},
        {FileEncoding::kUTF16BE, kMaxLineUnits - 3, true},  {FileEncoding::kUTF16BE, kMaxLineUnits - 2, false},
        {FileEncoding::kLatin1, kMaxLineUnits - 3, true},   {FileEncoding::kLatin1, kMaxLineUnits - 2, false},
        {FileEncoding::kLatin1, kMaxLineUnits * 8, false},
    };
    for (const Case& c : cases) {
        // The line end does not count towards the limit: 3 + (kMaxLineUnits - 3) units just fit,
        // and one more makes the line bad.
        const std::u16string text = u"/Before=1\r\n/L=" + std::u16string(c.valueUnits, u'x') + u"\r\n/After=2\r\n";
        const std::string bytes = EncodeFile(text, c.encoding);
        Dictionary fromStream;
        std::istringstream in(bytes);
        fromStream.LoadFromStream(in);
        Dictionary fromMemory;
        fromMemory.LoadFromMemory(bytes.data(), bytes.size());
        for (const Dictionary* d : {&fromStream, &fromMemory}) {
            SCOPED_TRACE(c.valueUnits);
            EXPECT_EQ(d->IsValid(), c.valid);
            EXPECT_EQ(d->Exists("/L"), c.valid);
            // The lines around it are still read.
            EXPECT_EQ(Look(*d, "$$$/After=x"), u"2");
            EXPECT_EQ(Look(*d, "$$$/Before=x"), u"1");
        }
    }
}

TEST(TextFileLimits, LinelessFileIsReadInBoundedMemory) {
    BrakkaTest::TempFolder folder;
    const auto path = folder.Path() / "zdictionary.dat";
    const std::size_t size = std::size_t{40} << 20;
    {
        std::ofstream out(path, std::ios::binary);
        out << "/Key=";
        const std::string block(1 << 20, 'x');
        // Counting starts at 5 for "/Key=", so 40 blocks are written and the file ends up 5 bytes
        // longer than size, with no line end anywhere.
        for (std::size_t done = 5; done < size; done += block.size()) out << block;
    }
    Dictionary d;
    std::ifstream in(path, std::ios::binary);
    const BrakkaTest::AllocationMeter meter;
    d.LoadFromStream(in);
    // A quarter of the size is 10 MiB, too little to hold the line whole.
    EXPECT_LT(meter.PeakBytes(), size / 4);
    EXPECT_FALSE(d.IsValid());
    EXPECT_EQ(d.Count(), 0u);
}

TEST(TextFileLimits, FileOverTheBoundIsRefused) {
    BrakkaTest::TempFolder folder;
    const auto path = folder.Path() / "zdictionary.dat";
    {
        std::ofstream out(path, std::ios::binary);
        out << "/Big=1\n";
    }
    std::filesystem::resize_file(path, std::size_t{200} << 20);  // sparse: no 200 MB written

    Dictionary seekable;
    std::istringstream first(EncodeFile(u"/Kept=1\r\n", FileEncoding::kUTF16LE));
    seekable.LoadFromStream(first);
    std::ifstream in(path, std::ios::binary);
    {
        const BrakkaTest::AllocationMeter meter;
        seekable.LoadFromStream(in);
        EXPECT_LT(meter.PeakBytes(), std::size_t{1} << 20);
    }
    EXPECT_FALSE(seekable.IsValid());
    // /Big is a well-formed first line, so its absence shows that the file was refused before any
    // entry was taken.
    EXPECT_FALSE(seekable.Exists("/Big"));
    EXPECT_EQ(Look(seekable, "$$$/Kept=x"), u"1");

    // A stream that cannot seek is read only up to the bound.
    GeneratedBuffer endless("/Big=", 'x', std::size_t{200} << 20);
    std::istream pipe(&endless);
    Dictionary streamed;
    {
        const BrakkaTest::AllocationMeter meter;
        streamed.LoadFromStream(pipe);
        // Looser than the 1 MiB above: without seeking, the length can only be found by reading.
        EXPECT_LT(meter.PeakBytes(), 3 * kMaxDictionaryFileBytes);
    }
    EXPECT_FALSE(streamed.IsValid());
    EXPECT_EQ(streamed.Count(), 0u);

    // Blank lines are valid input, so only the one byte over the bound can clear the flag.
    const std::string bytes(kMaxDictionaryFileBytes + 1, '\n');
    Dictionary fromMemory;
    fromMemory.LoadFromMemory(bytes.data(), bytes.size());
    EXPECT_FALSE(fromMemory.IsValid());
}

TEST(TextFileLimits, StreamThatCannotSeekLoadsLikeAFile) {
    const std::string text = EncodeFile(u"/A=1\r\n/B=two\r\n", FileEncoding::kUTF16BE);
    // The size equals the head's length, so the fill byte is never used.
    GeneratedBuffer buffer(text, '\0', text.size());
    std::istream pipe(&buffer);
    Dictionary d;
    d.LoadFromStream(pipe);
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(Look(d, "$$$/B=x"), u"two");
    EXPECT_EQ(d.Count(), 2u);
}

}  // namespace
