#include "avatar/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "avatar/PlayerController.h"
#include "avatar/PlayerDeath.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "round/AContent.h"
#include "round/LevelController.h"

namespace bw {

namespace {
using Span = AutoplayBot::Span;
// Landing targets keep this far above the bottom of the view, so a miss still has items below.
constexpr float kBottomMargin = 3.0f;
// How far below the view's top an item stops being a safe place to stay: the scoreboard's
// zone and room to get away.
constexpr float kTopDanger = 9.0f;

// The item's platform strip, where the avatar lands.
Span SpanOf(const AContent& item) {
    const BoxCollider2D* strip = item.strip();
    if (!strip) return {0.0f, 0.0f, -1e9f, 0.0f};
    const Bounds2D b = strip->bounds();
    return {b.min().x, b.max().x, b.max().y, b.center.x};
}

constexpr float kRoughSlack = 0.05f;
constexpr float kRoughShare = 1e-4f;  // about a thousand float steps of the values involved
}  // namespace

// Only for an item neither turned in the picture nor tipped about x, under a chain that is not
// either (the feed): a turn about y (the left side's mirror) squeezes only the width, so the
// top follows from the item's own fields and the parent's world matrix. The exact figure multiplies
// the chain from the item up and the scales in another order: the two round differently, by a few
// float steps of the values involved, and the slack covers that many times over. Anything else is
// left to the exact bounds (an infinite slack).
AutoplayBot::RoughTop AutoplayBot::RoughTops::Of(const BoxCollider2D* strip) {
    return Measure(strip);
}

void AutoplayBot::RoughTops::TakeParent(const Transform* parent) {
    parent_ = parent;
    haveParent_ = true;
    plainParent_ = true;
    parentWorld_ = {};
    parentScaleY_ = 1.0f;
    if (parent) {
        parentWorld_ = parent->LocalToWorld();
        const Vec3 scale = parent->lossyScale();
        plainParent_ = parentWorld_.b == 0.0f && parent->eulerAngles().z == 0.0f &&
                       std::abs(parentWorld_.d) == std::abs(scale.y);
        parentScaleY_ = scale.y;
    }
    absParentD_ = std::abs(parentWorld_.d);
    absParentTy_ = std::abs(parentWorld_.ty);
}

namespace {
// True for +0 and -0 only: the comparison with 0 without its NaN handling (a NaN is not zero).
inline bool IsZero(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & 0x7fffffffu) == 0;
}
}  // namespace

// Inlined into the walks over the feed, where it runs for every item every frame.
inline AutoplayBot::RoughTop AutoplayBot::RoughTops::Measure(const BoxCollider2D* strip) {
    constexpr RoughTop kUnknown{0.0f, std::numeric_limits<float>::infinity()};
    if (!strip) return {-1e9f, 0.0f};
    const Transform* t = strip->gameObject()->transform();
    const Transform* parent = t->parent();
    if (parent != parent_ || !haveParent_) [[unlikely]]
        TakeParent(parent);
    const Vec3 euler = t->localEulerAngles();
    if (!plainParent_ || !IsZero(euler.x) || !IsZero(euler.z)) return kUnknown;
    const float positionY = t->localPosition().y;
    const float scaleY = t->localScale().y;
    const float offsetY = scaleY * strip->offset().y;
    const float half = std::abs(scaleY * parentScaleY_ * strip->size().y) * 0.5f;
    const float top = parentWorld_.d * (positionY + offsetY) + parentWorld_.ty + half;
    const float size = absParentTy_ + absParentD_ * (std::abs(positionY) + std::abs(offsetY)) +
                       half + std::abs(top);
    return {top, kRoughSlack + kRoughShare * size};
}

AutoplayBot::AutoplayBot(float skill, uint64_t seed)
    : skill_(std::clamp(skill, 0.0f, 1.0f)),
      state_(seed * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL) {}

float AutoplayBot::Uniform() {
    // SplitMix64.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24);
}

void AutoplayBot::Release() {
    if (fingerDown_) Input::FeedPointerUp(Input::PointerPosition());
    fingerDown_ = false;
}

