/*
 * Converts text between 8-bit bytes and UTF-16 units, with UTF-8 and Windows-1252 built in. The
 * public functions replace a null context by the default encoding and call through four
 * replaceable function pointers, which start out as the built-in converters. The two functions
 * that return a string first ask a length callback for the size, check the answer against a bound,
 * then convert into a buffer of that size. They turn an error code into an exception, while the
 * one that fills a caller's buffer returns the code. Byte lengths count one terminator; unit
 * lengths do not.
 */
#include "Brakka/Encoding.h"

#include <atomic>
#include <limits>
#include <string_view>

#include "qelcore/utility/UTF.h"

namespace Brakka {

namespace {

// Stands for a broken UTF-8 sequence when decoding and for a lone surrogate when encoding.
constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 at 0x80..0x9F; the five undefined bytes map to the control
// character of the same value, as the system's conversion does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A null context is not UTF-8, so with no default set the built-in converters work in
// Windows-1252.
bool IsUTF8(EncodingContext context) { return context && *context == kEncodingUTF8; }

// Outside 0x80..0x9F byte and unit have the same value: 0x80 gives U+20AC through the table, 0xE9
// gives U+00E9 directly.
char16_t Cp1252ToUnit(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
}

// '?' for a unit the code page cannot show.
char UnitToCp1252(char16_t u) {
    // Units 0x80..0x9F are left to the table search: U+0081 stands in the table and gives byte
    // 0x81, while U+0080 does not and gives '?'.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes UTF-8 like the system does without strict flags: every broken
// sequence becomes one U+FFFD. Calls sink(unit) per output unit.
template <class Sink>
void DecodeUTF8(const unsigned char* in, std::size_t n, Sink&& sink) {
    const std::string_view text(reinterpret_cast<const char*>(in), n);
    for (std::size_t i = 0; i < n;) {
        const qelcore::utility::UTF8Char c = qelcore::utility::DecodeUTF8Char(text.substr(i));
        // A broken sequence also advances by the length the decoder reports, so the loop relies on
        // that length being at least 1.
        i += c.length;
        if (!c.valid) {
            sink(kReplacement);
        } else if (c.codePoint < 0x10000) {
            sink(static_cast<char16_t>(c.codePoint));
        } else {
            // Splits a code point above U+FFFF into a surrogate pair. For U+1F600, cp is 0xF600,
            // the top bits give 0xD83D and the low ten bits 0xDE00.
            const char32_t cp = c.codePoint - 0x10000;
            sink(static_cast<char16_t>(0xD800 + (cp >> 10)));
            sink(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
}

// Encodes one character (a unit or a surrogate pair) starting at units[i];
// returns the units consumed and fills out with 1 to 4 bytes.
std::size_t EncodeUTF8(const char16_t* units, std::size_t count, std::size_t i, char out[4], std::size_t& outLen) {
    char32_t cp = units[i];
    std::size_t used = 1;
    // Only a high surrogate directly followed by a low one forms a pair; the test on i + 1 keeps a
    // high surrogate at the very end from reading past the units. 0xD83D 0xDE00 gives 0x10000 +
    // 0xF400 + 0x200 = U+1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        used = 2;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        // A lone surrogate has no UTF-8 form. It consumes one unit only, so the unit after it is
        // still encoded by itself.
        cp = kReplacement;
    }
    // The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2
    // 82 AC, U+1F600 becomes F0 9F 98 80.
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        outLen = 1;
    } else if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        outLen = 2;
    } else if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        outLen = 3;
    } else {
        out[0] = static_cast<char>(0xF0 | (cp >> 18));
        out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (cp & 0x3F));
        outLen = 4;
    }
    return used;
}

// Counts by running the same decoder as the conversion, so that both agree on broken input too.
// Windows-1252 gives one unit per byte.
ErrCode BuiltinMultibyteLength(const char* bytes, std::size_t byteCount, std::size_t* unitCount,
                               EncodingContext context) {
    std::size_t n = 0;
    if (IsUTF8(context))
        DecodeUTF8(reinterpret_cast<const unsigned char*>(bytes), byteCount, [&](char16_t) { ++n; });
    else
        n = byteCount;
    *unitCount = n;
    return kErrNone;
}

ErrCode BuiltinMultibyteToUnicode(const char* bytes, std::size_t byteCount, char16_t* units,
                                  std::size_t unitCapacity, EncodingContext context) {
    // Tested before the pointers, so an empty input succeeds even with null buffers.
    if (byteCount == 0) return kErrNone;
    if (!bytes || !units) return kErrConversion;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t n = 0;
    bool overflow = false;
    // Units past the capacity are dropped while decoding goes on; the buffer then holds the first
    // unitCapacity units and the result is kErrBuffer. No terminator is written.
    auto sink = [&](char16_t u) {
        if (n < unitCapacity) units[n++] = u;
        else overflow = true;
    };
    if (IsUTF8(context)) {
        DecodeUTF8(in, byteCount, sink);
    } else {
        for (std::size_t i = 0; i < byteCount; ++i) sink(Cp1252ToUnit(in[i]));
    }
    return overflow ? kErrBuffer : kErrNone;
}

// The result includes one byte for a terminator, which BuiltinUnicodeToMultibyte itself does not
// write: "ab" measures 3 and converts to 2 bytes.
ErrCode BuiltinUnicodeLength(const char16_t* units, std::size_t unitCount, std::size_t* byteCount,
                             EncodingContext context) {
    std::size_t n = 0;
    if (IsUTF8(context)) {
        char buf[4];
        std::size_t len = 0;
        for (std::size_t i = 0; i < unitCount;) {
            i += EncodeUTF8(units, unitCount, i, buf, len);
            n += len;
        }
    } else {
        n = unitCount;
    }
    *byteCount = n + 1;
    return kErrNone;
}

ErrCode BuiltinUnicodeToMultibyte(const char16_t* units, std::size_t unitCount, char* bytes,
                                  std::size_t byteCapacity, std::size_t* bytesWritten,
                                  EncodingContext context) {
    std::size_t n = 0;
    // Cleared first, so that the early returns below report 0 bytes.
    if (bytesWritten) *bytesWritten = 0;
    if (unitCount == 0) return kErrNone;
    if (!units || !bytes) return kErrConversion;
    const bool utf8 = IsUTF8(context);
    for (std::size_t i = 0; i < unitCount;) {
        char buf[4];
        std::size_t len = 1;
        std::size_t used = 1;
        if (utf8) used = EncodeUTF8(units, unitCount, i, buf, len);
        else buf[0] = UnitToCp1252(units[i]);
        // Only whole characters are written, so the count is what fits.
        if (n + len > byteCapacity) {
            // With UTF-8 and a capacity of 4, 'a' and one U+20AC fill 1 + 3 bytes; a second U+20AC
            // would need 7, so 4 is reported with kErrBuffer.
            if (bytesWritten) *bytesWritten = n;
            return kErrBuffer;
        }
        for (std::size_t k = 0; k < len; ++k) bytes[n++] = buf[k];
        i += used;
    }
    if (bytesWritten) *bytesWritten = n;
    return kErrNone;
}

// Each of these is atomic by itself, not the group: a conversion loads its length and its
// conversion callback separately.
std::atomic<EncodingContext> gDefaultEncoding{nullptr};
std::atomic<MultibyteLengthFn> gMultibyteLength{&BuiltinMultibyteLength};
std::atomic<MultibyteToUnicodeFn> gMultibyteToUnicode{&BuiltinMultibyteToUnicode};
std::atomic<UnicodeLengthFn> gUnicodeLength{&BuiltinUnicodeLength};
std::atomic<UnicodeToMultibyteFn> gUnicodeToMultibyte{&BuiltinUnicodeToMultibyte};

// Every real 8-bit encoding gives at most two units per byte; a callback that
// claims more would make a small file allocate without bound.
constexpr std::size_t kMaxUnitsPerByte = 2;

}  // namespace

