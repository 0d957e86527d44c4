// The practice duels' hints on the real tutorial round: a hint that waits for its OK freezes
// the duel, dims it but for what it names, takes the click on its card only, and when it stops
// the duel runs again in that frame with every layer and order back as it was.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar/PlayerController.h"
#include "characters/PersonSO.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "round/AContent.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"
#include "support/OffscreenRenderer.h"
#include "support/Pixels.h"
#include "tutorial/TutorialGamePlay.h"
#include "tutorial/TutorialRound.h"
#include "tutorial/TutorialRule.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

enum class Side { None, Player, Opponent, Both };

struct HintCase {
    int rival;  // the tutorial opponent whose lesson it is
    const char* lesson;
    size_t step;  // the hint's place in its lesson
    std::vector<std::string> raised;
    Side items;
    bool avatar;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.lesson << " step " << c.step;
}

// Sorting layer and order, of a canvas or a sprite.
struct Sorting {
    int layer = 0;
    int order = 0;
    bool operator==(const Sorting&) const = default;
};

bool Under(const GameObject* o, const char* name) {
    for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->name() == name) return true;
    return false;
}

class RoundHintTest : public ::testing::Test {
  protected:
    void SetUp() override { Use(std::make_unique<NullRenderer>(540, 960)); }
    void TearDown() override {
        h_.reset();
        Graphics::SetRenderer(nullptr);
        Time::SetTimeScale(1.0f);
        Input::Reset();
    }
    void Use(std::unique_ptr<Renderer> renderer) {
        h_.reset();
        Graphics::SetRenderer(nullptr);
        renderer_ = std::move(renderer);
        Graphics::SetRenderer(renderer_.get());
        Camera::SetViewportSize(540, 960);
        h_ = std::make_unique<test::Harness>(7);
    }
    test::Harness& h() { return *h_; }

    // The tutorial round against `rival`, the ones before beaten, its lesson new.
    void Open(int rival) {
        const auto all = TutorialOpponentController::LeagueOpponents();
        ASSERT_EQ(all.size(), 3u);
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->defeated = static_cast<int>(i) < rival;
            if (!all[i]->_tutorialRule)
                all[i]->_tutorialRule = TutorialRule::Load(all[i]->tutorialRuleName);
            all[i]->_tutorialRule->SetIsCompleted(false);
        }
        h().Load(kSceneTutorialRound);
        feed = FindObjectOfType<TutorialLevelController>();
        ASSERT_NE(feed, nullptr);
    }

    // Plays the lesson up to its step `index` (answering the hints before it) and returns
    // that step once it plays; `before` holds every sorting as it was in the frame before.
    TutorialStepGamePlay* PlayUpTo(const char* lesson, size_t index) {
        std::vector<Ref<TutorialStepGamePlay>> steps;
        while (steps.empty() && Time::unscaledTime() < 30.0) {
            if (GameObject* root = Engine::Current()->Find(lesson)) {
                std::vector<TutorialStepGamePlay*> found;
                root->GetComponentsInChildren<TutorialStepGamePlay>(found, true);
                for (TutorialStepGamePlay* s : found)
                    steps.emplace_back(s);
            }
            if (steps.empty()) h().Frames(1);
        }
        if (index >= steps.size()) return nullptr;
        for (size_t i = 0; i <= index; ++i) {
            while (steps[i] && !steps[i]->played() && Time::unscaledTime() < 120.0) {
                before = Sortings();
                h().Frames(1);
            }
            TutorialStepGamePlay* step = steps[i].Get();
            if (!step || !step->played()) return nullptr;
            if (i == index) {
                h().Frames(1);  // the hint's own first frame
                return step;
            }
            step->Stop();
            h().Frames(1);
        }
        return nullptr;
    }

    // The sorting of every HUD canvas, every live item's canvas and sprites, and the avatar.
    std::map<const void*, Sorting> Sortings() const {
        std::map<const void*, Sorting> out;
        for (const char* name : {"Scoreboard", "BossShower", "ComboHud", "SpeedUp"})
            if (GameObject* o = Engine::Current()->Find(name))
                if (const auto* c = o->GetComponent<Canvas>())
                    out[c] = {c->sortingLayer, c->sortingOrder};
        for (const auto* side : {&feed->ContentsPlayer, &feed->ContentsOpponent})
            for (const Ref<AContent>& ref : *side)
                if (const AContent* item = ref.Get()) Into(out, item->gameObject());
        if (const PlayerController* avatar = PlayerController::instance())
            Into(out, avatar->gameObject());
        return out;
    }
    static void Into(std::map<const void*, Sorting>& out, GameObject* o) {
        std::vector<SpriteRenderer*> sprites;
        o->GetComponentsInChildren<SpriteRenderer>(sprites, true);
        for (const SpriteRenderer* s : sprites)
            out[s] = {s->sortingLayer, s->sortingOrder};
        std::vector<Canvas*> canvases;
        o->GetComponentsInChildren<Canvas>(canvases, true);
        for (const Canvas* c : canvases)
            out[c] = {c->sortingLayer, c->sortingOrder};
    }
    static void ExpectLayer(GameObject* o, int layer, const char* what) {
        std::vector<SpriteRenderer*> sprites;
        o->GetComponentsInChildren<SpriteRenderer>(sprites, true);
        for (const SpriteRenderer* s : sprites)
            EXPECT_EQ(s->sortingLayer, layer) << what;
        std::vector<Canvas*> canvases;
        o->GetComponentsInChildren<Canvas>(canvases, true);
        for (const Canvas* c : canvases)
            EXPECT_EQ(c->sortingLayer, layer) << what;
    }
    static Vec2 ScreenOf(const char* name) {
        GameObject* o = Engine::Current()->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? Canvas::TransformToScreen(o->transform()).Apply({0.0f, 0.0f}) : Vec2{};
    }
    void Tap(Vec2 at) {
        Input::FeedPointerDown(at);
        h().Frames(1);
        Input::FeedPointerUp(at);
        h().Frames(1);
    }

    TutorialLevelController* feed = nullptr;
    std::map<const void*, Sorting> before;

  private:
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<test::Harness> h_;
};

