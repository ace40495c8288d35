/*
 * Converts text between UTF-8 and UTF-16, and upper-cases or compares it one UTF-16 code unit at a
 * time. Decoding UTF-8 goes through NextCodePoint, and ToUtf16 splits its results into surrogate
 * pairs where needed. The UTF-8 forms of upper-casing and comparison convert first and then look
 * units up in one constant table. Malformed input is replaced rather than reported.
 */
#include "engine/core/Utf16.h"

#include <algorithm>
#include <iterator>

namespace engine {

// Needs i < s.size(). Each path moves i by at least one, so a loop like ToUtf16's ends on any
// input.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t length = 0;
    char32_t c = 0;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are left out here and the
    // range check below need not cover length 2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
    }
    // Moving by one lets the following bytes be tried on their own: E2 82 at the end of the text
    // gives two U+FFFD.
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return c;
}

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough room: a byte never yields more than one unit, and four-byte sequences yield two.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = NextCodePoint(s, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give 0xD83D and the low ten, 0x200,
            // give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::size_t Utf16Length(std::string_view utf8) { return ToUtf16(utf8).size(); }

namespace {
struct CaseMapping {
    char16_t lower, upper;
};
// Every code unit of the Basic Multilingual Plane with a simple upper-case mapping, by code point
// (generated at build time from UnicodeData.txt: see UpperCaseTable.cmake).
constexpr CaseMapping kUpperCase[] =
#include "UpperCaseTable.inc"
    ;
} // namespace

char16_t ToUpperInvariant(char16_t c) {
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    const auto* end = std::end(kUpperCase);
    // The search needs the table sorted by lower. It stops at the first entry not below c, which
    // may be another character's or the end, hence the check before upper is used.
    const auto* at = std::lower_bound(std::begin(kUpperCase), end, c,
                                      [](const CaseMapping& m, char16_t v) { return m.lower < v; });
    return at != end && at->lower == c ? at->upper : c;
}

std::u16string ToUpperInvariant(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        c = ToUpperInvariant(c);
    return out;
}

std::string ToUpperInvariant(std::string_view utf8) { return ToUtf8(ToUpperInvariant(ToUtf16(utf8))); }

// Lengths are compared in units after conversion, so texts of different byte lengths can still be
// equal.
bool EqualsIgnoreCaseInvariant(std::string_view a, std::string_view b) {
    const std::u16string ua = ToUtf16(a), ub = ToUtf16(b);
    if (ua.size() != ub.size())
        return false;
    for (std::size_t i = 0; i < ua.size(); ++i)
        if (ToUpperInvariant(ua[i]) != ToUpperInvariant(ub[i]))
            return false;
    return true;
}

} // namespace engine