// Only the pointer is kept, so the encoding it points to must outlive its use as the default.
void SetDefaultEncoding(EncodingContext context) { gDefaultEncoding.store(context); }
EncodingContext GetDefaultEncoding() { return gDefaultEncoding.load(); }

// A null argument puts the built-in function back in that place, so the stored pointers are never
// null and can be called without a test.
void SetConversionCallbacks(MultibyteLengthFn multibyteLength, MultibyteToUnicodeFn multibyteToUnicode,
                            UnicodeLengthFn unicodeLength, UnicodeToMultibyteFn unicodeToMultibyte) {
    gMultibyteLength.store(multibyteLength ? multibyteLength : &BuiltinMultibyteLength);
    gMultibyteToUnicode.store(multibyteToUnicode ? multibyteToUnicode : &BuiltinMultibyteToUnicode);
    gUnicodeLength.store(unicodeLength ? unicodeLength : &BuiltinUnicodeLength);
    gUnicodeToMultibyte.store(unicodeToMultibyte ? unicodeToMultibyte : &BuiltinUnicodeToMultibyte);
}

// One foreign callback is enough for false; passing four nulls to SetConversionCallbacks makes
// this true again.
bool AreDefaultCallbacksInstalled() {
    return gMultibyteLength.load() == &BuiltinMultibyteLength &&
           gMultibyteToUnicode.load() == &BuiltinMultibyteToUnicode &&
           gUnicodeLength.load() == &BuiltinUnicodeLength &&
           gUnicodeToMultibyte.load() == &BuiltinUnicodeToMultibyte;
}

