// The combo shop's levels: their prices, and "Combo.json" written, read back and, when broken,
// set aside for the start levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "characters/PersonSO.h"
#include "characters/ResetProgress.h"
#include "economy/ComboData.h"
#include "economy/ComboView.h"
#include "economy/Money.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/locale/Localization.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// A file that can't be read gives "<missing>", so a comparison with the expected text fails with a
// readable message.
std::string Slurp(const std::filesystem::path& p) {
    return AtomicFile::ReadFile(p).value_or("<missing>");
}

// Binary mode keeps the bytes exactly as given, which the broken-file test compares later. The
// temporary stream closes at the end of the statement, so the file is complete before Load reads
// it.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// rfind with position 0 can only match at the start of the name, so this counts files that begin
// with the prefix, whatever follows it.
int CountAside(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("Combo.json.bad-", 0) == 0) ++n;
    return n;
}

TEST(ComboShop, PricesGrowPerLevelUntilTheLimit) {
    Harness h;  // levels are saved as they are set: into the test's own folder
    ComboData d;
    // Indexed by the levels already owned: 2500 doubles with each one, up to 1280000 at nine. At
    // ten, the limit, there is nothing left to buy.
    const int extraPrices[] = {2500,
                               5000,
                               10000,
                               20000,
                               40000,
                               80000,
                               160000,
                               320000,
                               640000,
                               1280000,
                               ComboData::kUnbuyable};
    for (int e = 0; e <= 10; ++e) {
        d.SetLevels(e, 10);
        EXPECT_EQ(d.GetPriceExtraLikes(), extraPrices[e]) << e << " owned";
    }
    // Touches count down from 10, and each step multiplies the price by 1.5 and drops the fraction
    // before the next. 5625 gives 8437, and 8437 gives 12655; rounding only once at the end would
    // give 12656. At the limit of 3 nothing is for sale, and 12, above the start, still costs the
    // first price.
    const struct {
        int touches, price;
    } touches[] = {{10, 2500}, {9, 3750},  {8, 5625},  {7, 8437},
                   {6, 12655}, {5, 18982}, {4, 28473}, {3, ComboData::kUnbuyable},
                   {12, 2500}};
    for (const auto& t : touches) {
        d.SetLevels(1, t.touches);
        EXPECT_EQ(d.GetPriceTouchesApply(), t.price) << t.touches << " touches";
    }
}

