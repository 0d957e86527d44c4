// A hand-built stage for the avatar tests: a camera like the round's (10 units wide, 54 pixels
// per unit), platforms and zones placed by hand, and the real avatar template.
#pragma once

#include "avatar/AvatarReport.h"
#include "avatar/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "scenes/AvatarTemplates.h"
#include "support/Harness.h"

namespace bw::test {

inline constexpr float kPixelsPerUnit = 54.0f;
inline float ScreenX(float worldX) {
    return 270.0f + worldX * kPixelsPerUnit;
}

struct Stage {
    Harness h;

    Stage() {
        RegisterAvatarTemplates();
        AvatarReport::Reset();
        AwakeBatch batch;
        GameObject* camera = h.scene().CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<Camera>()->orthographicSize = 8.8888889f;
        batch.End();
    }

    // A body-less strip on a layer, like an item's platform or a zone.
    GameObject* Box(const char* name, Vec2 centre, Vec2 size, const char* layer,
                    const char* tag = nullptr) {
        GameObject* o = h.scene().CreateObject(name);
        o->SetLayer(PhysicsLayers::NameToLayer(layer));
        if (tag) o->SetTag(tag);
        o->transform()->SetPosition({centre.x, centre.y, 0.0f});
        o->AddComponent<BoxCollider2D>(size);
        return o;
    }

    // The avatar template placed at `position` (its centre).
    PlayerController* Avatar(Vec2 position) {
        GameObject* a = Instantiate("Avatar");
        a->transform()->SetPosition({position.x, position.y, 0.0f});
        return a->GetComponent<PlayerController>();
    }

    static Rigidbody2D* Body(PlayerController* pc) {
        return pc->gameObject()->GetComponent<Rigidbody2D>();
    }
    static float X(PlayerController* pc) { return pc->transform()->position().x; }
    static float ScaleY(PlayerController* pc) { return pc->transform()->localScale().y; }
};

}  // namespace bw::test
