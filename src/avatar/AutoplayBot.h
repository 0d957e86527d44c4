// A bot that plays the round through the finger: it reads the feed and the avatar, picks an
// item to land on, and drags the pointer (press, move, release) through Input exactly as a
// player would. Its skill (0..1) sets its reaction delay, its aim and how often it picks a
// wrong item. It keeps its own random source, so the game's random draws stay the same.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class AContent;
class BoxCollider2D;
class Camera;
class LevelController;
class Transform;

class AutoplayBot {
  public:
    explicit AutoplayBot(float skill = 0.8f, uint64_t seed = 1);

    // Feeds this frame's pointer events; call once before each engine frame.
    void Tick(float dt);

    float skill() const { return skill_; }
    // The world x the bot is steering the avatar to (for tests and debugging).
    float targetX() const { return targetX_; }
    bool fingerDown() const { return fingerDown_; }

    // An item's landing strip in world units.
    struct Span {
        float left, right, top, centre;
    };

    // A strip's top (its collider's bounds' top) worked out cheaply, and how far at most it
    // lies from the exact one: a rough top farther than `slack` beyond a line puts the exact
    // top beyond it too. Items sharing a parent (the feed) share its world matrix, so one
    // RoughTops serves one look at the feed, with nothing moving between its calls.
    struct RoughTop {
        float top, slack;
    };
    class RoughTops {
      public:
        RoughTop Of(const BoxCollider2D* strip);

      private:
        friend class AutoplayBot;
        RoughTop Measure(const BoxCollider2D* strip);
        void TakeParent(const Transform* parent);

        const Transform* parent_ = nullptr;
        bool haveParent_ = false;
        bool plainParent_ = true;
        Affine2 parentWorld_;
        float parentScaleY_ = 1.0f;
        float absParentD_ = 1.0f;
        float absParentTy_ = 0.0f;
    };

  private:
    static constexpr size_t kMaxSpans = 32;

    enum class Phase { Idle, Pressed, Dragging, Lifted };

    void Decide(const LevelController* feed, Camera* cam, Vec2 avatar, float halfWidth);
    float Uniform();  // [0, 1)
    void Release();
    float OffCorners(const LevelController* feed, float x, Vec2 avatar, float halfWidth,
                     RoughTops& rough) const;

    float skill_;
    uint64_t state_;
    Phase phase_ = Phase::Idle;
    bool fingerDown_ = false;
    float fingerScreenY_ = 0.0f;
    float fingerAnchorWorld_ = 0.0f;
    float playerAnchor_ = 0.0f;
    float targetX_ = 0.0f;
    float nextDecision_ = 0.0f;
    float clock_ = 0.0f;
    float noise_ = 0.0f;
    float clampX_ = 4.6f;
    float pressAt_ = 0.5f;  // where the finger goes down, as a fraction of the width
    Span spans_[kMaxSpans] = {};
    AContent* items_[kMaxSpans] = {};  // this decision's items only
    size_t spanCount_ = 0;
    Ref<AContent> target_;
    float planStart_ = 0.0f;
};

}  // namespace bw
