// Animators in steady ticks: a state that found no transition looks again only when a
// parameter, the controller or the playhead could change the answer; held and finished tracks
// still win over another writer; targets that lose a component are followed; tracks whose keys
// all hold one value give exactly what evaluating them gives; poses leave what their tracks give
// whatever other writers and hooks did between them; a track evaluated from where its last time
// fell among the keys gives what a search gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw {
namespace {

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

class AnimSteady : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_ = std::make_unique<test::Harness>();
        InstallAnimators(harness_->engine());
    }
    void TearDown() override { harness_.reset(); }
    test::Harness& h() { return *harness_; }

  private:
    std::unique_ptr<test::Harness> harness_;
};

// Each case ticks a state quietly (nothing can fire yet), then changes something before a given
// tick; the transition must fire on exactly the tick a fresh search would fire it.
TEST_F(AnimSteady, AQuietStateStillFiresWhenSomethingChanges) {
    struct Case {
        const char* name;
        float exitTime;  // < 0: none
        bool needsGo;    // the transition needs the bool "Go"
        int changeTick;  // the change happens just before this tick
        std::function<void(Animator&, AnimatorController&, AnimatorController::TransitionBuilder&)>
            change;
        int firesOnTick;  // -1: never within 24 ticks
    };
    auto setGo = [](Animator& a, AnimatorController&, AnimatorController::TransitionBuilder&) {
        a.SetBool("Go", true);
    };
    auto flickGo = [](Animator& a, AnimatorController&, AnimatorController::TransitionBuilder&) {
        a.SetBool("Go", true);
        a.SetBool("Go", false);
    };
    auto none = [](Animator&, AnimatorController&, AnimatorController::TransitionBuilder&) {};
    // Ticks of 1/8 s after the entry tick, on a one-shot of 1 s: tick k is at k / 8.
    const Case cases[] = {
        {"a bool set after quiet ticks", -1.0f, true, 5, setGo, 5},
        {"a bool set and cleared again between ticks", -1.0f, true, 5, flickGo, -1},
        {"an exit time reached with its condition long true", 0.75f, false, 0, none, 6},
        {"a condition met after its exit time passed", 0.25f, true, 9, setGo, 9},
        {"a condition met before its exit time", 0.75f, true, 2, setGo, 6},
        {"an exit time moved earlier by the builder", 2.0f, false, 4,
         [](Animator&, AnimatorController&, AnimatorController::TransitionBuilder& t) {
             t.ExitTime(0.25f);
         },
         4},
        {"a transition added after quiet ticks", -1.0f, true, 7,
         [](Animator&, AnimatorController& c, AnimatorController::TransitionBuilder&) {
             c.AddTransition("First", "Next").IfNot("Go");
         },
         7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Go");
        c->AddState("First", Clip("First", 1.0f, false));
        c->AddState("Next");
        auto t = c->AddTransition("First", "Next");
        if (k.exitTime >= 0.0f) t.ExitTime(k.exitTime);
        if (k.needsGo) t.If("Go");
        Animator* a = CreateGameObject("Actor")->AddComponent<Animator>(c);
        a->Tick(0.125f);  // enters First
        int fired = -1;
        for (int tick = 1; tick <= 24 && fired < 0; ++tick) {
            if (tick == k.changeTick) k.change(*a, *c, t);
            a->Tick(0.125f);
            if (a->IsInState("Next")) fired = tick;
        }
        EXPECT_EQ(fired, k.firesOnTick);
    }
}

// A held key or a finished one-shot keeps its value on its target: whatever wrote the property
// between two ticks is overwritten by the next, as a fresh write would.
TEST_F(AnimSteady, HeldValuesWinOverAnotherWriterEveryTick) {
    GameObject* root = CreateGameObject("Root");
    GameObject* face = CreateGameObject("Face", root->transform());
    face->AddComponent<RectTransform>();
    auto* image = face->AddComponent<Image>();
    auto* group = root->AddComponent<CanvasGroup>();
    GameObject* body = CreateGameObject("Body", root->transform());
    auto* sprite = body->AddComponent<SpriteRenderer>();
    GameObject* tear = CreateGameObject("Tear", root->transform());

    struct Case {
        const char* name;
        const char* path;
        AnimatedProperty property;
        float held;
        std::function<void()> otherWriter;
        std::function<float()> read;
    };
    Transform* bt = body->transform();
    const Case cases[] = {
        {"position x", "Body", AnimatedProperty::LocalPositionX, 3.0f,
         [&] {
             bt->SetLocalPosition({-1.0f, 0.5f, 0.0f});
         },
         [&] { return bt->localPosition().x; }},
        {"position y", "Body", AnimatedProperty::LocalPositionY, 2.0f,
         [&] {
             bt->SetLocalPosition({0.25f, 7.0f, 0.0f});
         },
         [&] { return bt->localPosition().y; }},
        {"scale x", "Body", AnimatedProperty::LocalScaleX, 1.5f,
         [&] {
             bt->SetLocalScale({0.5f, 0.5f, 1.0f});
         },
         [&] { return bt->localScale().x; }},
        {"scale y", "Body", AnimatedProperty::LocalScaleY, 0.75f,
         [&] {
             bt->SetLocalScale({2.0f, 2.0f, 1.0f});
         },
         [&] { return bt->localScale().y; }},
        {"rotation", "Body", AnimatedProperty::LocalRotationZ, 30.0f,
         [&] {
             bt->SetLocalEulerAngles({0.0f, 0.0f, -10.0f});
         },
         [&] { return bt->localEulerAngles().z; }},
        {"image colour", "Face", AnimatedProperty::ColorG, 0.25f, [&] { image->color.g = 1.0f; },
         [&] { return image->color.g; }},
        {"sprite colour", "Body", AnimatedProperty::ColorA, 0.5f, [&] { sprite->color.a = 1.0f; },
         [&] { return sprite->color.a; }},
        {"group alpha", "", AnimatedProperty::CanvasGroupAlpha, 0.0f, [&] { group->alpha = 1.0f; },
         [&] { return group->alpha; }},
        {"fill amount", "Face", AnimatedProperty::FillAmount, 0.4f,
         [&] { image->fillAmount = 1.0f; }, [&] { return image->fillAmount; }},
        {"active flag", "Tear", AnimatedProperty::Active, 0.0f, [&] { tear->SetActive(true); },
         [&] { return tear->activeSelf() ? 1.0f : 0.0f; }},
    };
    for (const Case& k : cases) {
        // Held from the start (one key) and finished (a one-shot past its last key).
        for (bool finished : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (finished ? ", finished" : ", held"));
            auto clip = Clip("Pose", 0.5f, false);
            if (finished)
                clip->AddTrack(k.path, k.property, {{0.0f, k.held + 1.0f}, {0.5f, k.held}});
            else
                clip->AddTrack(k.path, k.property, {{0.0f, k.held}});
            auto c = std::make_shared<AnimatorController>();
            c->AddState("Pose", clip);
            auto* a = root->AddComponent<Animator>(c);
            h().Frames(60);  // well past the clip's end
            EXPECT_EQ(k.read(), k.held);
            for (int round = 0; round < 3; ++round) {
                k.otherWriter();
                EXPECT_NE(k.read(), k.held);
                h().Frames(1);
                EXPECT_EQ(k.read(), k.held);
            }
            Destroy(a);
            h().Frames(1);
        }
    }
}

