// The description as the screens show it: trimmed, and with the name's words blanked until the
// instrument is solved.
#include "src/quiz/InstrumentDescription.h"

#include <gtest/gtest.h>

namespace {

using Melodex::InstrumentDescription;

// Pins how an instrument's authored description becomes the text a screen shows. Blanking and
// trimming are tested on their own, then together through ForPlayer. Each word of the name is
// hidden separately, wherever its letters occur, by one underscore per character: "Bass Drum"
// turns "a drum for bass" into "a ____ for ____", and "Contrabass" becomes "Contra____".
// Characters count, not bytes, so "Cuíca" takes five, while the unaccented "cuica" stays readable.
TEST(InstrumentDescription, EveryWordOfTheNameInAnyCaseBecomesALineOfItsLength) {
    struct Case {
        const char* name;
        const char* text;
        const char* blanked;
    } cases[] = {
        {"Violin", "The violin is a Violin, a VIOLIN.", "The ______ is a ______, a ______."},
        {"Violin", " \tViolins and violinists play.\n", "______s and ______ists play."},
        {"Violin", "A viola is no violin's cousin.", "A viola is no ______'s cousin."},
        {"Bass Drum", "The bass drum: a drum for bass.", "The ____ ____: a ____ for ____."},
        {"Double Bass", "Contrabass, double-bass.", "Contra____, ______-____."}, // inside a word too
        {"Oboe", "", ""},
        {"", "Nothing to hide.", "Nothing to hide."},
        {"Cuíca",
         "La cuíca, CUÍCA (\xE2\x80\x98"
         "cuica\xE2\x80\x99).",
         "La _____, _____ (\xE2\x80\x98"
         "cuica\xE2\x80\x99)."},
        {"Cello", "The violoncello", "The violon_____"},
        {"Oboe", "oboeoboe", "________"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstrumentDescription::WithNameBlanked(c.text, c.name), c.blanked)
            << c.name << ": " << c.text;
}

// Text made only of white space comes back empty, and text with nothing to trim comes back as it
// was.
TEST(InstrumentDescription, TheFullTextHasNoLeadingOrTrailingWhiteSpace) {
    EXPECT_EQ(InstrumentDescription::Full("  \t The harp.\n "), "The harp.");
    EXPECT_EQ(InstrumentDescription::Full(" \n\t"), "");
    EXPECT_EQ(InstrumentDescription::Full("The harp."), "The harp.");
}

TEST(InstrumentDescription, ForThePlayerTheNameShowsOnlyOnceSolved) {
    Melodex::InstrumentInfo harp;
    harp.instrumentName = "Harp";
    // The authored leading space is gone from both results, so trimming does not depend on the
    // solved flag.
    harp.description = " The harp has strings.";
    EXPECT_EQ(InstrumentDescription::ForPlayer(harp, false), "The ____ has strings.");
    EXPECT_EQ(InstrumentDescription::ForPlayer(harp, true), "The harp has strings.");
}

} // namespace
