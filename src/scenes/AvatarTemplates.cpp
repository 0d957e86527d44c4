#include "scenes/AvatarTemplates.h"

#include "avatar/AnimationDeathBottom.h"
#include "avatar/PlayerController.h"
#include "avatar/PlayerData.h"
#include "avatar/PlayerDeath.h"
#include "avatar/PlayerSize.h"
#include "effects/ParticleBurst.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scoring/AdderLike.h"
#include "scoring/Combo.h"
#include "scoring/Encouraging.h"

namespace bw {

namespace {

// The avatar starts a little below the top zone and falls onto the first items. The top
// zone reaches down to y 6.11 (the scoreboard strip) and the avatar's top edge is at 5.9:
// started inside the zone, it would be shoved out by the first physics step.
constexpr Vec3 kAvatarStart{0.0f, 5.5f, 0.0f};
constexpr float kAvatarSize = 0.8f;

GameObject* BuildAvatar(Scene& scene, Transform* parent) {
    auto data = Resources::Load<PlayerData>("PlayerData");
    GameObject* avatar = scene.CreateObject("Avatar", parent);
    avatar->SetTag("Player");
    avatar->SetLayer(PhysicsLayers::NameToLayer("Player"));
    avatar->transform()->SetPosition(kAvatarStart);
    avatar->transform()->SetLocalScale({kAvatarSize, kAvatarSize, 1.0f});
    auto* sprite = avatar->AddComponent<SpriteRenderer>("avatar", Vec2{1.0f, 1.0f});
    sprite->sortingLayer = 2;
    auto* body = avatar->AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body->SetFreezeRotation(true);
    body->SetGravityScale(data->gravityScale);
    body->SetMass(1.0f);
    auto* collider = avatar->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
    // No friction: the avatar slides off item edges and the top zone instead of sticking.
    collider->SetSharedMaterial({0.0f, 0.0f});
    avatar->AddComponent<PlayerController>(data);
    // The squash before the flattening check, so a death comes in the frame it is flattened.
    avatar->AddComponent<PlayerSize>();
    avatar->AddComponent<PlayerDeath>("DeathEffect");
    avatar->AddComponent<AdderLike>();
    avatar->AddComponent<Combo>();
    avatar->AddComponent<Encouraging>();
    return avatar;
}

GameObject* BuildDeathEffect(Scene& scene, Transform* parent) {
    GameObject* fx = scene.CreateObject("DeathEffect", parent);
    auto* burst = fx->AddComponent<ParticleBurst>();
    burst->sprite = "spark";
    burst->count = 36;
    burst->speedMin = 2.5f;
    burst->speedMax = 7.0f;
    burst->lifetimeMin = 0.5f;
    burst->lifetimeMax = 1.0f;
    burst->startSize = 0.45f;
    burst->endSize = 0.1f;
    burst->gravity = -8.0f;
    burst->duration = 1.0f;
    burst->color = Color::Hex(0xff7a59);
    burst->whenDone = ParticleBurst::WhenDone::Destroy;
    burst->sortingLayer = 3;
    return fx;
}

// A league's strip along the bottom edge, with sparks rising from random points of it.
GameObject* BuildBottomDecoration(Scene& scene, Transform* parent, const char* sprite,
                                  Color spark) {
    GameObject* root = scene.CreateObject(sprite, parent);
    auto* picture = root->AddComponent<SpriteRenderer>(sprite, Vec2{10.0f, 3.0f});
    picture->sortingLayer = -5;
    auto* border = root->AddComponent<BoxCollider2D>(Vec2{9.0f, 1.0f});
    border->SetEnabled(false);  // only its bounds are read
    for (int i = 0; i < 4; ++i) {
        GameObject* fx = scene.CreateObject("Spark", root->transform());
        fx->transform()->SetLocalPosition({0.0f, -0.6f, 0.0f});
        auto* burst = fx->AddComponent<ParticleBurst>();
        burst->count = 8;
        burst->maxParticles = 12;
        burst->speedMin = 0.8f;
        burst->speedMax = 2.0f;
        burst->spread = 50.0f;
        burst->gravity = -1.0f;
        burst->lifetimeMin = 0.6f;
        burst->lifetimeMax = 1.2f;
        burst->startSize = 0.25f;
        burst->endSize = 0.05f;
        burst->duration = 1.3f;
        burst->color = spark;
        burst->whenDone = ParticleBurst::WhenDone::Hide;
        burst->sortingLayer = -4;
    }
    auto* anim = root->AddComponent<AnimationDeathBottom>(border);
    anim->_delayParticleSecond = 0.5f;
    return root;
}

}  // namespace

void RegisterAvatarTemplates() {
    // The avatar bounces on items and dies in the zones, but two avatars never meet.
    const int player = PhysicsLayers::NameToLayer("Player");
    PhysicsLayers::SetCollision(player, player, false);
    Templates::Register("Avatar", BuildAvatar);
    Templates::Register("DeathEffect", BuildDeathEffect);
    struct Decoration {
        const char* sprite;
        uint32_t spark;
    };
    static constexpr Decoration kDecorations[] = {{"bottom_neighbours", 0xffc857},
                                                  {"bottom_campus", 0x7bdff2},
                                                  {"bottom_stardom", 0xf7a1ff},
                                                  {"bottom_training", 0xa8e05f}};
    for (const Decoration& d : kDecorations) {
        const Decoration copy = d;
        Templates::Register(copy.sprite, [copy](Scene& scene, Transform* parent) {
            return BuildBottomDecoration(scene, parent, copy.sprite, Color::Hex(copy.spark));
        });
    }
}

}  // namespace bw