// The authored levels and prices of "ComboData" are the shop's, with its unlocking character;
// values the prices cannot work with are asset errors naming the key.
TEST(ComboShop, TheAuthoredAssetSetsTheLevelsAndPrices) {
    Harness h;
    ComboProxy::ForgetForTests();
    // This refers to the proxy's own data, not a copy, so it isn't used after the ForgetForTests
    // further down.
    const ComboData& d = ComboProxy::Instance().Data();
    ASSERT_NE(d._firstPerson, nullptr);
    EXPECT_EQ(d._firstPerson->name, PersonSO::LoadAsset("characters/neighbours/Gus")->name);
    EXPECT_EQ(d.ExtraLikes(), d._startExtraLikes) << "a new profile starts at the start levels";
    EXPECT_EQ(d.TouchesApply(), d._startTouchesApply);
    EXPECT_EQ(d.LimitExtraLikes(), 10);
    EXPECT_EQ(d.LimitTouchesApply(), 3);
    EXPECT_EQ(d.GetPriceExtraLikes(), 2500);
    // FirstPersonDefeated follows the flag on the character object itself. The test flips it both
    // ways and then puts the old value back, so that anything else holding this character finds it
    // unchanged.
    const bool wasDefeated = d._firstPerson->defeated;
    auto* first = const_cast<PersonSO*>(d._firstPerson.get());
    first->defeated = false;
    EXPECT_FALSE(d.FirstPersonDefeated());
    first->defeated = true;
    EXPECT_TRUE(d.FirstPersonDefeated());
    first->defeated = wasDefeated;
    ComboProxy::ForgetForTests();

    // Every number differs from the authored asset's, so the checks below can't pass on values
    // left over from it.
    const std::string good = R"({"firstPerson": "characters/crew/Juno", "startExtraLikes": 1,
        "limitExtraLikes": 4, "startPriceExtraLikes": 100, "multiplierPriceExtraLikes": 3.0,
        "startTouchesApply": 6, "limitTouchesApply": 2, "startPriceTouchesApply": 50,
        "multiplierPriceTouchesApply": 2.0})";
    ComboData read;
    Resources::ReadFromText(read, good, "ComboData");
    // A saved file would take precedence over the start levels, so it has to be gone before Load.
    std::filesystem::remove(h.dataDir() / "Combo.json");
    read.Load();  // no file: the start levels
    EXPECT_EQ(read.ExtraLikes(), 1);
    EXPECT_EQ(read.TouchesApply(), 6);
    // Extra likes are priced from level zero, so a start level of 1 already costs 100 × 3 = 300.
    // Touches are priced from their start level, so at 6 they still cost the plain 50.
    EXPECT_EQ(read.GetPriceExtraLikes(), 300);
    EXPECT_EQ(read.GetPriceTouchesApply(), 50);

    // Each case swaps one piece of the good text, so the error can only come from that change. In
    // the price case, 100000000 × 3 × 3 × 3 is 2700000000 at level three, past the int limit of
    // 2147483647. That level is on sale under either of the two limits the changed text then
    // names.
    struct Bad {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"no such character", "crew/Juno", "crew/Nobody"},
        {"start above the limit", R"("startExtraLikes": 1)", R"("startExtraLikes": 5)"},
        {"touches below the limit", R"("startTouchesApply": 6)", R"("startTouchesApply": 1)"},
        {"falling prices", R"("multiplierPriceExtraLikes": 3.0)",
         R"("multiplierPriceExtraLikes": 0.5)"},
        {"a price beyond an int", R"("startPriceExtraLikes": 100)",
         R"("startPriceExtraLikes": 100000000, "limitExtraLikes": 40)"},
        {"a mistyped level", R"("limitTouchesApply": 2)", R"("limitTouchesApply": "two")"},
    };
    for (const Bad& c : cases) {
        std::string text = good;
        const size_t at = text.find(c.from);
        // A piece that no longer occurs in the good text stops the test here with the case's name;
        // replace would throw on npos.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        ComboData bad;
        EXPECT_THROW(Resources::ReadFromText(bad, text, "ComboData"), AssetError) << c.what;
    }
}

TEST(ComboShop, FirstStartWritesTheStartLevelsAndUpgradesRoundTrip) {
    Harness h;
    const auto path = h.dataDir() / "Combo.json";
    ASSERT_FALSE(std::filesystem::exists(path));
    {
        // This object is gone before the second one loads, so the levels checked at the end can
        // only have come from the file.
        ComboData d;
        d.Load();
        EXPECT_EQ(d.ExtraLikes(), 0);
        EXPECT_EQ(d.TouchesApply(), 10);
        // Load itself writes the file when there is none; no upgrade has been bought yet.
        EXPECT_EQ(Slurp(path), R"({"extraLikes":0,"touchesApply":10})");
        d.UpgradeExtraLikes();
        d.UpgradeExtraLikes();
        d.UpgradeTouchesApply();
        // Each upgrade saves at once, with no separate call. Two steps take extra likes up from 0
        // to 2, and one takes touches down from 10 to 9.
        EXPECT_EQ(Slurp(path), R"({"extraLikes":2,"touchesApply":9})");
    }
    ComboData again;
    again.Load();
    EXPECT_EQ(again.ExtraLikes(), 2);
    EXPECT_EQ(again.TouchesApply(), 9);
    EXPECT_EQ(CountAside(h.dataDir()), 0);
}