void AutoplayBot::Decide(const LevelController* feed, Camera* cam, Vec2 avatar, float halfWidth) {
    if (!feed) return;
    const float viewBottom = cam->transform()->position().y - cam->orthographicSize;
    const float feet = avatar.y - halfWidth;
    const auto& items = feed->liveItems();
    const size_t count = std::min(items.Count(), kMaxSpans);
    spanCount_ = 0;
    for (size_t i = 0; i < count; ++i) {
        AContent* item = items[i].Get();
        if (!item || !item->gameObject()->activeInHierarchy()) continue;
        spans_[spanCount_] = SpanOf(*item);
        items_[spanCount_++] = item;
    }
    // A fall along x reaches `target` when no other strip lies in the way between the feet
    // and the target's top.
    auto clear = [&](float x, size_t target) {
        const float left = x - halfWidth - 0.15f, right = x + halfWidth + 0.15f;
        for (size_t i = 0; i < spanCount_; ++i) {
            if (i == target) continue;
            const Span& o = spans_[i];
            if (o.top <= spans_[target].top || o.top > feet + 0.1f) continue;
            if (o.left < right && o.right > left) return false;
        }
        return true;
    };
    // A landing scores for the item's poster: the player's Good items and the opponent's Bad
    // ones help, the rest help the opponent.
    auto helps = [this](size_t i) {
        const AContent* item = items_[i];
        return (item->direction() == EDirection::Left) == (item->sent() == ESent::Good);
    };
    // Every bounce on a helpful item scores again: a skilled bot stays on one while it is
    // still well below the top.
    const float viewTop = cam->transform()->position().y + cam->orthographicSize;
    const float safeTop = viewTop - kTopDanger;
    for (size_t i = 0; i < spanCount_; ++i) {
        const Span& s = spans_[i];
        const bool under = avatar.x >= s.left && avatar.x <= s.right;
        if (!under || std::abs(s.top - feet) > 0.6f || !helps(i) || s.top > safeTop) continue;
        if (Uniform() >= skill_) break;
        targetX_ = std::clamp(avatar.x, s.left + halfWidth * 0.5f, s.right - halfWidth * 0.5f);
        target_ = items_[i];
        return;
    }
    // Deepest first: the lowest item safely above the bottom rises away from danger longest.
    // A wrong choice skips the search and picks a random item.
    const float miss = 1.0f - skill_;
    const bool wrong = Uniform() < miss * miss * 0.5f;
    if (wrong && spanCount_ > 0) {
        const size_t pick = std::min(
            spanCount_ - 1, static_cast<size_t>(Uniform() * static_cast<float>(spanCount_)));
        if (spans_[pick].top > viewBottom + 1.5f) {
            targetX_ = spans_[pick].centre;
            target_ = items_[pick];
            return;
        }
    }
    size_t order[kMaxSpans];
    size_t candidates = 0;
    for (size_t i = 0; i < spanCount_; ++i) {
        const Span& s = spans_[i];
        // The item under the feet is no way down; staying on it was weighed above.
        const bool standingOn =
            avatar.x >= s.left && avatar.x <= s.right && std::abs(s.top - feet) < 0.6f;
        if (standingOn) continue;
        if (s.top >= viewBottom + kBottomMargin && s.top <= feet + 0.1f) order[candidates++] = i;
    }
    // A skilled bot weighs helping against depth.
    const float preference = 4.0f * skill_;
    auto key = [&](size_t i) { return spans_[i].top + (helps(i) ? 0.0f : preference); };
    std::sort(order, order + candidates, [&](size_t a, size_t b) { return key(a) < key(b); });
    for (size_t c = 0; c < candidates; ++c) {
        const size_t index = order[c];
        const Span& t = spans_[index];
        float best = 0.0f, bestDistance = 1e9f;
        const float from = std::max(t.left + 0.1f, -clampX_),
                    to = std::min(t.right - 0.1f, clampX_);
        for (float x = from; x <= to; x += 0.1f) {
            const float d = std::abs(x - avatar.x);
            if (d < bestDistance && clear(x, index)) {
                best = x;
                bestDistance = d;
            }
        }
        if (bestDistance < 1e8f) {
            targetX_ = best;
            target_ = items_[index];
            return;
        }
    }
    // Nothing deep enough: stay over the nearest item below, near the bottom or not.
    size_t nearest = spanCount_;
    for (size_t i = 0; i < spanCount_; ++i)
        if (spans_[i].top <= feet + 0.1f &&
            (nearest == spanCount_ || spans_[i].top > spans_[nearest].top))
            nearest = i;
    if (nearest < spanCount_) {
        targetX_ = std::clamp(avatar.x, spans_[nearest].left + halfWidth,
                              spans_[nearest].right - halfWidth);
        target_ = items_[nearest];
    } else {
        targetX_ = avatar.x;
    }
}

