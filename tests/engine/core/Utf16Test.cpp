/*
 * Checks the conversion between UTF-8 and UTF-16, the counting of code units, and upper-casing
 * that keeps the length unchanged. The last test compares the mapping with the system's Unicode
 * data file and stops at its first assertion if that file cannot be opened.
 */
#include "engine/core/Utf16.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

TEST(Utf16, CountsCodeUnitsAndRoundTrips) {
    struct Case {
        const char* utf8;
        std::size_t units;
    };
    // The clef sign lies outside the basic plane and takes a surrogate pair: 2 units, a space and
    // 4 letters make 7. "Bağlama" is 7 units although it takes 8 bytes in UTF-8.
    for (Case c : {Case{"", 0}, Case{"Tuba", 4}, Case{"Cor anglais", 11}, Case{"Bağlama", 7}, Case{"𝄞 clef", 7}}) {
        EXPECT_EQ(engine::Utf16Length(c.utf8), c.units) << c.utf8;
        EXPECT_EQ(engine::ToUtf8(engine::ToUtf16(c.utf8)), c.utf8);
    }
    EXPECT_EQ(engine::ToUtf16("\xff"), u"\uFFFD") << "malformed bytes are replaced, never read past";
    // A three-byte sequence cut short gives one replacement for each of its two bytes, not one for
    // the whole.
    EXPECT_EQ(engine::ToUtf16("\xe2\x82"), u"\uFFFD\uFFFD");
}

TEST(Utf16, UpperCasingIsInvariantAndOneToOne) {
    struct Case {
        const char* in;
        const char* out;
    };
    // ß stays as it is, since its full capital "SS" would add a unit. Both forms of small sigma
    // share one capital.
    for (Case c : {Case{"violin", "VIOLIN"}, Case{"ıi", "II"}, Case{"straße", "STRAßE"}, Case{"ÿé", "ŸÉ"},
                   Case{"bağlama", "BAĞLAMA"}, Case{"σς", "ΣΣ"}, Case{"балалайка", "БАЛАЛАЙКА"}, Case{"a1-b", "A1-B"}}) {
        EXPECT_EQ(engine::ToUpperInvariant(c.in), c.out) << c.in;
        EXPECT_EQ(engine::Utf16Length(engine::ToUpperInvariant(c.in)), engine::Utf16Length(c.in));
    }
    EXPECT_TRUE(engine::EqualsIgnoreCaseInvariant("Grand Piano", "gRAND pIANO"));
    EXPECT_FALSE(engine::EqualsIgnoreCaseInvariant("Oboe", "Oboes"));
}

// Every code unit of the Basic Multilingual Plane against field 12 of the Unicode Character
// Database (Debian's unicode-data), read here on its own.
TEST(Utf16, UpperCasingFollowsTheSimpleUnicodeMappingOfTheWholeBasicPlane) {
    std::ifstream data("/usr/share/unicode/UnicodeData.txt");
    ASSERT_TRUE(data) << "install Debian's unicode-data package";
    std::vector<char16_t> expected(0x10000);
    // Starts as the identity, because a unit without a mapping must come back unchanged.
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<char16_t>(i);
    int mappings = 0;
    for (std::string line; std::getline(data, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string f; std::getline(split, f, ';');)
            fields.push_back(f);
        // An empty field 12 means the character has no simple capital, so its identity entry
        // stands.
        if (fields.size() < 13 || fields[12].empty())
            continue;
        const unsigned long from = std::stoul(fields[0], nullptr, 16),
                            to = std::stoul(fields[12], nullptr, 16);
        if (from > 0xFFFF || to > 0xFFFF)
            continue;
        expected[from] = static_cast<char16_t>(to);
        ++mappings;
    }
    // Guards against a file that parses to almost nothing, which would leave the table close to
    // the identity.
    EXPECT_GT(mappings, 1000);
    int wrong = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char16_t got = engine::ToUpperInvariant(static_cast<char16_t>(i));
        // The count rises on each mismatch but only the first ten are printed: 25 wrong units give
        // ten messages and a final count of 25.
        if (got != expected[i] && ++wrong <= 10)
            ADD_FAILURE() << std::hex << "U+" << i << " gives U+" << static_cast<int>(got) << ", not U+"
                          << static_cast<int>(expected[i]);
    }
    EXPECT_EQ(wrong, 0);
    // Beyond Greek and Cyrillic, as the catalogue may need: Armenian, Georgian, digraphs, full width.
    EXPECT_EQ(engine::ToUpperInvariant("աǆⓐｍ"), "ԱǄⒶＭ");
    EXPECT_EQ(engine::ToUpperInvariant("ǅ"), "Ǆ"); // a title-case digraph has its capital too
    EXPECT_EQ(engine::ToUpperInvariant("𐐨"), "𐐨"); // outside the basic plane: as it is, one to one
}