std::u16string MultibyteToUnicode(std::string_view bytes, EncodingContext context) {
    if (!context) context = GetDefaultEncoding();
    std::u16string out;
    if (bytes.empty()) return out;
    std::size_t units = 0;
    if (const ErrCode e = gMultibyteLength.load()(bytes.data(), bytes.size(), &units, context)) throw ErrCodeException(e);
    // Stops a false length before memory is taken for it: 10 bytes may claim up to 20 units, 21
    // throws.
    if (units > bytes.size() * kMaxUnitsPerByte) throw ErrCodeException(kErrConversion);
    out.resize(units);
    if (units == 0) return out;
    // This callback reports no count of its own, so the string keeps the measured size.
    if (const ErrCode e = gMultibyteToUnicode.load()(bytes.data(), bytes.size(), out.data(), units, context))
        throw ErrCodeException(e);
    return out;
}

std::string UnicodeToMultibyte(std::u16string_view units, EncodingContext context) {
    if (!context) context = GetDefaultEncoding();
    std::string out;
    if (units.empty()) return out;
    std::size_t bytes = 0;
    if (const ErrCode e = gUnicodeLength.load()(units.data(), units.size(), &bytes, context)) throw ErrCodeException(e);
    // Four bytes per unit cover every encoding; more is a broken callback.
    if (bytes > units.size() * 4 + 1) throw ErrCodeException(kErrConversion);
    // The measured size includes the terminator's byte, so the buffer is one byte longer than the
    // text and is cut back after the conversion.
    out.resize(bytes);
    std::size_t written = 0;
    if (const ErrCode e = gUnicodeToMultibyte.load()(units.data(), units.size(), out.data(), out.size(), &written, context))
        throw ErrCodeException(e);
    // For U+00E9 in UTF-8 the buffer has 3 bytes and 2 are written, so 2 remain. A count above the
    // buffer size is held to that size.
    out.resize(written < out.size() ? written : out.size());
    return out;
}

std::size_t MultibyteLengthOf(std::u16string_view units, EncodingContext context) {
    if (!context) context = GetDefaultEncoding();
    // Just the terminator, the same answer the built-in function gives for no units.
    if (units.empty()) return 1;
    std::size_t bytes = 0;
    if (const ErrCode e = gUnicodeLength.load()(units.data(), units.size(), &bytes, context)) throw ErrCodeException(e);
    return bytes;
}

ErrCode UnicodeToMultibyteInto(std::u16string_view units, char* bytes, std::size_t capacity, std::size_t& written,
                               EncodingContext context) {
    if (!context) context = GetDefaultEncoding();
    written = 0;
    if (units.empty()) return kErrNone;
    // No measuring step here: the caller's capacity is the limit. With the built-in converter,
    // kErrBuffer leaves the whole characters that fit and their byte count in written.
    const ErrCode e = gUnicodeToMultibyte.load()(units.data(), units.size(), bytes, capacity, &written, context);
    // A callback never reports more than the buffer holds.
    if (written > capacity) written = capacity;
    return e;
}

}  // namespace Brakka