// A colour track is bound to the target's graphic when it has one: once the graphic goes away
// the track writes nothing (its sprite renderer keeps its own colour), and a target object
// that goes away leaves the animator's other tracks running. Under the address sanitizer a
// write through a pointer kept past the release fails here.
TEST_F(AnimSteady, TargetsThatGoAwayAreNoLongerWritten) {
    GameObject* root = CreateGameObject("Root");
    GameObject* face = CreateGameObject("Face", root->transform());
    face->AddComponent<RectTransform>();
    auto* image = face->AddComponent<Image>();
    auto* faceSprite = face->AddComponent<SpriteRenderer>();
    GameObject* hat = CreateGameObject("Hat", root->transform());
    auto clip = Clip("Fade", 1.0f, true);
    clip->AddTrack("Face", AnimatedProperty::ColorA, {{0.0f, 0.0f}, {1.0f, 1.0f}})
        .AddTrack("Hat", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {1.0f, 4.0f}})
        .AddTrack("", AnimatedProperty::LocalScaleX, {{0.0f, 1.0f}, {1.0f, 3.0f}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Fade", clip);
    root->AddComponent<Animator>(c);

    h().Frames(15);
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_EQ(faceSprite->color.a, 1.0f);  // the graphic takes the colour first
    Destroy(image);
    h().Frames(1);  // gone at the end of this frame
    faceSprite->color.a = 0.5f;
    h().Frames(6);
    EXPECT_EQ(faceSprite->color.a, 0.5f);

    Destroy(hat);
    h().Frames(1);
    const float scale = root->transform()->localScale().x;
    h().Frames(6);
    EXPECT_NEAR(root->transform()->localScale().x, scale + 12.0f / 60.0f, 1e-4f);
}

// A track's keys that all hold one value are not evaluated, so they must give exactly what
// evaluating gives, bit for bit, including the values interpolation does not keep.
TEST_F(AnimSteady, TracksOfOneValueGiveWhatEvaluatingGives) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<Keyframe> keys;
    };
    const Case cases[] = {
        {"two keys of 1", {{0.0f, 1.0f}, {1.0f, 1.0f}}},
        {"two keys of -0 (interpolating gives +0)", {{0.0f, -0.0f}, {1.0f, -0.0f}}},
        {"one key of -0", {{0.5f, -0.0f}}},
        {"three keys of infinity", {{0.0f, inf}, {0.5f, inf}, {1.0f, inf}}},
        {"no keys", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const AnimationTrack track{"", AnimatedProperty::LocalPositionX, k.keys};
        auto clip = Clip("Hold", 1.0f, false);
        clip->AddTrack("", AnimatedProperty::LocalPositionX, k.keys);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Hold", clip);
        GameObject* o = CreateGameObject("Held");
        o->transform()->SetLocalPosition({9.0f, 0.0f, 0.0f});
        auto* a = o->AddComponent<Animator>(c);
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            a->Play("Hold", t);
            EXPECT_EQ(Bits(o->transform()->localPosition().x), Bits(track.Evaluate(t))) << t;
        }
        Destroy(o);
        h().Frames(1);
    }
}

