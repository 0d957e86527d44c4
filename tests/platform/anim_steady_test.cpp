// Animators in steady ticks: a state that found no transition looks again only when a
// parameter, the controller or the playhead could change the answer; held and finished tracks
// still win over another writer; targets that lose a component are followed; tracks whose keys
// all hold one value give exactly what evaluating them gives.
#include <gtest/gtest.h>

#include <bit>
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

}  // namespace
}  // namespace bw
