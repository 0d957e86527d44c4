// The combo's extra additions for runs of landings on one item, and the praise for staying on
// one of the player's own Good items.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "achievements/Achievements.h"
#include "avatar/PlayerController.h"
#include "characters/PersonSO.h"
#include "economy/ComboData.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "round/AContent.h"
#include "scoring/AdderLike.h"
#include "scoring/Combo.h"
#include "scoring/Encouraging.h"
#include "shell/audio/AudioManager.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

class PlainItem : public AContent {
  public:
    void Set(EDirection d, ESent s, PersonSO* poster) {
        _curDirection = d;
        _curSent = s;
        _curPerson = poster;
    }

  protected:
    EStyleContent RandomStyleContent() override { return EStyleContent::Normal; }
    void Content() override {}
    void SizeBeforeAssignContent() override {}
    void SizeAfterAssignContent() override {}
};

// An avatar object with the adder, the combo and the praise at the given combo levels, a praise
// view, and four items: P and Q the player's Good ones, X the opponent's Good one, Y the
// player's Bad one.
struct Rig {
    Harness h;
    PersonSO player, opponent;
    std::map<char, PlainItem*> items;
    AdderLike* adder = nullptr;
    Combo* combo = nullptr;
    Encouraging* praise = nullptr;
    EncouragingView* view = nullptr;
    int additions = 0;

    Rig(int extraLikes, int touchesApply) {
        ComboProxy::ForgetForTests();
        ComboProxy::Instance().Data().SetLevels(extraLikes, touchesApply);
        Audio::Reset();
        AudioManager::ClearPlayed();
        AudioManager::CreateService();
        player.score = Score(100, 0, 100);
        opponent.score = Score(100, 0, 100);
        GameObject* avatar = h.scene().CreateObject("Avatar");
        adder = avatar->AddComponent<AdderLike>();
        combo = avatar->AddComponent<Combo>();
        praise = avatar->AddComponent<Encouraging>();
        GameObject* ui = h.scene().CreateObject("Praise");
        auto* rect = ui->AddComponent<RectTransform>();
        (void)rect;
        view = ui->AddComponent<EncouragingView>();
        view->_encouragingImg = ui->AddComponent<Image>();
        const struct {
            char name;
            EDirection d;
            ESent s;
            PersonSO* poster;
        } kinds[] = {{'P', EDirection::Left, ESent::Good, &player},
                     {'Q', EDirection::Left, ESent::Good, &player},
                     {'X', EDirection::Right, ESent::Good, &opponent},
                     {'Y', EDirection::Left, ESent::Bad, &player}};
        for (const auto& k : kinds) {
            auto* item = h.scene().CreateObject(std::string(1, k.name))->AddComponent<PlainItem>();
            item->Set(k.d, k.s, k.poster);
            items[k.name] = item;
        }
        h.Frames(1);
        adder->OnAddLike.Subscribe([this](AContent*) { ++additions; });
    }
    ~Rig() { ComboProxy::ForgetForTests(); }
    void Land(const std::string& sequence) {
        for (char c : sequence)
            PlayerController::OnTouch.Invoke(items.at(c));
    }
};

TEST(Combo, ExtraAdditionsForRunsOfLandingsOnOneItem) {
    struct Case {
        int extraLikes, touchesApply;
        const char* landings;
        int runs;
    } cases[] = {
        {0, 10, "PPPPPPPPPPPPPPP", 0},  // nothing bought: no combo at all
        {5, 10, "PPPPPPPPP", 0},
        {5, 10, "PPPPPPPPPP", 1},  // the tenth landing releases
        {1, 3, "PPP", 1},
        {2, 3, "PPPPPP", 2},  // the count starts again after a release
        {1, 3, "PPXPP", 0},   // another item in between restarts the count
        {1, 3, "PPXPPP", 1},
        {1, 3, "PPXXX", 1},  // the other item's own run counts
        {3, 1, "P", 0},      // never on the first landing
        {3, 1, "PP", 1},
        {1, 0, "PPP", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.landings) + " at " + std::to_string(c.extraLikes) + "/" +
                     std::to_string(c.touchesApply));
        Rig rig(c.extraLikes, c.touchesApply);
        EXPECT_EQ(rig.combo->Enabled(), c.extraLikes > 0);
        rig.Land(c.landings);
        const int landed = static_cast<int>(std::string(c.landings).size());
        EXPECT_EQ(rig.additions, landed) << "extras wait their period";
        rig.h.Seconds(0.1 * c.extraLikes * c.runs + 0.3);
        EXPECT_EQ(rig.combo->Runs(), c.runs);
        EXPECT_EQ(rig.additions, landed + c.runs * c.extraLikes);
        EXPECT_EQ(rig.combo->ExtraAdded(), c.runs * c.extraLikes);
    }
}