class RoundHint : public RoundHintTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(RoundHint, FreezesDimsButForWhatItNamesAndGivesEverythingBackOnItsOk) {
    const HintCase& c = GetParam();
    Open(c.rival);
    TutorialStepGamePlay* step = PlayUpTo(c.lesson, c.step);
    ASSERT_NE(step, nullptr) << "the hint played";
    Ref<TutorialStepGamePlay> alive(step);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the duel waits for the OK";
    GameObject* backdrop = Engine::Current()->Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->GetComponent<Canvas>()->sortingLayer, SortingLayer::kTutorialBackdrop);

    for (const std::string& name : c.raised) {
        GameObject* o = Engine::Current()->Find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->GetComponent<Canvas>()->sortingLayer, SortingLayer::kTutorial) << name;
    }
    const bool left = c.items == Side::Player || c.items == Side::Both;
    const bool right = c.items == Side::Opponent || c.items == Side::Both;
    ASSERT_FALSE(feed->ContentsPlayer.empty());
    ASSERT_FALSE(feed->ContentsOpponent.empty());
    for (const Ref<AContent>& ref : feed->ContentsPlayer)
        ExpectLayer(ref->gameObject(), left ? SortingLayer::kTutorial : 1, "player's item");
    for (const Ref<AContent>& ref : feed->ContentsOpponent)
        ExpectLayer(ref->gameObject(), right ? SortingLayer::kTutorial : 1, "rival's item");
    PlayerController* avatar = PlayerController::instance();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->gameObject()->GetComponent<SpriteRenderer>()->sortingLayer,
              c.avatar ? SortingLayer::kTutorial : SortingLayer::kPlayer);

    // Only the card takes the pointer: a tap on the dimmed duel does nothing.
    const Vec2 ok = ScreenOf("Ok");
    EXPECT_TRUE(Under(EventSystem::Raycast(ok).gameObject.Get(), "Ok"));
    for (const Vec2 p : {Vec2{20.0f, 20.0f}, Vec2{270.0f, 900.0f}, Vec2{520.0f, 700.0f}}) {
        EXPECT_TRUE(Under(EventSystem::Raycast(p).gameObject.Get(), "Backdrop"))
            << p.x << "," << p.y;
        Tap(p);
    }
    ASSERT_TRUE(alive);
    EXPECT_FALSE(alive->stopped());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // The time scale just after the OK's own listener has stopped the step (the slow motion
    // may take over from there once the lesson is done and the finger is up).
    float atStop = -1.0f;
    Engine::Current()->Find("Ok")->GetComponent<Button>()->onClick.Subscribe(
        [&atStop] { atStop = Time::timeScale(); });
    Input::FeedPointerDown(ok);
    h().Frames(1);
    ASSERT_TRUE(alive);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "still frozen until the OK is released";
    Input::FeedPointerUp(ok);
    h().Frames(1);
    EXPECT_FALSE(alive && !alive->stopped()) << "the OK stopped the step";
    EXPECT_EQ(atStop, 1.0f) << "and the duel runs again at once";
    EXPECT_EQ(Engine::Current()->Find("Backdrop"), nullptr);
    for (const auto& [what, was] : Sortings())
        if (before.count(what)) {
            EXPECT_EQ(before.at(what).layer, was.layer);
            EXPECT_EQ(before.at(what).order, was.order);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Hints, RoundHint,
    ::testing::Values(
        HintCase{0, "TutorialFirstTouches", 0, {}, Side::None, true},
        HintCase{0, "TutorialFirstTouches", 1, {}, Side::Both, true},
        HintCase{0, "TutorialFirstTouches", 2, {}, Side::Opponent, true},
        HintCase{0, "TutorialFirstTouches", 3, {"Scoreboard"}, Side::None, false},
        HintCase{1, "TutorialGuestStream", 0, {"Scoreboard", "BossShower"}, Side::None, false},
        HintCase{2, "TutorialFirstDuel", 0, {}, Side::Player, true},
        HintCase{2, "TutorialFirstDuel", 1, {"Scoreboard", "BossShower"}, Side::None, true}));

