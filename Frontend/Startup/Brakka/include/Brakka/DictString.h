#pragma once
// An immutable, reference-counted UTF-16 text: the values of a dictionary.
// Copies share the same units; nothing changes them in place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Brakka/Encoding.h"

namespace Brakka_private {
class StringRep;
class RefCountObj;
}

namespace Brakka {

// Compares two runs of units: negative, 0 or positive.
using CompareFn = std::int32_t (*)(const char16_t* a, std::size_t countA, const char16_t* b, std::size_t countB);

class DictString {
public:
    DictString();
    DictString(const char16_t* units, std::size_t count);
    explicit DictString(std::u16string_view units);
    // A NUL-terminated UTF-16 text (null gives empty).
    explicit DictString(const char16_t* text);
    // Converts 8-bit text with the context (the default encoding when null).
    DictString(const char* bytes, std::size_t count, EncodingContext context);
    DictString(const char* text, EncodingContext context);
    // Its decimal digits, with a leading "-" when negative.
    explicit DictString(std::int32_t number);
    explicit DictString(const Brakka_private::StringRep& rep);
    // The bytes after the length byte of a length-prefixed narrow text.
    static DictString FromLengthPrefixed(const unsigned char* text, EncodingContext context);
    // Lookup in the registry's dictionary of the id.
    static DictString FromKey(const char* keyText, std::int32_t dictionaryId, EncodingContext context);
    // ValueAt in the registry's dictionary of the id.
    static DictString FromIndex(std::int32_t index, std::int32_t dictionaryId);
    DictString(const DictString& other);
    DictString(DictString&& other) noexcept;
    DictString& operator=(const DictString& other);
    DictString& operator=(DictString&& other) noexcept;
    ~DictString();

    void Clear();
    const char16_t* Data() const;
    std::size_t Length() const;
    std::size_t LengthWithTerminator() const { return Length() + 1; }
    bool IsEmpty() const { return Length() == 0; }
    std::u16string_view View() const { return {Data(), Length()}; }

    // At most capacity - 1 units and a terminating 0 (nothing for capacity
    // 0); when the text did not fit and throwIfSmall is set, throws "BUFF"
    // after copying. The units copied.
    std::size_t CopyUnits(char16_t* buffer, std::size_t capacity, bool throwIfSmall) const;
    // At most capacity units, no terminator; the same "BUFF" rule.
    std::size_t CopyUnitsNoTerminator(char16_t* buffer, std::size_t capacity, bool throwIfSmall) const;
    // Bytes of the 8-bit form including the terminating 0.
    std::size_t MultibyteLength(EncodingContext context) const;
    std::size_t LengthPrefixedLength(EncodingContext context) const { return MultibyteLength(context); }
    // Converts into the buffer and terminates it (whenever size > 0). A too
    // small buffer gives false, or throws "BUFF" when throwIfSmall is set;
    // other conversion errors always throw.
    bool ToMultibyte(char* buffer, std::size_t size, EncodingContext context, bool throwIfSmall) const;
    // The byte count in the first byte, then the text, then a 0. A text of
    // more than 255 bytes counts as a too small buffer; too small without
    // throwIfSmall leaves an empty length-prefixed text.
    bool ToLengthPrefixed(unsigned char* buffer, std::size_t size, EncodingContext context, bool throwIfSmall) const;
    // An optional ASCII "-" or "+", then digits of any script in the digit
    // table; a unit that is no digit is skipped and makes the result false,
    // as does a value outside 32 bits (saturated at the limit). An empty
    // text gives false and 0.
    bool ToInteger(std::int32_t& value) const;
    bool IsAllWhiteSpace() const;

    // 0 when both share one value or both are empty, else the compare
    // callback on both unit runs.
    std::int32_t Compare(const DictString& other) const;
    friend bool operator==(const DictString& a, const DictString& b) { return a.Compare(b) == 0; }
    friend bool operator!=(const DictString& a, const DictString& b) { return a.Compare(b) != 0; }
    friend bool operator<(const DictString& a, const DictString& b) { return a.Compare(b) < 0; }
    friend bool operator<=(const DictString& a, const DictString& b) { return a.Compare(b) <= 0; }
    friend bool operator>(const DictString& a, const DictString& b) { return a.Compare(b) > 0; }
    friend bool operator>=(const DictString& a, const DictString& b) { return a.Compare(b) >= 0; }

    // Each edit builds a new value only when something changes.
    // Every caret directly followed by the character "0" + n becomes text.
    void ReplaceParam(int n, std::u16string_view text);
    bool HasParam(int n) const { return CountParam(n) > 0; }
    std::size_t CountParam(int n) const;
    // Replaces the occurrence-th tag < param name = "name" /> (spaces allowed
    // between the parts); false when there is none (or occurrence < 1).
    bool ReplaceParamTag(const char* name, std::u16string_view text, int occurrence = 1);
    // Leading and trailing U+0020.
    void Trim();
    // One final U+2026, else three final periods.
    void RemoveTrailingEllipsis();
    // One final U+2026 becomes three periods.
    void ExpandTrailingEllipsis();
    // Cuts before a space directly followed by U+0008 and drops each "&"
    // not followed by a space (the character after it is kept as it is).
    void RemoveMnemonics();
    void ColonsToHyphens();
    // Cuts at the last "."; false, changing nothing, when there is none.
    bool RemoveExtension();

    const Brakka_private::StringRep& Rep() const;

private:
    void Assign(std::u16string_view units);

    std::unique_ptr<Brakka_private::StringRep> mRep;
};

bool IsWhiteSpace(char16_t unit);
bool IsMinusSign(char16_t unit);
bool IsPlusSign(char16_t unit);
// The digit's value by the digit table of many scripts, or -1.
int DigitValue(char16_t unit);
inline char16_t ByteSwap(char16_t unit) { return static_cast<char16_t>((unit >> 8) | (unit << 8)); }

// The object when the pointer and the object are there and still counted;
// throws "PARM" otherwise.
const Brakka_private::RefCountObj* RequireAlive(const Brakka_private::RefCountObj* const* object);

// Replaces the compare callback (null restores the built-in); returns the
// built-in.
CompareFn SetCompareCallback(CompareFn callback);

}  // namespace Brakka
