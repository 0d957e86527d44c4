// Tuning of the avatar: steering, bounce and the squash threshold. A data asset loaded from
// assets/data/PlayerData.json and shared by every avatar built from the same template.
#pragma once

#include <string>

#include "platform/physics/Rigidbody2D.h"

namespace bw {

class AssetReader;

struct PlayerMove {
    float speed = 1.0f;         // fraction of the gap to the steering target closed per frame
    float sensitivityX = 1.0f;  // avatar units per finger unit of a drag
    float keySpeed = 9.0f;      // world units per second while an arrow key (or A/D) is held
};

struct PlayerJump {
    ForceMode2D mode = ForceMode2D::Impulse;
    std::string nameToLayer = "Platform";
    float jumpForce = 8.5f;
};

struct PlayerData {
    PlayerMove playerMove;
    PlayerJump playerJump;
    float sizeToDeath = 0.3f;
    float minPeriodTouch = 0.3f;
    float gravityScale = 2.0f;  // applied to the avatar's body by its template

    static void Read(PlayerData& data, const AssetReader& reader);
};

}  // namespace bw
