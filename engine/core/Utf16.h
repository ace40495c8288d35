#pragma once
// Text is UTF-8 everywhere; where the game's rules count or compare characters (letters, lengths)
// they count UTF-16 code units. These convert between the two and upper-case with one invariant,
// one-to-one mapping (never the current locale's rules), so that both sides of a comparison and
// what is shown always agree.
#include <string>
#include <string_view>

namespace engine {

std::u16string ToUtf16(std::string_view utf8);  // malformed bytes become U+FFFD
std::string ToUtf8(std::u16string_view utf16);   // lone surrogates become U+FFFD
std::size_t Utf16Length(std::string_view utf8);  // the number of UTF-16 code units
// Decodes the code point at byte `i` and moves `i` past it; a byte that starts no well-formed
// sequence (overlong, surrogate, past U+10FFFF, cut short) gives U+FFFD and moves by one.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i);

// The invariant simple upper-case mapping of one code unit: Unicode's simple upper-case mapping
// (UnicodeData.txt, generated into a table at build time) for every character of the Basic
// Multilingual Plane that has one; every other unit, surrogates included, maps to itself. One unit
// in, one unit out: lengths never change ("ß" stays "ß", never "SS").
char16_t ToUpperInvariant(char16_t c);
std::u16string ToUpperInvariant(std::u16string_view text);
std::string ToUpperInvariant(std::string_view utf8);
// Ordinal comparison ignoring case: equal lengths and equal units once upper-cased.
bool EqualsIgnoreCaseInvariant(std::string_view a, std::string_view b);

} // namespace engine