TEST(ComboShop, FileReadsAsWritten) {
    // A file that parses is taken as it stands: key order, spaces and unknown keys don't matter. A
    // missing key reads as 0 rather than as its start level, so "{}" gives 0 touches and not 10.
    struct Case {
        const char* text;
        int extra, touches;
    } cases[] = {
        {R"({"extraLikes":1})", 1, 0},  // a missing key reads as 0
        {R"({"touchesApply":4,"extraLikes":7})", 7, 4},
        {R"({ "extraLikes" : 3 , "touchesApply" : 5 , "other": true })", 3, 5},
        {"{}", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new Harness for each case, so no file from the case before is counted or read.
        Harness h;
        Write(h.dataDir() / "Combo.json", c.text);
        ComboData d;
        d.Load();
        EXPECT_EQ(d.ExtraLikes(), c.extra);
        EXPECT_EQ(d.TouchesApply(), c.touches);
        EXPECT_EQ(CountAside(h.dataDir()), 0);
    }
}

TEST(ComboShop, BrokenFileIsSetAsideForTheStartLevels) {
    // Besides text that doesn't parse, these include an array in place of the object, a string for
    // a number, a number too large for an int and a fraction. One bad value rejects the whole
    // file: the valid 5 touches beside "three" are dropped too.
    const char* broken[] = {
        R"({"extraLikes":3,"touchesAp)",  // cut short
        "",
        "[1,2]",
        R"({"extraLikes":"three","touchesApply":5})",
        R"({"extraLikes":99999999999,"touchesApply":5})",
        R"({"extraLikes":2.5,"touchesApply":5})",
        "\x01\xff garbage",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        Harness h;
        const auto path = h.dataDir() / "Combo.json";
        Write(path, text);
        ComboData d;
        // Set apart from the usual 0, so that the result shows the start levels were applied and
        // not just zeros.
        d._startExtraLikes = 1;
        d.Load();
        EXPECT_EQ(d.ExtraLikes(), 1);
        EXPECT_EQ(d.TouchesApply(), 10);
        EXPECT_EQ(Slurp(path), R"({"extraLikes":1,"touchesApply":10})") << "written back";
        // The loop below compares contents only for files it finds, so exactly one must be there
        // first.
        ASSERT_EQ(CountAside(h.dataDir()), 1);
        for (const auto& e : std::filesystem::directory_iterator(h.dataDir())) {
            if (e.path().filename().string().rfind("Combo.json.bad-", 0) == 0) {
                EXPECT_EQ(Slurp(e.path()), text) << "kept as it was";
            }
        }
    }
}

TEST(ComboShop, ProgressResetReturnsToTheStartLevels) {
    Harness h;
    ComboProxy::ForgetForTests();
    // Both levels are moved off their start values of 0 and 10, so the reset has something to undo
    // in each.
    ComboProxy::Instance().Data().SetLevels(4, 6);
    // The test only raises the event. The shared combo data must react to it by itself, both in
    // memory and in the file.
    ResetProgress::OnResetAction.Invoke();
    EXPECT_EQ(ComboProxy::Instance().Data().ExtraLikes(), 0);
    EXPECT_EQ(ComboProxy::Instance().Data().TouchesApply(), 10);
    EXPECT_EQ(Slurp(h.dataDir() / "Combo.json"), R"({"extraLikes":0,"touchesApply":10})");
    ComboProxy::ForgetForTests();
}

// The shop on the start screen: what it offers at each level and what a purchase takes.
struct Shop {
    // Declared first, so it is built before the constructor body runs and destroyed after the
    // destructor body. The combo data is therefore forgotten while the Harness still exists.
    Harness h;
    ComboView* view = nullptr;
    Shop() {
        // Shared data is dropped before the scene loads, so the view starts from the start levels
        // and an empty wallet.
        ComboProxy::ForgetForTests();
        Money::ForgetForTests();
        h.Load(1);
        h.Frames(2);
        view = FindObjectOfType<ComboView>();
        // The view stays null if the scene has none. Each test asserts on it before using it, so a
        // missing view fails there rather than crashing here.
        if (view) view->OnOpen();
        h.Frames(1);
    }
    // The wallet stays until the next test forgets it: the closing scene still listens to it.
    ~Shop() { ComboProxy::ForgetForTests(); }
};

