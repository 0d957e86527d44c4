/*
 * Runs a fixed pool of particles. Play clears the pool and arms a burst; the next Update emits it,
 * ages and moves the living particles, adds the timed extras and at last ends the effect. Draw
 * paints whatever is alive. live_ mirrors the number of alive flags, which lets Update stop its
 * walk early and Draw return at once.
 */
#include "effects/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteCatalog.h"

namespace bw {

void ParticleBurst::Awake() {
    // At least one slot, since a negative count cast to size_t would ask for a huge pool.
    particles_.resize(static_cast<size_t>(std::max(1, maxParticles)));
}

void ParticleBurst::OnEnable() {
    Drawable::OnEnable();
    Play();
}

void ParticleBurst::Play() {
    for (Particle& p : particles_)
        p.alive = false;
    live_ = 0;
    elapsed_ = 0.0f;
    emitCarry_ = 0.0f;
    playing_ = true;
    // The burst leaves on the next update, from wherever the object has been put by then
    // (a template is placed after it is created).
    burstPending_ = true;
}

// Fills dead slots from the front; when none is left, the rest of n is dropped.
void ParticleBurst::Emit(int n) {
    const Vec3 origin = transform()->position();
    constexpr float kDegToRad = 3.14159265f / 180.0f;
    for (Particle& p : particles_) {
        if (n <= 0) break;
        if (p.alive) continue;
        // Half the spread to either side: direction 90 with spread 60 gives 60 to 120 degrees.
        const float angle = (direction + Random::Range(-0.5f, 0.5f) * spread) * kDegToRad;
        const float speed = Random::Range(speedMin, speedMax);
        p.position = {origin.x, origin.y};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0.0f;
        // The floor keeps the lifetime above zero, because Draw divides by it.
        p.lifetime = std::max(0.01f, Random::Range(lifetimeMin, lifetimeMax));
        p.alive = true;
        ++live_;
        --n;
    }
}

void ParticleBurst::Update() {
    if (!playing_) return;
    if (burstPending_) {
        burstPending_ = false;
        Emit(count);
    }
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    elapsed_ += dt;
    // The pool is mostly dead slots: the walk ends once every living particle has been seen.
    // The pull of one frame is the same product for every particle, worked out once.
    const float fall = gravity * dt;
    // Two counts, because a particle that dies in this walk has been seen but is no longer alive.
    int unseen = live_;
    int live = live_;
    for (Particle& p : particles_) {
        if (unseen == 0) break;
        if (!p.alive) continue;
        --unseen;
        p.age += dt;
        if (p.age >= p.lifetime) {
            p.alive = false;
            --live;
            continue;
        }
        p.velocity.y += fall;
        p.position = p.position + p.velocity * dt;
    }
    live_ = live;
    if (rateOverTime > 0.0f && elapsed_ < duration) {
        // The fraction waits for the next frame: at 30 per second and a dt of 0.05 the carry is
        // 1.5, so one particle leaves and 0.5 stays.
        emitCarry_ += rateOverTime * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (elapsed_ < duration) return;
    playing_ = false;
    switch (whenDone) {
        case WhenDone::Keep:
            break;
        case WhenDone::Hide:
            gameObject()->SetActive(false);
            break;
        case WhenDone::Destroy:
            Destroy(gameObject());
            break;
    }
}

void ParticleBurst::Draw(Renderer& renderer, const Affine2& worldToScreen) {
    if (live_ == 0) return;
    // -2 means not looked up yet and -1 no sprite name, so the search by name is not repeated each
    // frame.
    if (spriteIndex_ == -2) spriteIndex_ = sprite.empty() ? -1 : renderer.Sprites().Find(sprite);
    SpriteDraw draw;
    draw.sprite = spriteIndex_;
    for (const Particle& p : particles_) {
        if (!p.alive) continue;
        const float t = p.age / p.lifetime;
        const float size = Lerp(startSize, endSize, t);
        draw.toScreen = worldToScreen * Affine2::Translate(p.position);
        draw.size = {size, size};
        draw.color = fade ? color.WithAlpha(color.a * (1.0f - t)) : color;
        renderer.DrawSprite(draw);
    }
}

}  // namespace bw