TEST_F(RoundHintTest, TheLastHintLetsTheDuelCrawlWithNothingDimmed) {
    Open(0);
    TutorialStepGamePlay* step = PlayUpTo("TutorialFirstTouches", 4);
    ASSERT_NE(step, nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    EXPECT_EQ(Engine::Current()->Find("Backdrop"), nullptr);
    for (const auto& [what, was] : Sortings())
        if (before.count(what)) {
            EXPECT_TRUE(before.at(what) == was);
        }
}

// Inside the spotlight the duel looks as it does without the backdrop; outside it is darker.
TEST_F(RoundHintTest, ThePixelsOfWhatAHintRaisesAreTheUndimmedDuel) {
    std::string error;
    auto sdl = test::OffscreenRenderer(&error);
    if (!sdl) GTEST_SKIP() << error;
    SdlRenderer* r = sdl.get();
    Use(std::move(sdl));
    const fs::path dir = fs::temp_directory_path() / "bw_spot_round_test";
    fs::create_directories(dir);
    auto shot = [&](const std::string& name) {
        Graphics::RenderFrame();
        const fs::path file = dir / name;
        EXPECT_TRUE(r->SaveScreenshot(file.string()));
        return IMG_Load(file.string().c_str());
    };
    Open(0);
    // The rival's messages and the avatar come up; the player's stay dimmed.
    ASSERT_NE(PlayUpTo("TutorialFirstTouches", 2), nullptr);
    GameObject* backdrop = Engine::Current()->Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    SDL_Surface* lit = shot("goodbad_lit.png");
    backdrop->SetActive(false);
    SDL_Surface* plain = shot("goodbad_plain.png");
    backdrop->SetActive(true);
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(plain, nullptr);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // A point on an item's bubble, left of its middle: clear of the hand under the middle of
    // the rival's item and of the avatar, both raised too.
    const Vec3 avatar = PlayerController::instance()->transform()->position();
    auto screen = [&](const Ref<AContent>& item) {
        const Vec3 p = item->transform()->position() + Vec3{-1.0f, 0.1f, 0.0f};
        const bool nearAvatar = std::abs(p.x - avatar.x) < 0.6f && std::abs(p.y - avatar.y) < 0.6f;
        return nearAvatar ? Vec2{-1.0f, -1.0f} : camera->WorldToScreenPoint(Vec2{p.x, p.y});
    };
    // Points on the screen and clear of the card, which shows in both pictures.
    auto open = [](Vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < 540 && p.y < 960 &&
               !Under(EventSystem::Raycast(p).gameObject.Get(), "HintCard");
    };
    int inside = 0;
    for (const Ref<AContent>& item : feed->ContentsOpponent) {
        const Vec2 p = screen(item);
        if (!open(p)) continue;
        ++inside;
        EXPECT_TRUE(test::Near(test::At(lit, p.x, p.y), test::At(plain, p.x, p.y), 2))
            << "rival's item at " << p.x << "," << p.y;
    }
    EXPECT_GT(inside, 0) << "a rival's item on screen";
    std::vector<Vec2> outside = {{20.0f, 940.0f}, {270.0f, 60.0f}};
    for (const Ref<AContent>& item : feed->ContentsPlayer)
        outside.push_back(screen(item));
    int dimmed = 0;
    for (const Vec2 p : outside) {
        if (!open(p)) continue;
        ++dimmed;
        const test::Pixel a = test::At(plain, p.x, p.y);
        const test::Pixel b = test::At(lit, p.x, p.y);
        EXPECT_LT(b.r + b.g + b.b, a.r + a.g + a.b) << p.x << "," << p.y;
    }
    EXPECT_GT(dimmed, 1);
    SDL_FreeSurface(lit);
    SDL_FreeSurface(plain);
}

}  // namespace
}  // namespace bw
