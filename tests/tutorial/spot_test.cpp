// The lesson spotlight, hidden and locked controls and the lesson pictures' placement: each
// change a step makes on its first frame, and its exact undo when the step stops.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "avatar/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "round/AContent.h"
#include "selection/ASelectPlayerBtn.h"
#include "selection/PersonButtons.h"
#include "support/Harness.h"
#include "support/OffscreenRenderer.h"
#include "support/Pixels.h"
#include "tutorial/Hand.h"
#include "tutorial/Hide.h"
#include "tutorial/Spotlight.h"
#include "tutorial/TutorialRound.h"
#include "tutorial/TutorialSteps.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Builds small lessons over a hand-made screen and checks what a playing step changes and what is
// left once it stops. A test first makes the screen or avatar it needs, calls Lesson(), puts the
// component under test on `content` with its names and flags set, then calls Built() and lets
// frames pass so the first step plays. The step is then ended by a direct Stop(), by a tap, or by
// a target that cannot be found, and layers, orders, flags, positions or clicks are compared. The
// scene lives in a harness that Fresh() can replace, so raw pointers into it last only until the
// next Fresh(). The last test swaps the null renderer for an offscreen one and compares real
// pixels.
constexpr Vec2 kButtonSize{400.0f, 200.0f};
// The two buttons must not overlap, or a tap meant for one could reach the other. At half scale
// each is 200x100 pixels: Play spans y 630 to 730 and Shop y 230 to 330.
constexpr Vec2 kPlayAt{0.0f, -400.0f};
constexpr Vec2 kShopAt{0.0f, 400.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

// Canvas units (root centre, y up) to viewport pixels at the 540x960 scale of 0.5.
Vec2 Screen(Vec2 canvas) {
    // Pixel y grows downwards, hence the minus. kPlayAt (0, -400) gives (270, 680) and kShopAt (0,
    // 400) gives (270, 280).
    return {270.0f + canvas.x * 0.5f, 480.0f - canvas.y * 0.5f};
}

// Owns the renderer, the harness and the open lesson batch, and offers the builders the tests
// share. Clicks are counted in the fixture, not in the scene, so they survive a Fresh().
class SpotTest : public ::testing::Test {
  protected:
    void SetUp() override { Fresh(std::make_unique<NullRenderer>(540, 960)); }
    // The harness goes while its renderer still exists, and Graphics lets go of the raw pointer
    // before the fixture frees the renderer. Time scale and input are global, so they are put back
    // here even when a test fails in the middle of a frozen step.
    void TearDown() override {
        harness_.reset();
        Graphics::SetRenderer(nullptr);
        Time::SetTimeScale(1.0f);
        Input::Reset();
    }
    // Swaps in a new renderer and an empty scene. The order matters: the old harness is dropped
    // first, then Graphics forgets the old renderer, because the assignment to renderer_ destroys
    // it; the new harness is made only once the new renderer is set. `play`, `shop`, the steps and
    // `content` dangle afterwards until they are built again, and the click counters are not
    // reset.
    void Fresh(std::unique_ptr<Renderer> renderer) {
        harness_.reset();
        Graphics::SetRenderer(nullptr);
        renderer_ = std::move(renderer);
        Graphics::SetRenderer(renderer_.get());
        harness_ = std::make_unique<test::Harness>();
    }
    test::Harness& h() { return *harness_; }

    static Canvas* RootCanvas(const char* name, int layer) {
        RectTransform* rt = CreateUiObject(name, nullptr);
        auto* c = rt->gameObject()->AddComponent<Canvas>();
        c->sortingLayer = layer;
        return c;
    }
    // With both anchors and the pivot at the centre, the size delta is the real size and the
    // anchored position is the offset from the parent's centre. That is what lets Screen() turn
    // the same coordinates into a pointer position for children of the root canvas.
    static RectTransform* Box(const char* name, Transform* parent, Vec2 size, Vec2 pos) {
        RectTransform* rt = CreateUiObject(name, parent);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // The listener keeps the raw `clicks` pointer, so the counter has to outlive the button. This
    // listener stands for the button's own job, as opposed to the click a lesson adds.
    Button* NewButton(const char* name, Transform* parent, Vec2 pos, Color color, int* clicks) {
        RectTransform* rt = Box(name, parent, kButtonSize, pos);
        rt->gameObject()->AddComponent<Image>()->color = color;
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
    // A screen with two buttons under one canvas, and the lesson's dark backdrop over it.
    void BuildScreen() {
        // The backdrop is a separate root canvas on a higher layer than the screen's, stretched
        // over the whole view. A button therefore gets clicks only if a lesson lifts it above that
        // layer. Objects are looked up by name in the tests, so the names here matter.
        CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        Canvas* screen = RootCanvas("Screen", SortingLayer::kDefault);
        RectTransform* bg = CreateUiObject("Bg", screen->transform());
        bg->Stretch();
        bg->gameObject()->AddComponent<Image>()->color = Color::Hex(0x5a6680);
        play =
            NewButton("PlayBtn", screen->transform(), kPlayAt, Color::Hex(0xf4b400), &playClicks);
        shop =
            NewButton("ShopBtn", screen->transform(), kShopAt, Color::Hex(0x2a9d3f), &shopClicks);
        backdrop = RootCanvas("Backdrop", SortingLayer::kTutorialBackdrop)->gameObject();
        RectTransform* dim = CreateUiObject("Dim", backdrop->transform());
        dim->Stretch();
        dim->gameObject()->AddComponent<Image>()->color = kDim;
    }
    // A lesson whose first step plays at once and carries `content`'s components (added before
    // the batch ends, as a template builds them); a second step waits behind it.
    GameObject* Lesson() {
        // The batch is left open on return, so the caller can still add components and set their
        // fields; each Lesson() needs a Built() after it. step0 and step1 are overwritten by each
        // call.
        batch_ = std::make_unique<AwakeBatch>();
        GameObject* root = CreateGameObject("Lesson");
        root->AddComponent<TutorialSteps>();
        GameObject* s0 = CreateGameObject("Step0", root->transform());
        step0 = s0->AddComponent<TutorialStepDelay>();
        content = CreateGameObject("Content", s0->transform());
        GameObject* s1 = CreateGameObject("Step1", root->transform());
        step1 = s1->AddComponent<TutorialStep>();
        // Kept after they stop, so the test can ask them.
        step0->_isDestroyAfterFinish = step1->_isDestroyAfterFinish = false;
        CreateGameObject("Content", s1->transform());
        return root;
    }
    // Ends the batch opened by Lesson(), which lets the lesson start. Names and flags are set
    // before this call so that the components already have them when the step plays.
    void Built() {
        batch_->End();
        batch_.reset();
    }
    // Takes canvas units, not pixels. A frame runs after the press and another after the release,
    // so that the two are handled as separate events, and the click's effects can be checked as
    // soon as this returns.
    void Tap(Vec2 canvasPoint) {
        Input::FeedPointerDown(Screen(canvasPoint));
        h().Frames(1);
        Input::FeedPointerUp(Screen(canvasPoint));
        h().Frames(1);
    }

    // Plain pointers into the scene, which owns the objects; they are null until BuildScreen() or
    // Lesson() fills them.
    Button* play = nullptr;
    Button* shop = nullptr;
    GameObject* backdrop = nullptr;
    int playClicks = 0;
    int shopClicks = 0;
    TutorialStep* step0 = nullptr;
    TutorialStep* step1 = nullptr;
    GameObject* content = nullptr;

  private:
    // Members are destroyed in reverse order, so the batch and the harness go before the renderer
    // they may depend on. Keep the renderer first.
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<test::Harness> harness_;
    std::unique_ptr<AwakeBatch> batch_;
};

// Each named layer must convert both ways, name to value and back, since lessons refer to layers
// by name while canvases and sprites store the number.
TEST(SortingLayerTest, NamedLayersAndTheirOrder) {
    struct Case {
        const char* name;
        int value;
    };
    const Case cases[] = {{"Background", SortingLayer::kBackground},
                          {"Default", SortingLayer::kDefault},
                          {"Player", SortingLayer::kPlayer},
                          {"TutorialBackdrop", SortingLayer::kTutorialBackdrop},
                          {"Tutorial", SortingLayer::kTutorial}};
    for (const Case& c : cases) {
        EXPECT_EQ(SortingLayer::NameToValue(c.name), c.value) << c.name;
        EXPECT_EQ(SortingLayer::ValueToName(c.value), c.name) << c.name;
    }
    // Names are case-sensitive: "Tutorial" is known and "tutorial" is not. An unknown name yields
    // no value and an unnamed number yields an empty name, so neither is mistaken for the default
    // layer.
    EXPECT_FALSE(SortingLayer::NameToValue("tutorial").has_value());
    EXPECT_TRUE(SortingLayer::ValueToName(7).empty());
    // The backdrop sits just below what a lesson raises, and above everything else named.
    EXPECT_LT(SortingLayer::kPlayer, SortingLayer::kTutorialBackdrop);
    EXPECT_LT(SortingLayer::kTutorialBackdrop, SortingLayer::kTutorial);
}

// Two lookups are compared: the engine's Find skips inactive objects, while FindObject::Find also
// returns them. ShopBtn is the telling row, hidden and so found by the second alone; NoSuch shows
// that neither invents a result.
TEST_F(SpotTest, TheFullLookupFindsHiddenObjectsAndTheActiveOneDoesNot) {
    BuildScreen();
    shop->gameObject()->SetActive(false);
    h().Frames(1);
    struct Case {
        const char* name;
        bool active;
        bool full;
    };
    const Case cases[] = {
        {"PlayBtn", true, true}, {"ShopBtn", false, true}, {"NoSuch", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Current()->Find(c.name) != nullptr, c.active) << c.name;
        EXPECT_EQ(FindObject::Find<Button>(c.name) != nullptr, c.full) << c.name;
        EXPECT_EQ(FindObject::Find(c.name) != nullptr, c.full) << c.name;
    }
    // The kind matters: a named object without the component is not an answer.
    EXPECT_EQ(FindObject::Find<ScrollRect>("ShopBtn"), nullptr);
}

// Follows one lesson click from start to finish: the raise, a tap the backdrop swallows, a tap
// that works, and the lowering that comes with the stop.
TEST_F(SpotTest, ADimmedButtonTakesNoClickWhileTheSpotlightedOneWorksAndEndsTheStep) {
    BuildScreen();
    Lesson();
    auto* show = content->AddComponent<TutorialShowButton>();
    show->_nameBtn = "PlayBtn";
    // The listener holds a Ref to the step and stops it from inside the click itself, so the undo
    // runs while the button is still handling that click.
    Ref<TutorialStep> step(step0);
    show->OnClick.Subscribe([step] { step.Get()->Stop(); });
    Built();
    h().Frames(2);
    ASSERT_TRUE(step0->played());
    // NewButton() adds no Canvas, so one found here was added by the lesson to lift the button.
    // After the stop it has to be gone again, not merely lowered.
    Canvas* raised = play->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(raised, nullptr);
    EXPECT_TRUE(raised->overrideSorting);
    EXPECT_EQ(raised->sortingLayer, SortingLayer::kTutorial);
    EXPECT_EQ(raised->sortingOrder, 2);

    Tap(kShopAt);  // under the backdrop
    EXPECT_EQ(shopClicks, 0);
    EXPECT_FALSE(step0->stopped());

    Tap(kPlayAt);
    EXPECT_EQ(playClicks, 1);  // its own job still runs
    EXPECT_TRUE(step0->stopped());
    EXPECT_EQ(play->gameObject()->GetComponent<Canvas>(), nullptr);
    EXPECT_TRUE(step1->gameObject()->activeSelf());
    // Lowered again: the button is under the backdrop like the rest.
    Tap(kPlayAt);
    EXPECT_EQ(playClicks, 1);
}

// _clearParrentOnClick decides whether the listener from NewButton() still runs while the button
// is spotlighted. One tap gives one own click with the flag off and none with it on; the lesson's
// click arrives in both cases.
TEST_F(SpotTest, ClearingTheButtonsOwnListenersLeavesOnlyTheLessonsClick) {
    struct Case {
        bool clear;
        int ownClicks;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        // Each case needs its own scene, or two buttons named PlayBtn would exist at once. The
        // counter belongs to the fixture and is set to zero by hand.
        Fresh(std::make_unique<NullRenderer>(540, 960));
        playClicks = 0;
        BuildScreen();
        Lesson();
        auto* show = content->AddComponent<TutorialShowButton>();
        show->_nameBtn = "PlayBtn";
        show->_clearParrentOnClick = c.clear;
        int lessonClicks = 0;
        show->OnClick.Subscribe([&lessonClicks] { ++lessonClicks; });
        Built();
        h().Frames(2);
        Tap(kPlayAt);
        EXPECT_EQ(playClicks, c.ownClicks) << c.clear;
        EXPECT_EQ(lessonClicks, 1) << c.clear;
    }
}

TEST_F(SpotTest, AHiddenButtonIsShownAndRaisedAndAMissingOneStopsTheStep) {
    BuildScreen();
    play->gameObject()->SetActive(false);
    Lesson();
    auto* show = content->AddComponent<TutorialShowButton>();
    show->_nameBtn = "PlayBtn";
    // The missing target sits under the second step, so it has no effect while the first one
    // plays; that is why step1 is expected not to have stopped yet.
    auto* missing = CreateGameObject("Missing", step1->transform());
    missing->AddComponent<TutorialShowButton>()->_nameBtn = "NoSuchBtn";
    Built();
    h().Frames(2);
    EXPECT_TRUE(play->gameObject()->activeInHierarchy());
    EXPECT_FALSE(step1->stopped());
    // Counted, not read off the step: the finished lesson removes itself with its steps.
    int stops = 0;
    // Subscribed before step0 stops, because the second step may start and stop straight away and
    // the event would be missed.
    step1->OnStop.Subscribe([&stops] { ++stops; });
    step0->Stop();  // the next step's button is missing: it stops at once
    h().Frames(2);
    EXPECT_EQ(stops, 1);
}

// The undo is only partial by design of this check: layer and order return, but overrideSorting
// stays true. "Nested" starts with the override off, layer 0 and order 0, and ends with the
// override on, layer 0 and order 0.
TEST_F(SpotTest, RaisedCanvasesGetTheirLayerAndOrderBackAndKeepTheOverride) {
    BuildScreen();
    struct Item {
        const char* name;
        bool override;
        int layer;
        int order;
    };
    // The two rows start from different states so that a restore to fixed values would fail:
    // "OwnPass" has to get back layer 1 and order 7, not the defaults.
    const Item items[] = {{"Nested", false, 0, 0}, {"OwnPass", true, 1, 7}};
    std::vector<Canvas*> canvases;
    for (const Item& it : items) {
        RectTransform* rt =
            Box(it.name, Engine::Current()->Find("Screen")->transform(), {100, 100}, {});
        auto* c = rt->gameObject()->AddComponent<Canvas>();
        c->overrideSorting = it.override;
        c->sortingLayer = it.layer;
        c->sortingOrder = it.order;
        canvases.push_back(c);
    }
    // A hidden object of a listed name is not raised: the lookup sees shown objects only.
    RectTransform* hidden =
        Box("Hidden", Engine::Current()->Find("Screen")->transform(), {1, 1}, {});
    Canvas* hiddenCanvas = hidden->gameObject()->AddComponent<Canvas>();
    hidden->gameObject()->SetActive(false);
    Lesson();
    auto* show = content->AddComponent<TutorialShowContents>();
    show->_contentNames = {"Nested", "OwnPass", "Hidden", "NoSuch"};
    Built();
    h().Frames(2);
    // Four names are listed but two are raised, the hidden one and the unknown one being passed
    // over without stopping the step. The records keep the order of the names, so index 1 below is
    // "OwnPass".
    ASSERT_EQ(show->raised().size(), 2u);
    for (Canvas* c : canvases) {
        EXPECT_TRUE(c->overrideSorting);
        EXPECT_EQ(c->sortingLayer, SortingLayer::kTutorial);
        EXPECT_EQ(c->sortingOrder, 2);
    }
    EXPECT_EQ(hiddenCanvas->sortingLayer, 0);
    EXPECT_EQ(show->raised()[1]._curSortingLayer, 1);
    EXPECT_TRUE(show->raised()[1]._curSortingLayerName.empty());  // layer 1 has no name
    EXPECT_EQ(show->raised()[0]._curSortingLayerName, "Default");

    step0->Stop();
    for (size_t i = 0; i < canvases.size(); ++i) {
        EXPECT_TRUE(canvases[i]->overrideSorting) << items[i].name;
        EXPECT_EQ(canvases[i]->sortingLayer, items[i].layer) << items[i].name;
        EXPECT_EQ(canvases[i]->sortingOrder, items[i].order) << items[i].name;
    }
}

// Hiding works on the object's active flag and locking on the ScrollRect's enabled flag. Both must
// be back as soon as Stop() returns, since no frame runs before the last checks.
TEST_F(SpotTest, HiddenContentAndLockedScrollersComeBackOnStop) {
    BuildScreen();
    RectTransform* list =
        Box("Carousel", Engine::Current()->Find("Screen")->transform(), {600, 300}, {});
    auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
    Lesson();
    content->AddComponent<TutorialHideContent>()->_componentNames = {"ShopBtn", "", "NoSuch"};
    content->AddComponent<TutorialBlockScroller>()->_nameScrollers = {"Carousel"};
    Built();
    h().Frames(2);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(scroll->enabled());
    EXPECT_FALSE(step0->stopped());  // missing content names are skipped
    step0->Stop();
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(scroll->enabled());
}

// Unlike a missing name in TutorialHideContent, which is skipped, a scroller that cannot be found
// ends its step, and the next step takes over.
TEST_F(SpotTest, AMissingScrollerStopsTheStepAndTheLessonGoesOn) {
    BuildScreen();
    Lesson();
    content->AddComponent<TutorialBlockScroller>()->_nameScrollers = {"NoSuch"};
    Built();
    h().Frames(3);
    EXPECT_TRUE(step0->stopped());
    EXPECT_TRUE(step1->gameObject()->activeSelf());
}

// Frames still advance at time scale 0, so the harness can drive the step while the game is
// frozen.
TEST_F(SpotTest, FreezingTheGameLastsForItsStep) {
    Lesson();
    content->AddComponent<SetTime>();
    Built();
    h().Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    step0->Stop();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// An avatar with a sprite, as the round builds it.
SpriteRenderer* NewAvatar() {
    // Layer kPlayer and order 5 are the starting state the avatar tests compare against; changing
    // them means changing those expectations too.
    GameObject* avatar = CreateGameObject("Player");
    auto* sprite = avatar->AddComponent<SpriteRenderer>();
    sprite->sortingLayer = SortingLayer::kPlayer;
    sprite->sortingOrder = 5;
    avatar->AddComponent<PlayerController>();
    return sprite;
}

// A step without an avatar keeps playing with a null sprite and picks one up on a later frame.
// This lets a lesson begin before the round has made its avatar.
TEST_F(SpotTest, TheAvatarSpotlightFindsAnAvatarThatStartsLater) {
    Lesson();
    auto* show = content->AddComponent<TutorialShowPlayer>();
    Built();
    h().Frames(2);
    ASSERT_TRUE(step0->played());
    EXPECT_EQ(show->playerSprite(), nullptr);
    SpriteRenderer* sprite = NewAvatar();
    h().Frames(1);
    EXPECT_EQ(show->playerSprite(), sprite);
    show->Show();
    EXPECT_EQ(sprite->sortingLayer, SortingLayer::kTutorial);
    EXPECT_EQ(sprite->sortingOrder, 3);
    step0->Stop();
    EXPECT_EQ(sprite->sortingLayer, SortingLayer::kPlayer);
    // The order after the stop is 1, not the 5 that NewAvatar() set: only the layer returns to its
    // earlier value here. HidePlayer, tested next, gives back both.
    EXPECT_EQ(sprite->sortingOrder, 1);
}

TEST_F(SpotTest, HidingOrMovingTheAvatarIsUndoneOnStop) {
    struct Case {
        const char* what;
        bool hide;
        const char* layer;
        bool enabledDuring;
        int layerDuring;
        int orderDuring;
    };
    // Hiding turns the sprite off and leaves its layer and order alone. Raising sets both from
    // _newLayerProperties. When no layer is named the given order 9 is ignored as well, so the
    // sprite keeps order 5.
    const Case cases[] = {
        {"hidden", true, "", false, SortingLayer::kPlayer, 5},
        {"raised", false, "Tutorial", true, SortingLayer::kTutorial, 9},
        {"no layer named", false, "", true, SortingLayer::kPlayer, 5},
    };
    for (const Case& c : cases) {
        Fresh(std::make_unique<NullRenderer>(540, 960));
        SpriteRenderer* sprite = NewAvatar();
        Lesson();
        auto* hide = content->AddComponent<HidePlayer>();
        hide->_hide = c.hide;
        hide->_newLayerProperties = {c.layer, 9};
        Built();
        h().Frames(2);
        EXPECT_EQ(sprite->enabled(), c.enabledDuring) << c.what;
        EXPECT_EQ(sprite->sortingLayer, c.layerDuring) << c.what;
        EXPECT_EQ(sprite->sortingOrder, c.orderDuring) << c.what;
        step0->Stop();
        EXPECT_TRUE(sprite->enabled()) << c.what;
        EXPECT_EQ(sprite->sortingLayer, SortingLayer::kPlayer) << c.what;
        EXPECT_EQ(sprite->sortingOrder, 5) << c.what;
    }
}

// Covers three ways of placing a picture: on the button spotlighted by a component above it in the
// hierarchy, on the avatar plus an offset, and on a named object plus an offset.
TEST_F(SpotTest, LessonPicturesGoToTheButtonTheAvatarOrAFollowedObject) {
    BuildScreen();
    SpriteRenderer* avatar = NewAvatar();
    avatar->transform()->SetPosition({1.0f, 2.0f, 0.0f});
    GameObject* target = CreateGameObject("Target");
    target->transform()->SetPosition({3.0f, 4.0f, 0.0f});
    target->SetActive(false);  // followed even while hidden
    Lesson();
    content->AddComponent<TutorialShowButton>()->_nameBtn = "PlayBtn";
    GameObject* atButton = CreateGameObject("Hand", content->transform());
    atButton->AddComponent<ArrangeToButton>();
    GameObject* atAvatar = CreateGameObject("AtAvatar", content->transform());
    atAvatar->AddComponent<ArrangeToPlayer>()->_offset = {0.0f, 1.0f, 0.0f};
    GameObject* follower = CreateGameObject("Follower", content->transform());
    auto* follow = follower->AddComponent<TutorialOffset>();
    follow->_nameTracked = "Target";
    follow->_offset = {0.5f, 0.0f, 0.0f};
    Built();
    h().Frames(3);
    EXPECT_EQ(atButton->transform()->position(), play->transform()->position());
    // Avatar (1, 2) plus offset (0, 1) gives (1, 3), and target (3, 4) plus (0.5, 0) gives (3.5,
    // 4). The values are exact in binary, so equality can be tested directly.
    EXPECT_EQ(atAvatar->transform()->position(), (Vec3{1.0f, 3.0f, 0.0f}));
    EXPECT_EQ(follower->transform()->position(), (Vec3{3.5f, 4.0f, 0.0f}));
    // Following goes on every frame rather than once at the start: a single frame after the target
    // moves to (-1, 0), the picture is at (-0.5, 0).
    target->transform()->SetPosition({-1.0f, 0.0f, 0.0f});
    h().Frames(1);
    EXPECT_EQ(follower->transform()->position(), (Vec3{-0.5f, 0.0f, 0.0f}));
}

TEST_F(SpotTest, PlacementWithoutItsTargetRemovesThePicture) {
    Lesson();
    // Held through Ref because the objects are expected to be destroyed; a Ref then tests false,
    // where a raw pointer would dangle.
    Ref<GameObject> atButton(CreateGameObject("Hand", content->transform()));
    atButton.Get()->AddComponent<ArrangeToButton>();  // no button spotlight above it
    Ref<GameObject> atAvatar(CreateGameObject("AtAvatar", content->transform()));
    atAvatar.Get()->AddComponent<ArrangeToPlayer>();  // no avatar
    Built();
    h().Frames(3);
    EXPECT_FALSE(atButton);
    EXPECT_FALSE(atAvatar);
}

// A chat item that stays as placed.
class StillItem : public AContent {
  protected:
    EStyleContent RandomStyleContent() override { return EStyleContent{}; }
    void Content() override {}
    void SizeBeforeAssignContent() override {}
    void SizeAfterAssignContent() override {}
};

// Places items on and just past each limit and checks which are raised. Side and height must both
// match.
TEST_F(SpotTest, MessagesOfOneSideBetweenTwoHeightsAreRaisedTheBoundsIncluded) {
    GameObject* feedObject = CreateGameObject("Feed");
    auto* feed = feedObject->AddComponent<TutorialLevelController>();
    feed->SetEnabled(false);  // only its lists are read here
    struct Item {
        EDirection side;
        float y;
        bool raised;
    };
    // The limits are y 2 and y -1, set by the Top and Bottom objects below. Items at exactly 2 and
    // -1 are raised, those at 2.01 and -1.01 are not, and the left item at 0 is left alone because
    // of its side, though its height fits.
    const Item items[] = {{EDirection::Right, 2.0f, true},    {EDirection::Right, 2.01f, false},
                          {EDirection::Right, 0.0f, true},    {EDirection::Right, -1.0f, true},
                          {EDirection::Right, -1.01f, false}, {EDirection::Left, 0.0f, false}};
    std::vector<Canvas*> canvases;
    for (const Item& it : items) {
        GameObject* go = CreateGameObject("Item");
        go->transform()->SetPosition({0.0f, it.y, 0.0f});
        auto* item = go->AddComponent<StillItem>();
        // The canvas is on a child of the item, not on the item itself, so raising a message has
        // to reach down into its children.
        RectTransform* label = CreateUiObject("Label", go->transform());
        auto* c = label->gameObject()->AddComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        canvases.push_back(c);
        (it.side == EDirection::Right ? feed->ContentsOpponent : feed->ContentsPlayer)
            .emplace_back(item);
    }
    GameObject* top = CreateGameObject("Top");
    top->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    GameObject* bottom = CreateGameObject("Bottom");
    bottom->transform()->SetPosition({0.0f, -1.0f, 0.0f});
    Lesson();
    auto* show = content->AddComponent<TutorialShowMessages>();
    show->_direction = EDirection::Right;
    // The two limits are given as objects whose heights are read, with this flag turning the
    // height check on.
    show->_isUseBorder = true;
    show->_maxY = Ref<GameObject>(top);
    show->_minY = Ref<GameObject>(bottom);
    Built();
    h().Frames(2);
    for (size_t i = 0; i < canvases.size(); ++i)
        EXPECT_EQ(canvases[i]->sortingLayer,
                  items[i].raised ? SortingLayer::kTutorial : SortingLayer::kDefault)
            << i;
    step0->Stop();
    for (Canvas* c : canvases)
        EXPECT_EQ(c->sortingLayer, SortingLayer::kDefault);
}

// IsHidden acts as a lock on top of the active flag: while the step plays, the button's own Show()
// is refused. Stopping removes the lock but leaves it to the card whether the button appears.
TEST_F(SpotTest, HiddenCardButtonsComeBackOnlyThroughTheirCard) {
    GameObject* card = CreateGameObject("Card");
    auto* buttons = card->AddComponent<PersonButtons>();
    GameObject* selectObject = CreateGameObject("SelectBtn", card->transform());
    selectObject->AddComponent<Button>();
    auto* select = selectObject->AddComponent<SelectPlayerBtn>();
    buttons->_selectBtn = Ref<SelectPlayerBtn>(select);
    Lesson();
    content->AddComponent<TutorialHideButton>()->_nameBtn = {"SelectBtn"};
    Built();
    h().Frames(2);
    EXPECT_FALSE(selectObject->activeSelf());
    EXPECT_TRUE(select->IsHidden);
    select->Show();  // the card asking meanwhile: refused
    EXPECT_FALSE(selectObject->activeSelf());
    step0->Stop();
    EXPECT_FALSE(select->IsHidden);
    // A card showing no character would not show it, so it stays away; asked again, it shows.
    EXPECT_FALSE(selectObject->activeSelf());
    select->Show();
    EXPECT_TRUE(selectObject->activeSelf());
}

// Inside the spotlight the screen looks as it does without the backdrop; outside it is darker.
TEST_F(SpotTest, ThePixelsInsideTheSpotlightAreTheUndimmedScreen) {
    std::string error;
    auto sdl = test::OffscreenRenderer(&error);
    if (!sdl) GTEST_SKIP() << error;
    // The raw pointer is taken before ownership moves into the fixture, which keeps the renderer
    // alive until TearDown or another Fresh().
    SdlRenderer* r = sdl.get();
    Fresh(std::move(sdl));
    const fs::path dir = fs::temp_directory_path() / "bw_spot_test";
    fs::create_directories(dir);
    // Two frames pass before the picture is taken, enough for a newly built lesson to play its
    // first step. The caller owns the returned surface and must free it; a failed load gives null,
    // which is asserted on before use.
    auto shot = [&](const char* name) {
        h().Frames(2);
        Graphics::RenderFrame();
        const fs::path file = dir / name;
        EXPECT_TRUE(r->SaveScreenshot(file.string()));
        return IMG_Load(file.string().c_str());
    };
    BuildScreen();
    backdrop->SetActive(false);
    SDL_Surface* plain = shot("plain.png");
    backdrop->SetActive(true);
    Lesson();
    content->AddComponent<TutorialShowButton>()->_nameBtn = "PlayBtn";
    Built();
    SDL_Surface* lit = shot("spotlight.png");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(lit, nullptr);
    const Vec2 inside = Screen(kPlayAt);
    // One point on the dimmed Shop button and one on the bare background near the corner, so both
    // kinds of area outside the spotlight are checked.
    const Vec2 outside[] = {Screen(kShopAt), {10.0f, 10.0f}};
    EXPECT_TRUE(
        test::Near(test::At(lit, inside.x, inside.y), test::At(plain, inside.x, inside.y), 2));
    for (const Vec2 p : outside) {
        const test::Pixel a = test::At(plain, p.x, p.y);
        const test::Pixel b = test::At(lit, p.x, p.y);
        // Black at alpha 0.6 leaves about 40 percent of each channel. The background 0x5a6680 sums
        // to 90 + 102 + 128 = 320 and falls to around 128, so a plain less-than is enough.
        EXPECT_LT(b.r + b.g + b.b, a.r + a.g + a.b) << p.x << "," << p.y;
    }
    SDL_FreeSurface(plain);
    SDL_FreeSurface(lit);
}

}  // namespace
}  // namespace bw
