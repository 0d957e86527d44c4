/*
 * Writes the player's effective start likes to the label and returns the same text. Without a
 * player or character data the text is empty, which blanks the label.
 */
#include "economy/ShowStartLike.h"

#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/ui/Text.h"

namespace bw {

std::string ShowStartLike::StartLikes() {
    const auto player = StateGame::player();
    const std::string text = player && player->personData
                                 ? std::to_string(player->personData->power.EffectiveStartLikes())
                                 : std::string();
    if (Text* label = startLikes.Get()) label->SetText(text);
    return text;
}

}  // namespace bw
