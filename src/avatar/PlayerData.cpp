/*
 * Fills the avatar's tuning from an asset: two nested groups, then the top-level values. Keys read
 * with a second argument have a fallback, the others are read without one.
 */
#include "avatar/PlayerData.h"

#include "platform/core/Resources.h"

namespace bw {

void PlayerData::Read(PlayerData& data, const AssetReader& reader) {
    AssetReader move = reader.Child("playerMove");
    data.playerMove.speed = move.Float("speed");
    data.playerMove.sensitivityX = move.Float("sensitivityX");
    data.playerMove.keySpeed = move.Float("keySpeed", data.playerMove.keySpeed);
    AssetReader jump = reader.Child("playerJump");
    const std::string mode = jump.String("mode");
    // The match is exact, so "impulse" in lower case ends in Fail.
    if (mode == "Impulse")
        data.playerJump.mode = ForceMode2D::Impulse;
    else if (mode == "Force")
        data.playerJump.mode = ForceMode2D::Force;
    else
        jump.Fail("mode", "must be \"Force\" or \"Impulse\"");
    data.playerJump.nameToLayer = jump.String("nameToLayer");
    data.playerJump.jumpForce = jump.Float("jumpForce");
    data.sizeToDeath = reader.Float("sizeToDeath", 0.3f);
    data.minPeriodTouch = reader.Float("minPeriodTouch", 0.3f);
    // The fallback is the value data already holds, 2.0 in a fresh PlayerData.
    data.gravityScale = reader.Float("gravityScale", data.gravityScale);
}

}  // namespace bw
