/*
 * Fits the avatar's vertical scale to the room around its centre. Update decides from the body's
 * contacts whether to call Measure, which casts up and down and writes the new scale; the sprite
 * is then swapped if the flattened state changed. PlayerDeath and DeathTopTrigger read that same
 * scale to decide on death.
 */
#include "avatar/PlayerSize.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void PlayerSize::Awake() {
    _rigidbody = gameObject()->GetComponent<Rigidbody2D>();
    sprite_ = gameObject()->GetComponent<SpriteRenderer>();
    _contacts.reserve(16);
}

void PlayerSize::Start() {
    _mask = PhysicsLayers::GetMask({"Platform", "DeathTrigger"});
    const Vec3 s = transform()->localScale();
    _startScale = {s.x, s.y};
}

void PlayerSize::Update() {
    Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    const int count = body->GetContacts(_contacts);
    // With several contacts the height changes only if one is tagged DeathTrigger; a flattened
    // avatar with one or none is measured again so that it can grow back.
    if (count > 1) {
        static const Tag kDeathTrigger = Tag::Of("DeathTrigger");
        for (int i = 0; i < count; ++i)
            if (_contacts[static_cast<size_t>(i)]->gameObject()->CompareTag(kDeathTrigger))
                Measure();
    } else if (transform()->localScale().y < _startScale.y) {
        Measure();
    }
    SpriteRenderer* sprite = sprite_.Get();
    const bool squashed = transform()->localScale().y < _startScale.y;
    if (sprite && squashed != showingSquash_ && squashSprite[0] && normalSprite[0]) {
        sprite->SetSprite(squashed ? squashSprite : normalSprite);
        showingSquash_ = squashed;
    }
}

void PlayerSize::Measure() {
    constexpr float kFar = std::numeric_limits<float>::max();
    const Vec3 world = transform()->position();
    const Vec2 p{world.x, world.y};
    Vec3 scale = transform()->localScale();
    // Takes scale.y as the world height, so the casts reach about as far as the avatar's present
    // edges.
    const float half = scale.y * 0.5f;
    float up = kFar, down = kFar;
    if (RaycastHit2D hit = Physics2D::Raycast(p, {0.0f, 1.0f}, half, _mask))
        up = std::abs(p.y - hit.point.y);
    if (RaycastHit2D hit = Physics2D::BoxCast(p, {scale.x, 0.1f}, 0.0f, {0.0f, -1.0f}, half, _mask))
        down = std::abs(p.y - hit.point.y);
    const float fit = std::min(up, down);
    // No hit leaves fit at kFar and restores the full height. With start height 1, room of 0.2
    // above and 0.35 below gives scale 0.4; room of 0.04 would give 0.08, raised to 0.1.
    scale.y = fit >= kFar * 0.25f ? _startScale.y : std::clamp(fit * 2.0f, 0.1f, _startScale.y);
    transform()->SetLocalScale(scale);
}

}  // namespace bw