float AutoplayBot::OffCorners(const LevelController* feed, float x, Vec2 avatar, float halfWidth,
                              RoughTops& rough) const {
    // Standing on an item's very end holds the avatar up without a bounce (the jump needs the
    // item under its middle), and the item carries it to the top. A player steps fully on or
    // fully off; so does the bot.
    if (!feed) return x;
    const float feet = avatar.y - halfWidth;
    const auto& items = feed->liveItems();
    const size_t count = items.Count();
    for (size_t i = 0; i < count; ++i) {
        const AContent* item = items[i].Get();
        if (!item || !item->gameObject()->activeInHierarchy()) continue;
        // Most strips are far above or below the feet: the exact strip only for the near ones.
        if (const RoughTop r = rough.Measure(item->strip());
            std::abs(r.top - feet) > 0.35f + r.slack)
            continue;
        const Span s = SpanOf(*item);
        if (std::abs(s.top - feet) > 0.35f) continue;
        const bool centreOn = x >= s.left && x <= s.right;
        const bool touches = x + halfWidth > s.left && x - halfWidth < s.right;
        if (centreOn || !touches) continue;
        x = x < s.left ? s.left - halfWidth - 0.1f : s.right + halfWidth + 0.1f;
    }
    return std::clamp(x, -clampX_, clampX_);
}

void AutoplayBot::Tick(float dt) {
    clock_ += dt;
    PlayerController* pc = PlayerController::instance();
    Camera* cam = Camera::main();
    // Until its first frame the avatar has no clamp and no place above the feed yet.
    if (!pc || !pc->isActiveAndEnabled() || PlayerDeath::IsDie() || !cam || pc->clampX() <= 0.0f) {
        Release();
        phase_ = Phase::Idle;
        return;
    }
    const Vec3 p = pc->transform()->position();
    const Vec2 avatar{p.x, p.y};
    float halfWidth = 0.4f;
    if (const BoxCollider2D* collider = pc->collider()) halfWidth = collider->bounds().extents.x;

    clampX_ = pc->clampX();
    const LevelController* feed = Registry<LevelController>::First();
    // Nothing moves during a tick: one look at the feed's matrix serves all of it.
    RoughTops rough;
    // A plan holds until the avatar lands on its item, falls past it, or it takes too long.
    bool replan = !target_ || clock_ - planStart_ > 2.0f;
    if (const AContent* t = target_.Get(); t && !replan) {
        const float feet = avatar.y - halfWidth;
        // Well above its strip the plan holds whatever the strip's ends.
        const RoughTop r = rough.Measure(t->strip());
        const bool wellAbove = feet - r.top > 0.3f + r.slack;
        const Span s = wellAbove ? Span{} : SpanOf(*t);
        const bool over = avatar.x >= s.left && avatar.x <= s.right;
        replan = !wellAbove && (feet < s.top - 0.3f || (over && feet < s.top + 0.3f));
    }
    if (replan && clock_ >= nextDecision_) {
        target_.Reset();
        Decide(feed, cam, avatar, halfWidth);
        planStart_ = clock_;
        // Reaction: a skilled bot looks again within a few frames, a hopeless one after a second.
        const float miss = 1.0f - skill_;
        const float reaction = 0.06f + miss * miss * 1.2f;
        nextDecision_ = clock_ + reaction * (0.75f + 0.5f * Uniform());
        noise_ = (Uniform() * 2.0f - 1.0f) * miss * 4.0f;
    }
    const float wanted = OffCorners(feed, std::clamp(targetX_ + noise_, -clampX_, clampX_), avatar,
                                    halfWidth, rough);

    const float width = static_cast<float>(Camera::ViewportWidth());
    const float height = static_cast<float>(Camera::ViewportHeight());
    switch (phase_) {
        case Phase::Idle:
        case Phase::Lifted:
            fingerScreenY_ = height * 0.75f;
            Input::FeedPointerDown({width * pressAt_, fingerScreenY_});
            fingerDown_ = true;
            phase_ = Phase::Pressed;
            return;
        case Phase::Pressed:
            // The drag anchored on the frame just run; both anchors are known now.
            fingerAnchorWorld_ = cam->ScreenToWorldPoint(Input::PointerPosition()).x;
            playerAnchor_ = avatar.x;
            phase_ = Phase::Dragging;
            break;
        case Phase::Dragging:
            break;
    }
    const float sensitivity = std::max(0.05f, pc->Data().playerMove.sensitivityX);
    const float fingerWorld = fingerAnchorWorld_ + (wanted - playerAnchor_) / sensitivity;
    const float screenX = cam->WorldToScreenPoint({fingerWorld, 0.0f}).x;
    if (screenX < width * 0.02f || screenX > width * 0.98f) {
        // Out of room on the glass: lift, and put the finger down again on the far side.
        pressAt_ = screenX < width * 0.02f ? 0.92f : 0.08f;
        Release();
        phase_ = Phase::Lifted;
        return;
    }
    Input::FeedPointerMove({screenX, fingerScreenY_});
}

}  // namespace bw
