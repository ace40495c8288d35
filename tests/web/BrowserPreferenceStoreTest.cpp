/*
 * Exercises a preference store that keeps its values as text under one browser storage key, with a
 * stand playing the browser. Values change in memory first and reach storage on a flush, which
 * must report failure honestly when storage refuses or another tab holds it. Building a further
 * store on the same key acts as the next page load and shows what was really stored. The stand's
 * storage, locks and write refusal are shared between tests, so the fixture resets them before
 * each one.
 */
#include "engine/web/BrowserPreferenceStore.h"
#include "BrowserStand.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using engine::BrowserPreferenceStore;
using engine::LogLevel;

namespace {
// Other names are built from this key: the .corrupt-N copies and the melodex-storage: lock. The
// literals below that spell them out must change with it.
constexpr const char* kKey = "melodex.preferences";

class BrowserPreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        web_test::InstallBrowserStand();
        web_test::ClearStorage();
        web_test::ForgetLocks();
        web_test::RefuseWrites(false);
    }
};
} // namespace

TEST(Base64, EncodesAndDecodesEveryPaddingLength) {
    // Lengths 0 to 4 cover no padding, two signs and one sign. The last case needs its explicit
    // length 3, or the string would end at the leading zero byte. Its bits split into 0, 15, 62
    // and 0, which gives AP+A.
    const struct {
        std::string bytes, text;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff\x80", 3), "AP+A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BrowserPreferenceStore::EncodeBase64(c.bytes), c.text);
        std::string back;
        ASSERT_TRUE(BrowserPreferenceStore::DecodeBase64(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes);
    }
}

TEST(Base64, RefusesWhatIsNotBase64) {
    // Among these are a length that is no multiple of four, too much padding, a foreign character,
    // and padding at the start or before the end.
    for (const char* text : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm\x00v"}) {
        std::string ignored;
        EXPECT_FALSE(BrowserPreferenceStore::DecodeBase64(text, ignored)) << text;
    }
}

TEST_F(BrowserPreferenceStoreTest, AFlushedValueIsThereForTheNextPage) {
    {
        BrowserPreferenceStore prefs(kKey);
        prefs.SetInt("Violin", 1);
        prefs.SetFloat("volume", 0.25f);
        EXPECT_TRUE(prefs.Flush());
    }
    // The first store is destroyed by now, so these values can only come from storage. The
    // defaults differ from what was set, so a lost value would show.
    BrowserPreferenceStore again(kKey);
    EXPECT_EQ(again.GetInt("Violin", 0), 1);
    EXPECT_EQ(again.GetFloat("volume", 1.0f), 0.25f);
    EXPECT_FALSE(again.HasKey("Guitar"));
}

TEST_F(BrowserPreferenceStoreTest, AFlushTheStorageRefusesFailsKeepsTheChangeAndWorksLater) {
    BrowserPreferenceStore prefs(kKey);
    web_test::RefuseWrites(true);
    engine::LogCapture log;
    prefs.SetInt("Violin", 1);
    EXPECT_FALSE(prefs.Flush()); // never reported as done
    EXPECT_FALSE(prefs.Flush());
    // Two flushes failed but only one error is logged, so a game that flushes often does not flood
    // the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1); // said once
    EXPECT_TRUE(log.Contains(LogLevel::Error, "QuotaExceededError"));
    EXPECT_EQ(web_test::Stored(kKey), "<absent>");
    EXPECT_EQ(prefs.GetInt("Violin", 0), 1);

    web_test::RefuseWrites(false);
    // Nothing was set again in between: the change stayed pending through both failures.
    EXPECT_TRUE(prefs.Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "stored again"));
    EXPECT_EQ(BrowserPreferenceStore(kKey).GetInt("Violin", 0), 1);
}

