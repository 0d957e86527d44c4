// A small particle effect: a burst of sprites thrown out with a speed and a spread, pulled by
// gravity, shrinking and fading over their lifetime. The effect runs for `duration` seconds
// from each enable and then hides or destroys its object. Particles live in a pool sized on
// creation, so playing and drawing never allocate.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace bw {

class ParticleBurst : public Drawable {
  public:
    enum class WhenDone { Keep, Hide, Destroy };

    std::string sprite = "spark";
    int count = 24;                          // particles per burst, at most the pool size
    int maxParticles = 64;                   // the pool; fixed once the component wakes
    float speedMin = 2.0f, speedMax = 5.0f;  // world units per second
    float direction = 90.0f;                 // degrees, the centre of the spread
    float spread = 360.0f;                   // degrees, full width
    float lifetimeMin = 0.5f, lifetimeMax = 0.9f;
    float startSize = 0.35f, endSize = 0.1f;
    Color color = Color::Hex(0xffffff);
    bool fade = true;
    float gravity = -6.0f;      // world units per second squared, along y
    float duration = 1.0f;      // the effect's length; waits on a death use it
    float rateOverTime = 0.0f;  // extra particles per second while the effect runs
    WhenDone whenDone = WhenDone::Hide;
    bool unscaledTime = false;

    void Play();
    bool isPlaying() const { return playing_; }
    int liveCount() const { return live_; }

    void Draw(Renderer& renderer, const Affine2& worldToScreen) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        bool alive = false;
    };
    void Emit(int n);

    std::vector<Particle> particles_;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
    int live_ = 0;
    bool playing_ = false;
    bool burstPending_ = false;
    mutable int spriteIndex_ = -2;
};

}  // namespace bw
