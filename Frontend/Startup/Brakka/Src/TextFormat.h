#pragma once
// Loading and writing the text form of a dictionary.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace Brakka_private {

class DictionaryTable;

// The magic that opens the binary form.
inline constexpr std::string_view kBinaryMagic = "Tessary Binary Format";

// Text or binary, told by the magic. Nothing is thrown: a rejected file,
// a failing conversion or exhausted memory clears the valid flag.
void LoadFromStream(DictionaryTable& table, std::istream& stream);
void LoadFromMemory(DictionaryTable& table, const unsigned char* bytes, std::size_t length);

// Whether a key can be written as text and read back as itself. Keys are not
// unescaped when read, so a key holding NUL, a line break, "=" or a bare
// quotation mark (possible only through units reduced to their low byte)
// has no text form.
bool IsWritableKey(std::string_view key);

// One quoted UTF-16LE line: "$$$key=escaped value", CR, LF.
void WriteTextLine(std::ostream& stream, std::string_view key, std::u16string_view value);

// Writes a byte-order mark and one quoted UTF-16LE line per entry, escaping
// whatever the reader would otherwise change. Entries whose key has no text
// form are left out rather than written as a different or corrupting line.
void WriteText(const DictionaryTable& table, std::ostream& stream);
// The escaped form of a value, as WriteText puts it between the quotes.
std::u16string EscapeValue(std::u16string_view value);

}  // namespace Brakka_private
