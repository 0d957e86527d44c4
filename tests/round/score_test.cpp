/*
 * Checks score arithmetic and comparison, and how the game data asset balances and validates its
 * values when loaded. The score and balancing tests run tables of cases, with the balancing ones
 * calling the serialization hooks directly. The last test reads the authored GameData.json, breaks
 * one key at a time and expects the loader to refuse it, so that file must exist under the asset
 * root.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "round/GameDataSO.h"
#include "round/RoundTypes.h"

namespace bw {
namespace {

struct ScoreCase {
    const char* what;
    Score start;
    bool like;  // ++ when true, -- otherwise
    Score expected;
};

TEST(ScoreTest, LikesAndDislikes) {
    // The three values are likes, dislikes and net score. A like raises the first and the last:
    // (3, 1, 2) becomes (4, 1, 3). A dislike moves one point from net to dislikes, giving (3, 2,
    // 1), but at a net of zero or less it changes nothing, not even the dislike count.
    const ScoreCase cases[] = {
        {"like", Score(3, 1, 2), true, Score(4, 1, 3)},
        {"like from zero", Score(0, 0, 0), true, Score(1, 0, 1)},
        {"dislike counts above zero", Score(3, 1, 2), false, Score(3, 2, 1)},
        {"dislike at zero does not count", Score(5, 5, 0), false, Score(5, 5, 0)},
        {"dislike below zero does not count", Score(1, 0, -3), false, Score(1, 0, -3)},
    };
    for (const auto& c : cases) {
        Score s = c.start;
        if (c.like)
            ++s;
        else
            --s;
        EXPECT_EQ(s, c.expected) << c.what;
    }
}

TEST(ScoreTest, Constructors) {
    EXPECT_EQ(Score(10, 4).diffScore, 6);
    EXPECT_EQ(Score(4, 10).diffScore, 0) << "net score clamps at zero";
    // Plain subtraction would give the largest int plus 5 and overflow, so the result stops at the
    // limit.
    EXPECT_EQ(Score(std::numeric_limits<int32_t>::max(), -5).diffScore,
              std::numeric_limits<int32_t>::max())
        << "and at the largest int";
    // 1 - 2 would clamp to 0, so the 99 shows that this constructor derives nothing.
    Score kept(1, 2, 99);
    EXPECT_EQ(kept.diffScore, 99) << "three values stay as given";
    Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        Score r(true);
        ASSERT_GE(r.like, 50);
        ASSERT_LT(r.like, 100);
        ASSERT_GE(r.dislike, 0);
        ASSERT_LT(r.dislike, 50);
        // No clamping can interfere here: the smallest possible net is 50 - 49 = 1.
        ASSERT_EQ(r.diffScore, r.like - r.dislike);
    }
}

TEST(ScoreTest, ComparisonsUseTheNetScoreEqualityAllFields) {
    EXPECT_TRUE(Score(10, 0, 5) > Score(1, 0, 4));
    EXPECT_TRUE(Score(1, 0, 4) < Score(10, 0, 5));
    // Equal net scores rank as neither greater nor less even when the other fields differ, and ==
    // still tells them apart. So "neither is greater" must not be read as "equal".
    EXPECT_FALSE(Score(10, 0, 5) > Score(1, 1, 5));
    EXPECT_FALSE(Score(10, 0, 5) == Score(9, 0, 5));
    EXPECT_TRUE(Score(10, 0, 5) != Score(10, 1, 5));
    EXPECT_TRUE(Score(7, 2, 5) == Score(7, 2, 5));
}

// The remembered counts are what an edit is measured against: the count that differs from its
// remembered value was edited, and the other becomes ten minus it.
struct BalanceCase {
    const char* what;
    uint8_t remMessage, remStickers;  // remembered
    uint8_t message, stickers;        // after the edit
    uint8_t expectMessage, expectStickers;
    uint8_t expectRemMessage, expectRemStickers;
};

TEST(GameDataTest, BalancingKeepsTheCountsAtTen) {
    // With 5/5 remembered, editing messages to 7 gives stickers 10 - 7 = 3. With 7/3 remembered,
    // editing stickers to 4 gives messages 10 - 4 = 6 while the remembered 7 stays. For 12 the
    // other count is 10 - 12 = -2, which is 254 in an 8-bit unsigned value.
    const BalanceCase cases[] = {
        {"messages edited", 5, 5, 7, 5, 7, 3, 7, 3},
        // The derived count is not remembered: the next load confirms it.
        {"stickers edited", 7, 3, 7, 4, 6, 4, 7, 4},
        {"both edited: messages win", 5, 5, 8, 8, 8, 2, 8, 2},
        {"nothing edited", 6, 4, 6, 4, 6, 4, 6, 4},
        {"unsigned wrap", 5, 5, 12, 5, 12, 254, 12, 254},
    };
    for (const auto& c : cases) {
        GameDataSO data;
        data._curChanceMessage = c.remMessage;
        data._curChanceStickers = c.remStickers;
        data.contentSetup.chanceMessage = c.message;
        data.contentSetup.chanceStickers = c.stickers;
        data.OnAfterDeserialize();
        EXPECT_EQ(data.contentSetup.chanceMessage, c.expectMessage) << c.what;
        EXPECT_EQ(data.contentSetup.chanceStickers, c.expectStickers) << c.what;
        EXPECT_EQ(data._curChanceMessage, c.expectRemMessage) << c.what;
        EXPECT_EQ(data._curChanceStickers, c.expectRemStickers) << c.what;
        // This matters most for the edited stickers: messages are now 6 against a remembered 7, so
        // they count as edited, and 10 - 6 gives the same 4 again.
        data.OnAfterDeserialize();  // a second load changes nothing
        EXPECT_EQ(data.contentSetup.chanceMessage, c.expectMessage) << c.what;
        EXPECT_EQ(data.contentSetup.chanceStickers, c.expectStickers) << c.what;
    }
}

TEST(GameDataTest, SaveRemembersTheCounts) {
    GameDataSO data;
    data.contentSetup.chanceMessage = 4;
    data.contentSetup.chanceStickers = 6;
    // Saving records 4 and 6 as the remembered counts, so the load after it finds no edit to
    // balance.
    data.OnBeforeSerialize();
    data.OnAfterDeserialize();
    EXPECT_EQ(data.contentSetup.chanceMessage, 4);
    EXPECT_EQ(data.contentSetup.chanceStickers, 6);
}

// The upgrade's amounts feed the round's target (start likes plus the limit) and prices, so a
// value that would overflow them is refused with the key, not wrapped.
TEST(GameDataTest, UpgradeAmountsOutOfRangeNameTheirKey) {
    std::ifstream in(Paths::AssetRoot() / "data" / "GameData.json");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json authored = nlohmann::json::parse(text.str());
    struct Case {
        const char* key;
        long long value;
    };
    // 2147483600 still fits a 32-bit int but leaves only 47 before the limit, so adding the start
    // likes could overflow.
    for (const Case& c : {Case{"differenceLimit", 2147483600LL}, Case{"differenceLimit", -1},
                          Case{"startPrice", 5'000'000LL}, Case{"addLikesOneUpgrade", 0}}) {
        // Each case breaks a fresh copy, so the error can only concern its own key.
        nlohmann::json broken = authored;
        broken["upgrade"][c.key] = c.value;
        GameDataSO data;
        try {
            Resources::ReadFromText(data, broken.dump(), "GameData");
            ADD_FAILURE() << c.key << " = " << c.value << " was accepted";
        } catch (const AssetError& e) {
            // The message must hold the key's path, such as "upgrade/differenceLimit", so that
            // whoever edits the file can find the value.
            EXPECT_NE(std::string(e.what()).find(std::string("upgrade/") + c.key),
                      std::string::npos)
                << e.what();
        }
    }
    // The untouched data must load through the same path, which shows that the refusals come from
    // the changed values.
    GameDataSO data;
    EXPECT_NO_THROW(Resources::ReadFromText(data, authored.dump(), "GameData"));
}

}  // namespace
}  // namespace bw