TEST(ComboShop, BuyingTakesThePriceAndOpensTheNextOffer) {
    Shop s;
    ASSERT_NE(s.view, nullptr);
    ComboView& v = *s.view;
    ASSERT_TRUE(v.IsOpen());
    auto text = [](Text* t) { return t ? std::string(t->text()) : "<none>"; };
    auto buy = [](const Ref<GameObject>& o) { return o->GetComponent<Button>(); };
    EXPECT_FALSE(v._touchesApply->activeSelf()) << "touches are offered once the combo exists";
    EXPECT_EQ(text(v._extraLikeCountTxt), "0");
    EXPECT_EQ(text(v._extraLikePriceTxt), "2500");
    EXPECT_FALSE(buy(v._extraLikeBtn)->interactable()) << "no coins";
    // Pressing a disabled button must report false and also leave the level alone, which the next
    // line checks.
    EXPECT_FALSE(buy(v._extraLikeBtn)->Press());
    EXPECT_EQ(ComboProxy::Instance().Data().ExtraLikes(), 0);

    Money::Instance().Add(2600);
    // Opening again brings the button up to date with the 2600 coins just added.
    v.OnOpen();
    ASSERT_TRUE(buy(v._extraLikeBtn)->Press());
    // 2600 less the price of 2500 leaves 100. The purchase saves the new level, and the view shows
    // the next price without being opened again.
    EXPECT_EQ(Money::Instance().getValue(), 100);
    EXPECT_EQ(ComboProxy::Instance().Data().ExtraLikes(), 1);
    EXPECT_EQ(Slurp(s.h.dataDir() / "Combo.json"), R"({"extraLikes":1,"touchesApply":10})");
    EXPECT_EQ(text(v._extraLikeCountTxt), "1");
    EXPECT_EQ(text(v._extraLikePriceTxt), "5000");
    EXPECT_FALSE(buy(v._extraLikeBtn)->interactable()) << "5000 is out of reach";
    EXPECT_TRUE(v._touchesApply->activeSelf());
    EXPECT_EQ(text(v._touchesApplyCountTxt), "10");
    EXPECT_EQ(text(v._touchesApplyPriceTxt), "2500");
    EXPECT_NE(text(v._infoTxt).find("10 times"), std::string::npos) << text(v._infoTxt);

    // Both limits are set directly on the data, so the view has to be opened again to show them.
    // Each buy button then gives way to its "max" mark.
    ComboProxy::Instance().Data().SetLevels(10, 3);
    v.OnOpen();
    EXPECT_FALSE(v._extraLikeBtn->activeSelf()) << "the last level";
    EXPECT_TRUE(v._extraLikeMax->activeSelf());
    EXPECT_EQ(text(v._extraLikeCountTxt), "10");
    EXPECT_FALSE(v._touchesApplyBtn->activeSelf());
    EXPECT_TRUE(v._touchesApplyMax->activeSelf());
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// The explanation agrees with its numbers in every language, one extra like or several.
TEST(ComboShop, TheExplanationTakesTheFormOfItsNumbers) {
    struct Case {
        const char* code;
        int extra, touches;
        const char* expected;
    };
    // The two numbers choose their word forms separately: in Russian, 4 takes "прыжка" and 5 takes
    // "прыжков", while 1, 2 and 5 extra likes each have their own form. Some entries are only the
    // part of the sentence that matters, so they are searched for and not compared whole.
    const Case cases[] = {
        {"en", 1, 10, "Land 10 times in a row on one message and it gives 1 more like or dislike."},
        {"en", 3, 4, "gives 3 more likes or dislikes."},
        {"ru", 1, 4, "4 прыжка подряд на одно сообщение — и оно даст ещё 1 лайк или дизлайк."},
        {"ru", 5, 3, "даст ещё 5 лайков или дизлайков."},
        {"ru", 2, 5, "5 прыжков подряд"},
        {"es", 1, 3, "dará 1 like o dislike más."},
        {"es", 2, 3, "dará 2 likes o dislikes más."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.extra));
        Shop s;
        ASSERT_NE(s.view, nullptr);
        // Language and levels are both set before OnOpen, so the text is built from the two
        // together.
        ASSERT_TRUE(Localization::SetCurrent(c.code, false));
        ComboProxy::Instance().Data().SetLevels(c.extra, c.touches);
        s.view->OnOpen();
        const std::string info(s.view->_infoTxt->text());
        EXPECT_NE(info.find(c.expected), std::string::npos) << info;
        // A brace left in the text would mean that a placeholder was not replaced by its number or
        // word.
        EXPECT_EQ(info.find('{'), std::string::npos) << "no token left: " << info;
    }
}

}  // namespace
}  // namespace bw::test
