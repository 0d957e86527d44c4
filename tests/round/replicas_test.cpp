/*
 * Checks the pools that hand out message lines and the step that puts smile tags into a text. A
 * pool gives each of its lines once in random order before any comes back, while InsertSmiles
 * takes a chance and a range of smile numbers. The tests that depend on random draws seed the
 * generator first, so their runs repeat.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/core/Random.h"
#include "round/Message.h"
#include "round/Replicas.h"

namespace bw {
namespace {

TEST(ReplicasTest, EveryLineOncePerCycleThenANewCycle) {
    Random::Seed(11);
    Replicas pool("one\r\ntwo\n\nthree\r");
    EXPECT_EQ(pool.LineCount(), 3u) << "CRLF and blank lines are harmless";
    // The set equals all three lines only if no draw repeats, since a duplicate would leave it
    // with two. The later cycles show that the pool refills once it is used up.
    for (int cycle = 0; cycle < 4; ++cycle) {
        std::set<std::string> seen;
        for (int i = 0; i < 3; ++i)
            seen.insert(*pool.GetRandom());
        EXPECT_EQ(seen, (std::set<std::string>{"one", "two", "three"})) << "cycle " << cycle;
    }
}

TEST(ReplicasTest, SetReplicasStartsANewCycle) {
    Random::Seed(2);
    Replicas pool("a\nb\nc");
    // Leaves the old cycle half used, so the two draws after SetReplicas show that nothing of it
    // remains.
    pool.GetRandom();
    pool.SetReplicas("x\ny");
    std::set<std::string> seen{*pool.GetRandom(), *pool.GetRandom()};
    EXPECT_EQ(seen, (std::set<std::string>{"x", "y"}));
}

TEST(ReplicasTest, EmptyPoolsGiveNothing) {
    Replicas empty;
    EXPECT_FALSE(empty.GetRandom());
    Replicas blank("\n\r\n");
    EXPECT_FALSE(blank.GetRandom());
    AllReplicas all;
    EXPECT_FALSE(all.GetReplica(ESent::Good)) << "absent pools give nothing";
    all.SetReplicasForPerson("good line", "bad line");
    EXPECT_EQ(all.GetReplica(ESent::Good), "good line");
    EXPECT_EQ(all.GetReplica(ESent::Bad), "bad line");
}

int CountTags(const std::string& s) {
    // The regex needs a name of its own because the iterators keep a pointer to it while they walk
    // the text. A default-built iterator marks the end.
    const std::regex tag("<sprite=(\\d+)>");
    return static_cast<int>(
        std::distance(std::sregex_iterator(s.begin(), s.end(), tag), std::sregex_iterator()));
}

TEST(SmilesTest, EightBecomesASmileAndItsSpaceGetsNone) {
    Random::Seed(5);
    for (int i = 0; i < 100; ++i) {
        // chanceSmile -1: no space ever gets a smile, so only the 8 does.
        std::string out = Message::InsertSmiles("so 8 good", -1, 3, 5);
        std::smatch m;
        // The whole text must match, so a second tag or a lost space fails too.
        ASSERT_TRUE(std::regex_match(out, m, std::regex("so <sprite=(\\d+)> good"))) << out;
        int n = std::stoi(m[1]);
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 5);
    }
}

TEST(SmilesTest, ChanceExtremes) {
    Random::Seed(9);
    // With 99 every eligible space gets one; "a b c" has two spaces.
    EXPECT_EQ(CountTags(Message::InsertSmiles("a b c", 99, 0, 0)), 2);
    EXPECT_EQ(Message::InsertSmiles("a b", 99, 0, 0), "a <sprite=0> b");
    // With 0 a space still gets one when the draw is 0: about 1 in 100.
    int tags = 0;
    for (int i = 0; i < 2000; ++i)
        tags += CountTags(Message::InsertSmiles("a b", 0, 0, 0));
    // About 20 tags are expected from 2000 draws; the wide limits leave room for chance.
    EXPECT_GT(tags, 5);
    EXPECT_LT(tags, 50);
}

TEST(SmilesTest, InsertedTagsAreSteppedOver) {
    Random::Seed(1);
    // Tag digits (e.g. sprite=8) must not be taken for placeholders.
    const std::string out = Message::InsertSmiles("8 8", -1, 8, 8);
    EXPECT_EQ(out, "<sprite=8> <sprite=8>");
}

}  // namespace
}  // namespace bw