// Sets its target's x to 99 whenever it wakes: a hook that writes what an animator holds.
class MoveOnEnable : public Component {
  public:
    explicit MoveOnEnable(GameObject* target) : target_(target) {}

  protected:
    void OnEnable() override {
        if (GameObject* go = target_.Get()) {
            Vec3 p = go->transform()->localPosition();
            p.x = 99.0f;
            go->transform()->SetLocalPosition(p);
        }
    }

  private:
    Ref<GameObject> target_;
};

// Poses struck by Play at chosen states and times, with other writers between some of them:
// every pose must leave on its targets what evaluating its tracks afresh gives (the last
// track of a value winning), whatever the poses before it left there.
TEST_F(AnimSteady, EveryPoseLeavesWhatItsTracksGive) {
    GameObject* root = CreateGameObject("Root");
    GameObject* body = CreateGameObject("Body", root->transform());
    GameObject* face = CreateGameObject("Face", body->transform());
    face->AddComponent<RectTransform>();
    auto* image = face->AddComponent<Image>();

    auto a = Clip("A", 1.0f, false);
    a->AddTrack("Body", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {1.0f, 4.0f}})
        .AddTrack("Body", AnimatedProperty::LocalScaleY, {{0.0f, 2.0f}})
        .AddTrack("Body/Face", AnimatedProperty::ColorA, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto b = Clip("B", 1.0f, false);
    b->AddTrack("Body", AnimatedProperty::LocalPositionX, {{0.0f, -2.0f}, {1.0f, -6.0f}})
        .AddTrack("Body", AnimatedProperty::LocalScaleY, {{0.0f, 1.0f}, {1.0f, 3.0f}});
    // Two tracks on each value: the held one after the moving one, and the other way round.
    auto twice = Clip("Twice", 1.0f, true);
    twice->AddTrack("Body", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {1.0f, 4.0f}})
        .AddTrack("Body", AnimatedProperty::LocalPositionX, {{0.0f, 7.0f}})
        .AddTrack("Body", AnimatedProperty::LocalScaleY, {{0.0f, 0.5f}})
        .AddTrack("Body", AnimatedProperty::LocalScaleY, {{0.0f, 1.0f}, {1.0f, 2.0f}});
    auto c = std::make_shared<AnimatorController>();
    for (const auto& clip : {a, b, twice})
        c->AddState(clip->name(), clip);
    auto* animator = root->AddComponent<Animator>(c);

    Transform* bt = body->transform();
    enum class Writer { None, Move, Scale, Fade, Turn };
    struct Step {
        const char* state;
        float at;  // normalised
        Writer before;
    };
    const Step steps[] = {
        {"A", 0.25f, Writer::None},     {"A", 0.25f, Writer::None},
        {"A", 0.25f, Writer::Move},     {"A", 0.25f, Writer::Scale},
        {"A", 0.25f, Writer::Fade},     {"A", 0.25f, Writer::Turn},
        {"B", 0.25f, Writer::None},     {"A", 0.25f, Writer::None},
        {"B", 0.5f, Writer::None},      {"A", 0.0f, Writer::None},
        {"B", 0.0f, Writer::None},      {"A", 0.0f, Writer::None},
        {"Twice", 0.5f, Writer::None},  {"Twice", 0.5f, Writer::None},
        {"Twice", 1.75f, Writer::None}, {"Twice", 1.75f, Writer::Move},
        {"A", 1.0f, Writer::None},      {"A", 2.0f, Writer::Scale},
        {"A", 3.0f, Writer::Move},      {"A", 3.0f, Writer::Fade},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("step ") + std::to_string(n++) + ", " + step.state);
        switch (step.before) {
            case Writer::None:
                break;
            case Writer::Move:
                bt->SetLocalPosition({100.0f, 1.0f, 0.0f});
                break;
            case Writer::Scale:
                bt->SetLocalScale({1.0f, 100.0f, 1.0f});
                break;
            case Writer::Fade:
                image->color.a = 0.3f;
                break;
            case Writer::Turn:
                bt->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
                break;
        }
        animator->Play(step.state, step.at);
        const AnimationClip& clip =
            *c->states()[static_cast<size_t>(c->FindState(step.state))].clip;
        const float len = clip.length();
        const float t = clip.loop() ? std::fmod(step.at * len, len) : std::min(step.at * len, len);
        // The last track on each value decides it.
        for (AnimatedProperty p : {AnimatedProperty::LocalPositionX, AnimatedProperty::LocalScaleY,
                                   AnimatedProperty::ColorA}) {
            const AnimationTrack* last = nullptr;
            for (const AnimationTrack& track : clip.tracks())
                if (track.property == p) last = &track;
            if (!last) continue;
            const float got = p == AnimatedProperty::LocalPositionX ? bt->localPosition().x
                              : p == AnimatedProperty::LocalScaleY  ? bt->localScale().y
                                                                    : image->color.a;
            EXPECT_EQ(Bits(got), Bits(last->Evaluate(t))) << static_cast<int>(p);
        }
    }
}

