#include "engine/core/Utf16.h"

#include <gtest/gtest.h>

TEST(Utf16, CountsCodeUnitsAndRoundTrips) {
    struct Case {
        const char* utf8;
        std::size_t units;
    };
    for (Case c : {Case{"", 0}, Case{"Tuba", 4}, Case{"Cor anglais", 11}, Case{"Bağlama", 7}, Case{"𝄞 clef", 7}}) {
        EXPECT_EQ(engine::Utf16Length(c.utf8), c.units) << c.utf8;
        EXPECT_EQ(engine::ToUtf8(engine::ToUtf16(c.utf8)), c.utf8);
    }
    EXPECT_EQ(engine::ToUtf16("\xff"), u"\uFFFD") << "malformed bytes are replaced, never read past";
    EXPECT_EQ(engine::ToUtf16("\xe2\x82"), u"\uFFFD\uFFFD");
}

TEST(Utf16, UpperCasingIsInvariantAndOneToOne) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (Case c : {Case{"violin", "VIOLIN"}, Case{"ıi", "II"}, Case{"straße", "STRAßE"}, Case{"ÿé", "ŸÉ"},
                   Case{"bağlama", "BAĞLAMA"}, Case{"σς", "ΣΣ"}, Case{"балалайка", "БАЛАЛАЙКА"}, Case{"a1-b", "A1-B"}}) {
        EXPECT_EQ(engine::ToUpperInvariant(c.in), c.out) << c.in;
        EXPECT_EQ(engine::Utf16Length(engine::ToUpperInvariant(c.in)), engine::Utf16Length(c.in));
    }
    EXPECT_TRUE(engine::EqualsIgnoreCaseInvariant("Grand Piano", "gRAND pIANO"));
    EXPECT_FALSE(engine::EqualsIgnoreCaseInvariant("Oboe", "Oboes"));
}
