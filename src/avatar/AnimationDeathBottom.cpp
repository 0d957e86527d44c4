/*
 * Shows the effects found below this object one after another at random x positions, reusing the
 * same objects. Start collects and hides them and reads the border's ends before it starts
 * Animate, which loops without end.
 */
#include "avatar/AnimationDeathBottom.h"

#include "effects/ParticleBurst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"

namespace bw {

void AnimationDeathBottom::Start() {
    std::vector<ParticleBurst*> effects;
    gameObject()->GetComponentsInChildren<ParticleBurst>(effects, true);
    _particles.clear();
    for (ParticleBurst* e : effects) {
        e->gameObject()->SetActive(false);
        _particles.emplace_back(e->gameObject());
    }
    // The ends are read once, so a later move of the border is not followed.
    if (BoxCollider2D* border = _border.Get()) {
        const Bounds2D b = border->bounds();
        _leftBorder = b.min().x;
        _rightBorder = b.max().x;
    }
    StartCoroutine(Animate());
}

Routine AnimationDeathBottom::Animate() {
    while (true) {
        for (Ref<GameObject>& ref : _particles) {
            GameObject* fx = ref.Get();
            // An active effect is still playing, so the next hidden one is taken; if none is
            // hidden, this turn shows nothing.
            if (!fx || fx->activeSelf()) continue;
            Vec3 p = fx->transform()->localPosition();
            p.x = Random::Range(_leftBorder, _rightBorder);
            fx->transform()->SetLocalPosition(p);
            fx->SetActive(true);
            break;
        }
        co_await WaitForSeconds{_delayParticleSecond};
    }
}

}  // namespace bw
