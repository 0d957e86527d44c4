/*
 * Loads the round's configuration from an asset and keeps the message and sticker chances adding
 * up to 10. Beside the two chances it stores a remembered copy of each; a difference between the
 * two shows which one was edited, and the other is recomputed from it. Saving refreshes the
 * copies, while validation and the end of Read run the rebalancing.
 */
#include "round/GameDataSO.h"

#include "avatar/PlayerController.h"
#include "platform/core/Resources.h"
#include "round/RoundTypes.h"

namespace bw {

PlayerController* Reference::player() {
    return PlayerController::instance();
}

void GameDataSO::OnBeforeSerialize() {
    // Once the copies match, the next rebalancing reacts only to edits made after this save.
    _curChanceMessage = contentSetup.chanceMessage;
    _curChanceStickers = contentSetup.chanceStickers;
}

void GameDataSO::OnAfterDeserialize() {
    // Unsigned 8-bit arithmetic on purpose: 10 − 12 gives 254, as stored files expect.
    if (contentSetup.chanceMessage != _curChanceMessage) {
        // If both chances were edited, the message chance wins, since the sticker value is
        // overwritten here. With 5 and 5 remembered, a message chance of 7 gives stickers 3; the
        // second test then fires too and computes 10 − 3 = 7, leaving the message chance
        // unchanged.
        contentSetup.chanceStickers = static_cast<uint8_t>(10 - contentSetup.chanceMessage);
        _curChanceMessage = contentSetup.chanceMessage;
    }
    if (contentSetup.chanceStickers != _curChanceStickers) {
        contentSetup.chanceMessage = static_cast<uint8_t>(10 - contentSetup.chanceStickers);
        _curChanceStickers = contentSetup.chanceStickers;
    }
}

void GameDataSO::OnValidate() {
    OnAfterDeserialize();
    replicas.AllValidate();
}

namespace {
uint8_t Byte(const AssetReader& r, std::string_view key) {
    // The reader's 0 to 255 range keeps the cast from cutting off bits.
    return static_cast<uint8_t>(r.Int(key, 0, 255));
}
uint8_t Byte(const AssetReader& r, std::string_view key, uint8_t fallback) {
    return r.Has(key) ? Byte(r, key) : fallback;
}
}  // namespace

void GameDataSO::Read(GameDataSO& a, const AssetReader& reader) {
    AssetReader game = reader.Child("gameSetup");
    a.gameSetup.speed = game.Float("speed");
    a.gameSetup.indentY = game.Float("indentY");
    a.gameSetup.indentX = game.Float("indentX");

    AssetReader content = reader.Child("contentSetup");
    a.contentSetup.countStartMessages = content.Int("countStartMessages", 3);
    a.contentSetup.chanceMessage = Byte(content, "chanceMessage");
    a.contentSetup.chanceStickers = Byte(content, "chanceStickers");
    a.contentSetup.chanceUnique = Byte(content, "chanceUnique");
    a.contentSetup.chanceForOpponent = Byte(content, "chanceForOpponent");

    AssetReader message = reader.Child("messageSetup");
    a.messageSetup.minWidth = Byte(message, "minWidth");
    a.messageSetup.maxWidth = Byte(message, "maxWidth");
    // Equal bounds are refused too: 5 and 5 would leave no width to choose.
    if (a.messageSetup.maxWidth <= a.messageSetup.minWidth)
        message.Fail("maxWidth", "must be above minWidth (it is exclusive)");
    a.messageSetup.minIndexGoodSmile = message.Int("minIndexGoodSmile");
    a.messageSetup.maxIndexGoodSmile = message.Int("maxIndexGoodSmile");
    a.messageSetup.minIndexBadSmile = message.Int("minIndexBadSmile");
    a.messageSetup.maxIndexBadSmile = message.Int("maxIndexBadSmile");
    a.messageSetup.chanceSmile = message.Int("chanceSmile");

    AssetReader sticker = reader.Child("stickerSetup");
    a.stickerSetup.sizeRect = Byte(sticker, "sizeRect");
    a.stickerSetup.stickersAsset =
        Resources::Load<StickersDataSO>(sticker.AssetName("stickersAsset"));

    a.replicas = AllReplicas::Read(reader.Child("replicas"));

    // The whole section is optional, and a key left out of it keeps the value the object already
    // has.
    if (reader.Has("upgrade")) {
        AssetReader up = reader.Child("upgrade");
        // Likes and prices share the million bound of a character's amounts, so a target
        // (start likes plus the limit) and a price sum stay far inside an int.
        a.upgrade._addLikesOneUpgrade =
            up.Int("addLikesOneUpgrade", 1, kMaxAmount, a.upgrade._addLikesOneUpgrade);
        a.upgrade._startPrice = up.Int("startPrice", 0, kMaxAmount, a.upgrade._startPrice);
        a.upgrade._multiplierStart = up.Float("multiplierStart", a.upgrade._multiplierStart);
        a.upgrade._multiplierReducer = up.Float("multiplierReducer", a.upgrade._multiplierReducer);
        a.upgrade._multiplierMin = up.Float("multiplierMin", a.upgrade._multiplierMin);
        // Compared after both are read, because either one may be a default rather than a value
        // from the file.
        if (a.upgrade._multiplierMin > a.upgrade._multiplierStart)
            up.Fail("multiplierMin", "must not be above multiplierStart");
        a.upgrade._differenceLimit =
            up.Int("differenceLimit", 0, kMaxAmount, a.upgrade._differenceLimit);
    }

    // The stored file carries the remembered counts of the last save; loading rebalances.
    a._curChanceMessage = Byte(content, "curChanceMessage", a.contentSetup.chanceMessage);
    // Without stored copies the fallbacks equal the chances, so the pair loads unchanged even if
    // it does not add up to 10.
    a._curChanceStickers = Byte(content, "curChanceStickers", a.contentSetup.chanceStickers);
    // Has to run last, as it compares the chances with the copies read just above.
    a.OnAfterDeserialize();
}

}  // namespace bw