TEST(Combo, ExtrasComeOneByOneAndScoreAsTheItemDoes) {
    Rig rig(3, 2);
    rig.Land("XX");  // the opponent's Good item: its extras are the opponent's likes
    rig.Land("YY");  // the player's Bad item: dislikes for the player
    EXPECT_EQ(rig.opponent.score, Score(102, 0, 102));
    EXPECT_EQ(rig.player.score, Score(100, 2, 98));
    rig.h.Frames(3);
    EXPECT_EQ(rig.combo->ExtraAdded(), 0) << "the first extra waits 0.1 s";
    rig.h.Seconds(0.1);
    EXPECT_EQ(rig.combo->ExtraAdded(), 2) << "one from each run";
    rig.h.Seconds(0.5);
    EXPECT_EQ(rig.opponent.score, Score(105, 0, 105));
    EXPECT_EQ(rig.player.score, Score(100, 5, 95));
}

TEST(Combo, ExtrasStopWhenTheItemIsGone) {
    Rig rig(5, 2);
    rig.Land("PP");
    rig.h.Seconds(0.15);
    const int before = rig.combo->ExtraAdded();
    EXPECT_EQ(before, 1);
    Destroy(rig.items['P']->gameObject());
    rig.h.Seconds(1.0);
    EXPECT_EQ(rig.combo->ExtraAdded(), before);
}

TEST(Combo, ARunReleasedLongAfterTheLastOneEndedAddsItsExtras) {
    Rig rig(2, 2);
    rig.Land("PP");
    rig.h.Seconds(0.5);
    EXPECT_EQ(rig.combo->ExtraAdded(), 2);
    rig.h.Seconds(2.0);  // nothing adding for a while
    rig.Land("QQ");
    rig.h.Seconds(0.5);
    EXPECT_EQ(rig.combo->ExtraAdded(), 4);
    EXPECT_EQ(rig.additions, 4 + 4);
}

TEST(Encouraging, PraiseEveryFifthAdditionOnThePlayersOwnGoodItem) {
    struct Case {
        const char* additions;
        std::vector<std::string> shown;  // pictures shown, in order
    } cases[] = {
        {"PPPP", {}},
        {"PPPPP", {"praise_1"}},
        {"PPPPXP", {"praise_1"}},  // the opponent's item neither counts nor restarts
        {"PPPPYP", {"praise_1"}},  // nor does the player's Bad item
        {"PPPPQP", {}},            // another of the player's Good items restarts
        {"QPPPPP", {"praise_1"}},
        {"XXXXXYYYYY", {}},
        {"PPPPPPPPPPPPPPP", {"praise_1", "praise_2", "praise_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.additions);
        Rig rig(0, 10);
        std::vector<std::string> shown;
        for (const char* p = c.additions; *p; ++p) {
            rig.adder->AddLike(rig.items.at(*p));
            if (!rig.view->Shown().empty() && (shown.empty() || shown.back() != rig.view->Shown()))
                shown.emplace_back(rig.view->Shown());
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(rig.praise->Praises(), static_cast<int>(c.shown.size()));
        EXPECT_EQ(AudioManager::Played(AudioNotifications::Amazing),
                  static_cast<int>(c.shown.size()));
    }
}

TEST(Encouraging, PastTheLastPictureOnlyTheSoundAndTheCount) {
    Achievements::Unload();  // the kits load from this test's own preferences
    Achievements::IsDisable = false;
    Rig rig(0, 10);
    for (int i = 0; i < 15; ++i)
        rig.adder->AddLike(rig.items['P']);
    rig.h.Seconds(1.0);
    EXPECT_TRUE(rig.view->Shown().empty()) << "the third picture has faded";
    for (int i = 0; i < 5; ++i)
        rig.adder->AddLike(rig.items['P']);
    EXPECT_TRUE(rig.view->Shown().empty()) << "no fourth picture";
    EXPECT_EQ(rig.praise->Praises(), 4);
    EXPECT_EQ(AudioManager::Played(AudioNotifications::Amazing), 4);
    // Every praise, pictured or not, is a step of the praise achievement.
    AAchievementKit* praised = Achievements::data()->Single(EAchievement::Praised);
    ASSERT_NE(praised, nullptr);
    EXPECT_EQ(praised->progress(), 4);
    Achievements::Unload();
}

TEST(Encouraging, TheCombosExtrasCountTowardsPraise) {
    Rig rig(5, 3);
    rig.Land("PPP");  // three landings, then five extras: the fifth addition praises
    EXPECT_EQ(rig.praise->Praises(), 0);
    rig.h.Seconds(0.25);
    EXPECT_EQ(rig.praise->Praises(), 1);
    EXPECT_EQ(rig.view->Shown(), "praise_1");
    // The picture fades in and out again.
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        rig.h.Frames(1);
        highest = std::max(highest, rig.view->Opacity());
    }
    EXPECT_FLOAT_EQ(highest, 1.0f);
    EXPECT_FLOAT_EQ(rig.view->Opacity(), 0.0f);
}

}  // namespace
}  // namespace bw::test