TEST_F(BrowserPreferenceStoreTest, ADamagedValueIsKeptAsideAndTheStoreStartsEmpty) {
    std::string good;
    {
        BrowserPreferenceStore prefs(kKey);
        prefs.SetInt("Violin", 1);
        ASSERT_TRUE(prefs.Flush());
        good = web_test::Stored(kKey);
    }
    std::string flipped = good;
    // Swaps in a different letter whatever was there. Both A and B belong to the base64 alphabet,
    // so the text still decodes and only the checksum can object.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A'; // a checksum mismatch
    const struct {
        const char* name;
        std::string stored;
        const char* problem;
    } cases[] = {{"not base64", "%%%", "not base64"}, {"a flipped byte", flipped, "checksum"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the copy the previous case set aside, so .corrupt-1 is free again and
        // expected in both cases.
        web_test::ClearStorage();
        web_test::ForgetLocks(); // a new page: the earlier store's tab is gone
        web_test::SetStored(kKey, c.stored);
        // Capturing starts before the store is built, because a damaged value is already noticed
        // during construction.
        engine::LogCapture log;
        BrowserPreferenceStore prefs(kKey);
        EXPECT_FALSE(prefs.HasKey("Violin"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "browser storage 'melodex.preferences'"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.problem));
        EXPECT_EQ(web_test::Stored(std::string(kKey) + ".corrupt-1"), c.stored);
        prefs.SetInt("Guitar", 1);
        EXPECT_TRUE(prefs.Flush());
        EXPECT_EQ(BrowserPreferenceStore(kKey).GetInt("Guitar", 0), 1);
    }
}

TEST_F(BrowserPreferenceStoreTest, ASecondDamagedValueTakesTheNextFreeName) {
    web_test::SetStored(std::string(kKey) + ".corrupt-1", "older");
    web_test::SetStored(kKey, "%%%");
    // Building the store is enough to move the damaged value aside, as no getter is called. An
    // earlier copy must not be overwritten, so the number goes up to 2.
    BrowserPreferenceStore prefs(kKey);
    EXPECT_EQ(web_test::Stored(std::string(kKey) + ".corrupt-1"), "older");
    EXPECT_EQ(web_test::Stored(std::string(kKey) + ".corrupt-2"), "%%%");
}

// Two tabs of the game on one origin: the first has the storage; the second says it plays without
// storing, keeps its progress in memory and, once the first has gone, stores it over what the
// first stored, so that both tabs' progress is there.
TEST_F(BrowserPreferenceStoreTest, ASecondTabStoresNothingUntilTheFirstHasGoneThenStoresOverIt) {
    // Held by pointer so that this tab can be closed in the middle of the test.
    auto first = std::make_unique<BrowserPreferenceStore>(kKey);
    EXPECT_EQ(first->Saving(), engine::SaveState::Saving);
    engine::LogCapture log;
    BrowserPreferenceStore second(kKey);
    second.SetInt("Violin", 1);
    EXPECT_FALSE(second.Flush()); // never pretends to have stored
    EXPECT_EQ(second.Saving(), engine::SaveState::OpenElsewhere);
    EXPECT_EQ(second.TryTakeOver(), engine::SaveState::OpenElsewhere);
    EXPECT_FALSE(second.Flush());
    // Two flushes and one attempt to take over were turned down, yet the warning appears once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1); // said once
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "another tab of the game"));

    first->SetInt("Guitar", 1);
    first->SetFloat("volume", 0.25f);
    ASSERT_TRUE(first->Flush());
    // A third store reads what is in storage right now: the first tab's flush went through and
    // Violin from the second has not leaked in.
    EXPECT_EQ(BrowserPreferenceStore(kKey).HasKey("Violin"), false);
    first.reset();
    // Destroying the store is followed by telling the stand that the lock is free. The lock's name
    // is a prefix plus the storage key.
    web_test::OtherTabHoldsLock("melodex-storage:melodex.preferences", false); // the first tab closes

    // Taking over reads what the first tab stored, lays this tab's own changes on top and writes
    // the result, so nothing is left unflushed although Flush is not called.
    EXPECT_EQ(second.TryTakeOver(), engine::SaveState::Saving);
    EXPECT_FALSE(second.HasUnflushedChanges());
    EXPECT_EQ(second.GetInt("Guitar", 0), 1); // read again on taking the storage
    // Clears the lock the second store now holds, so the next store starts like a freshly loaded
    // page.
    web_test::ForgetLocks();
    BrowserPreferenceStore reloaded(kKey);
    EXPECT_EQ(reloaded.GetInt("Guitar", 0), 1);
    EXPECT_EQ(reloaded.GetInt("Violin", 0), 1);
    EXPECT_EQ(reloaded.GetFloat("volume", 0.0f), 0.25f);
}
