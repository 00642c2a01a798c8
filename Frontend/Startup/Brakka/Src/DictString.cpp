/*
 * Implements a string that holds its text through an owned StringRep. A moved-from string has no
 * rep, so readers go through Rep(), which supplies a shared empty one, and writers test mRep
 * before assigning through it. Constructors convert other forms to UTF-16 first, the copy-out
 * methods convert back into buffers of the caller, and Compare goes through one callback shared by
 * the whole process.
 */
#include "Brakka/DictString.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <string>

#include "Brakka/ErrCode.h"
#include "DictionaryRegistry.h"
#include "DictionaryTable.h"
#include "StringRep.h"

namespace Brakka {

namespace {

// Built on first use, so it also serves strings that are used while other files' static objects
// are still being set up.
const Brakka_private::StringRep& EmptyRep() {
    static const Brakka_private::StringRep empty;
    return empty;
}

// Orders by code unit value, then by length: "a" against "c" gives -2, and "ab" against "abc"
// gives -1. Surrogates therefore sort below units from 0xE000 on.
std::int32_t BuiltinCompare(const char16_t* a, std::size_t m, const char16_t* b, std::size_t n) {
    const std::size_t common = std::min(m, n);
    for (std::size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return static_cast<std::int32_t>(a[i]) - static_cast<std::int32_t>(b[i]);
    // Text lengths stay far below 2^31 units (a value holds a 32-bit byte count).
    return static_cast<std::int32_t>(static_cast<std::int64_t>(m) - static_cast<std::int64_t>(n));
}

// Atomic, so the callback can be exchanged while other threads compare.
std::atomic<CompareFn> gCompare{&BuiltinCompare};

}  // namespace

DictString::DictString() : mRep(std::make_unique<Brakka_private::StringRep>()) {}

// A null pointer gives an empty string whatever the count says.
DictString::DictString(const char16_t* units, std::size_t count)
    : mRep(std::make_unique<Brakka_private::StringRep>(units, units ? count : 0)) {}

DictString::DictString(std::u16string_view units) : DictString(units.data(), units.size()) {}

DictString::DictString(const char16_t* text)
    : DictString(text, text ? std::char_traits<char16_t>::length(text) : 0) {}

DictString::DictString(const char* bytes, std::size_t count, EncodingContext context) {
    const std::u16string units = MultibyteToUnicode(std::string_view(bytes ? bytes : "", bytes ? count : 0), context);
    mRep = std::make_unique<Brakka_private::StringRep>(units.data(), units.size());
}

DictString::DictString(const char* text, EncodingContext context)
    : DictString(text, text ? std::strlen(text) : 0, context) {}

DictString::DictString(std::int32_t number) {
    const std::string digits = std::to_string(number);
    // The digits and the minus sign are ASCII, so widening each char gives the right UTF-16 unit.
    const std::u16string units(digits.begin(), digits.end());
    mRep = std::make_unique<Brakka_private::StringRep>(units.data(), units.size());
}

DictString::DictString(const Brakka_private::StringRep& rep)
    : mRep(std::make_unique<Brakka_private::StringRep>(rep)) {}

DictString::DictString(const DictString& other)
    : mRep(std::make_unique<Brakka_private::StringRep>(other.Rep())) {}

// The first byte is the count, so the text has at most 255 bytes and needs no terminator. Null
// gives an empty string.
DictString DictString::FromLengthPrefixed(const unsigned char* text, EncodingContext context) {
    if (!text) return {};
    return DictString(reinterpret_cast<const char*>(text + 1), text[0], context);
}

DictString DictString::FromKey(const char* keyText, std::int32_t dictionaryId, EncodingContext context) {
    return Brakka_private::DictionaryRegistry::Get().TableFor(dictionaryId).Lookup(keyText, context);
}

DictString DictString::FromIndex(std::int32_t index, std::int32_t dictionaryId) {
    return Brakka_private::DictionaryRegistry::Get().TableFor(dictionaryId).ValueAt(index);
}

// A moved-from string reads as empty.
DictString::DictString(DictString&& other) noexcept : mRep(std::move(other.mRep)) {}

DictString& DictString::operator=(const DictString& other) {
    if (this == &other) return *this;
    if (mRep) *mRep = other.Rep();
    else mRep = std::make_unique<Brakka_private::StringRep>(other.Rep());
    return *this;
}

// Swaps instead of emptying: other receives this string's old text and frees it when it is
// destroyed or assigned.
DictString& DictString::operator=(DictString&& other) noexcept {
    mRep.swap(other.mRep);
    return *this;
}

DictString::~DictString() = default;

void DictString::Clear() {
    if (mRep) *mRep = EmptyRep();
}

// The new rep is complete before the old one is replaced, because units may view this string's own
// text, as the substring passed by Trim does.
void DictString::Assign(std::u16string_view units) {
    const Brakka_private::StringRep rep(units.data(), units.size());
    if (mRep) *mRep = rep;
    else mRep = std::make_unique<Brakka_private::StringRep>(rep);
}

const Brakka_private::StringRep& DictString::Rep() const { return mRep ? *mRep : EmptyRep(); }
const char16_t* DictString::Data() const { return Rep().Units(); }
std::size_t DictString::Length() const { return Rep().UnitCount(); }

// The capacity includes the terminator. Five units into a capacity of 4 copy three units and a 0,
// then return 3, or throw with the buffer already filled. A missing or zero-sized buffer throws
// even for empty text when throwIfSmall is set.
std::size_t DictString::CopyUnits(char16_t* buffer, std::size_t capacity, bool throwIfSmall) const {
    if (!buffer || capacity == 0) {
        if (throwIfSmall) throw ErrCodeException(kErrBuffer);
        return 0;
    }
    const std::size_t n = std::min(Length(), capacity - 1);
    std::copy_n(Data(), n, buffer);
    buffer[n] = 0;
    if (n < Length() && throwIfSmall) throw ErrCodeException(kErrBuffer);
    return n;
}

// The full capacity is used for text. A null buffer counts as room for nothing, which is an error
// only if there is text to copy.
std::size_t DictString::CopyUnitsNoTerminator(char16_t* buffer, std::size_t capacity, bool throwIfSmall) const {
    const std::size_t n = buffer ? std::min(Length(), capacity) : 0;
    if (n > 0) std::copy_n(Data(), n, buffer);
    if (n < Length() && throwIfSmall) throw ErrCodeException(kErrBuffer);
    return n;
}

std::size_t DictString::MultibyteLength(EncodingContext context) const { return MultibyteLengthOf(View(), context); }

bool DictString::ToMultibyte(char* buffer, std::size_t size, EncodingContext context, bool throwIfSmall) const {
    if (!buffer || size == 0) {
        if (IsEmpty() && buffer) return true;
        if (throwIfSmall) throw ErrCodeException(kErrBuffer);
        return false;
    }
    std::size_t written = 0;
    // One byte is held back for the terminator. When the text does not fit, the part that was
    // written stays in the buffer, terminated; after another error the buffer is emptied and the
    // exception is thrown whatever throwIfSmall says.
    const ErrCode e = UnicodeToMultibyteInto(View(), buffer, size - 1, written, context);
    buffer[written] = '\0';
    if (e == kErrBuffer) {
        if (throwIfSmall) throw ErrCodeException(kErrBuffer);
        return false;
    }
    if (e != kErrNone) {
        buffer[0] = '\0';
        throw ErrCodeException(e);
    }
    return true;
}

bool DictString::ToLengthPrefixed(unsigned char* buffer, std::size_t size, EncodingContext context,
                                  bool throwIfSmall) const {
    // Leaves an empty string with count 0, as far as the buffer has room, and not a shortened text
    // as ToMultibyte does.
    const auto tooSmall = [&] {
        if (buffer && size > 0) buffer[0] = 0;
        if (buffer && size > 1) buffer[1] = 0;
        if (throwIfSmall) throw ErrCodeException(kErrBuffer);
        return false;
    };
    if (!buffer || size < 2) return tooSmall();
    // The count must fit its one byte.
    const std::size_t needed = MultibyteLength(context) - 1;
    // Besides the text, the count byte and the terminator need room: 255 bytes of text need a
    // buffer of 257, and 256 bytes fit no buffer.
    if (needed > 255 || needed + 2 > size) return tooSmall();
    std::size_t written = 0;
    const ErrCode e = UnicodeToMultibyteInto(View(), reinterpret_cast<char*>(buffer + 1), size - 2, written, context);
    if (e == kErrBuffer) return tooSmall();
    if (e != kErrNone) {
        buffer[0] = 0;
        buffer[1] = 0;
        throw ErrCodeException(e);
    }
    buffer[0] = static_cast<unsigned char>(written);
    buffer[1 + written] = 0;
    return true;
}

// Characters that are no digits are skipped but make the result false: "-12a3" gives -123 and
// false. A sign counts only as the first character, while digits may come from any script
// DigitValue knows.
bool DictString::ToInteger(std::int32_t& value) const {
    const std::u16string_view text = View();
    value = 0;
    if (text.empty()) return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        i = 1;
    }
    // The negative range reaches one further, so "-2147483648" is accepted, while "2147483648" is
    // cut to 2147483647 with false.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    bool clean = true;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit < 0) {
            clean = false;
            continue;
        }
        magnitude = magnitude * 10 + digit;
        // Clamping at every step keeps the 64-bit magnitude from overflowing, however many digits
        // follow.
        if (magnitude > limit) {
            magnitude = limit;
            clean = false;
        }
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return clean;
}

// True for empty text too.
bool DictString::IsAllWhiteSpace() const {
    const std::u16string_view text = View();
    return std::all_of(text.begin(), text.end(), IsWhiteSpace);
}

std::int32_t DictString::Compare(const DictString& other) const {
    // Strings that share a value, and two empty strings, are equal without a call to the callback.
    if (Rep().Value() == other.Rep().Value() || (IsEmpty() && other.IsEmpty())) return 0;
    return gCompare.load()(Data(), Length(), other.Data(), other.Length());
}

CompareFn SetCompareCallback(CompareFn callback) {
    // Null restores the built-in order. The change applies to every later Compare in the process.
    gCompare.store(callback ? callback : &BuiltinCompare);
    return &BuiltinCompare;
}

// Refuses a count of 0 too, so a value fresh from ByteRunValue::Make fails until something holds a
// reference to it.
const Brakka_private::RefCountObj* RequireAlive(const Brakka_private::RefCountObj* const* object) {
    if (!object || !*object || (*object)->RefCount() <= 0) throw ErrCodeException(kErrParameter);
    return *object;
}

}  // namespace Brakka
