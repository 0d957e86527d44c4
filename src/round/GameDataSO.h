// The round configuration: feed speed and spacing, content mix, message sizes and smiles, the
// default sticker set, the common chat lines and the start-likes upgrade table.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/Upgrade.h"
#include "platform/core/Object.h"
#include "round/Replicas.h"
#include "round/StickersDataSO.h"

namespace bw {

class AssetReader;
class PlayerController;

struct GameSetup {
    float speed = 1.0f;    // base feed speed, world units per second
    float indentY = 0.5f;  // gap between consecutive items
    float indentX = 0.3f;  // gap between a bubble and the screen edge
};

struct ContentSetup {
    int32_t countStartMessages = 3;  // not read: a round always opens with three
    uint8_t chanceMessage = 7;
    uint8_t chanceStickers = 3;
    uint8_t chanceUnique = 29;
    uint8_t chanceForOpponent = 9;
};

struct MessageSetup {
    uint8_t minWidth = 3;
    uint8_t maxWidth = 6;  // exclusive
    int32_t minIndexGoodSmile = 0;
    int32_t maxIndexGoodSmile = 11;
    int32_t minIndexBadSmile = 12;
    int32_t maxIndexBadSmile = 23;
    int32_t chanceSmile = 10;
};

struct StickerSetup {
    uint8_t sizeRect = 3;  // not read by the round
    std::shared_ptr<StickersDataSO> stickersAsset;
};

// The round's avatar controller: found on first read, and again once the cached one is
// destroyed (the avatar controller keeps that cache).
class Reference {
  public:
    PlayerController* player();
};

class GameDataSO {
  public:
    GameSetup gameSetup;
    ContentSetup contentSetup;
    MessageSetup messageSetup;
    StickerSetup stickerSetup;
    AllReplicas replicas;
    Upgrade upgrade;
    Reference reference;

    uint8_t _curChanceMessage = 7;
    uint8_t _curChanceStickers = 3;

    // Remembers the two content counts, as before storing the asset.
    void OnBeforeSerialize();
    // Keeps chanceMessage + chanceStickers at 10, the last edited count driving the other.
    void OnAfterDeserialize();
    // An edit in a designer tool: rebalance and re-split the common lines.
    void OnValidate();

    static void Read(GameDataSO& asset, const AssetReader& reader);
};

}  // namespace bw