// A hook run by a pose (an object switched on) may write a value the pose holds: a held value
// after the switch in the clip is written back at once, one before it on the next pose. The
// switch is held (one key) or moving (keys that change, the pose's time moving on).
TEST_F(AnimSteady, HeldValuesComeBackAfterAHookWroteThem) {
    struct Case {
        const char* name;
        bool switchFirst;    // the Active track comes before the held position
        bool movingSwitch;   // the Active track's keys change over the clip
        float afterTheHook;  // x once the pose that ran the hook is done
    };
    const Case cases[] = {
        {"a held switch before the held value", true, false, 3.0f},
        {"a held switch after the held value", false, false, 99.0f},
        {"a moving switch before the held value", true, true, 3.0f},
        {"a moving switch after the held value", false, true, 99.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* root = CreateGameObject("Root");
        GameObject* body = CreateGameObject("Body", root->transform());
        GameObject* tear = CreateGameObject("Tear", root->transform());
        tear->AddComponent<MoveOnEnable>(body);
        const std::vector<Keyframe> on = k.movingSwitch
                                             ? std::vector<Keyframe>{{0.0f, 0.0f}, {0.25f, 1.0f}}
                                             : std::vector<Keyframe>{{0.0f, 1.0f}};
        auto clip = Clip("Pose", 1.0f, true);
        if (k.switchFirst) clip->AddTrack("Tear", AnimatedProperty::Active, on);
        clip->AddTrack("Body", AnimatedProperty::LocalPositionX, {{0.0f, 3.0f}});
        if (!k.switchFirst) clip->AddTrack("Tear", AnimatedProperty::Active, on);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Pose", clip);
        auto* a = root->AddComponent<Animator>(c);
        const auto x = [&] { return body->transform()->localPosition().x; };

        float at = 0.5f;  // every pose a little later, all with the switch on
        for (int i = 0; i < 3; ++i)
            a->Play("Pose", at += 0.05f);
        EXPECT_EQ(x(), 3.0f);
        tear->SetActive(false);
        a->Play("Pose", at += 0.05f);  // switches the tear on again: its hook moves the body
        EXPECT_TRUE(tear->activeSelf());
        EXPECT_EQ(x(), k.afterTheHook);
        a->Play("Pose", at += 0.05f);
        EXPECT_EQ(x(), 3.0f);
        Destroy(root);
        h().Frames(1);
    }
}

// Evaluating from where the last time fell gives what a search from scratch gives, bit for
// bit, however the times move: on, back, across several keys, onto keys, onto two keys at one
// time, out of the keys' span and back in.
TEST(AnimTrackEvaluate, FromTheLastKeysGivesWhatASearchGives) {
    struct Case {
        const char* name;
        AnimatedProperty property;
        std::vector<Keyframe> keys;
    };
    const Case cases[] = {
        {"three keys",
         AnimatedProperty::LocalPositionY,
         {{0.0f, 0.0f}, {1.2f, 5.0f}, {2.4f, 0.0f}}},
        {"uneven keys",
         AnimatedProperty::LocalRotationZ,
         {{0.0f, 0.0f},
          {0.08f, 7.0f},
          {0.16f, -7.0f},
          {0.24f, 6.0f},
          {0.32f, -5.0f},
          {0.5f, 0.0f}}},
        {"two keys at one time",
         AnimatedProperty::LocalScaleX,
         {{0.0f, 1.0f}, {0.5f, 2.0f}, {0.5f, 4.0f}, {1.0f, 3.0f}}},
        {"a switch",
         AnimatedProperty::Active,
         {{0.0f, 0.0f}, {0.3f, 1.0f}, {0.6f, 0.0f}, {0.9f, 1.0f}}},
    };
    const float times[] = {0.01f, 0.02f, 0.3f, 0.31f, 0.5f, 0.5f, 0.51f, 0.49f, 0.08f, 0.0f,
                           -1.0f, 0.7f,  2.3f, 9.0f,  1.1f, 1.2f, 1.25f, 0.9f,  0.16f, 0.6f};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const AnimationTrack track{"", k.property, k.keys};
        // The documented rule, worked out plainly: the first key after the time and the one
        // before it.
        auto expected = [&](float t) {
            const auto& keys = track.keys;
            if (t <= keys.front().time) return keys.front().value;
            if (t >= keys.back().time) return keys.back().value;
            size_t next = 0;
            while (!(t < keys[next].time))
                ++next;
            const Keyframe& a = keys[next - 1];
            const Keyframe& b = keys[next];
            if (k.property == AnimatedProperty::Active) return a.value;
            const float span = b.time - a.time;
            return span > 0.0f ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
        };
        uint32_t near = 0;
        for (float t : times) {
            EXPECT_EQ(Bits(track.Evaluate(t, near)), Bits(expected(t))) << t;
            EXPECT_EQ(Bits(track.Evaluate(t)), Bits(expected(t))) << t;
        }
    }
}

TEST(AnimTrackEvaluate, ATimeThatIsNotANumberHoldsTheLastKey) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Keyframe> keySets[] = {
        {{0.0f, 3.0f}},
        {{0.0f, 1.0f}, {0.5f, 2.0f}},
        {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 4.0f}},
    };
    for (const auto& keys : keySets) {
        for (AnimatedProperty property :
             {AnimatedProperty::LocalScaleX, AnimatedProperty::Active}) {
            const AnimationTrack track{"", property, keys};
            uint32_t near = 0;
            EXPECT_EQ(track.Evaluate(nan), keys.back().value) << keys.size() << " keys";
            EXPECT_EQ(track.Evaluate(nan, near), keys.back().value) << keys.size() << " keys";
        }
    }
}

}  // namespace
}  // namespace bw
