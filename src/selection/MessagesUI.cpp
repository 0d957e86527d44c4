/*
 * Runs one endless coroutine that waits, says a line of the current character in the good or bad
 * bubble, waits again and hides it. SetPerson only swaps the character the loop reads, so the
 * timing carries on across a change of selection.
 */
#include "selection/MessagesUI.h"

#include "characters/Person.h"
#include "characters/PersonSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "round/GameDataSO.h"
#include "round/Message.h"

namespace bw {

void MessagesUI::Awake() {
    if (GameObject* like = _like.Get()) _likeTxt = like->GetComponentInChildren<Text>(true);
    if (GameObject* dislike = _dislike.Get())
        _dislikeTxt = dislike->GetComponentInChildren<Text>(true);
}

void MessagesUI::Start() {
    HideBubbles();
    _showDelay = 3.0f;
    StartCoroutine(Talk());
}

void MessagesUI::OnDestroy() {
    OnShowMessage = nullptr;
}

void MessagesUI::SetPerson(const Person& selectedPerson) {
    _person = selectedPerson.personData;
    // A line still on screen belongs to the previous character, so it goes at once instead of
    // waiting for Talk to hide it.
    HideBubbles();
}

void MessagesUI::HideBubbles() {
    if (GameObject* like = _like.Get()) like->SetActive(false);
    if (GameObject* dislike = _dislike.Get()) dislike->SetActive(false);
}

Routine MessagesUI::Talk() {
    for (;;) {
        // The upper bound is exclusive, hence the + 1: 5 and 9 draw from 5 to 9. The wait starts
        // after the last bubble is hidden, so with a 3 second show lines begin about 8 to 12
        // seconds apart.
        co_await WaitForSeconds{static_cast<float>(Random::Range(_minWait, _maxWait + 1))};
        if (!_person || !_person->defeated) continue;
        const std::optional<std::string> line = _person->allReplicas.GetReplica(_sent);
        // A skipped turn leaves _sent as it was, so the same sentiment is tried after the next
        // wait.
        if (!line) continue;
        if (OnShowMessage) OnShowMessage(_sent);
        // The line's smile marks become smiles of its sentiment, as in the chat.
        const MessageSetup setup;
        const std::string shown =
            _sent == ESent::Bad
                ? Message::InsertSmiles(*line, 0, setup.minIndexBadSmile, setup.maxIndexBadSmile)
                : Message::InsertSmiles(*line, 0, setup.minIndexGoodSmile, setup.maxIndexGoodSmile);
        if (_sent == ESent::Bad) {
            if (GameObject* bubble = _dislike.Get()) bubble->SetActive(true);
            if (Text* text = _dislikeTxt.Get()) text->SetText(shown);
            _sent = ESent::Good;
        } else {
            if (GameObject* bubble = _like.Get()) bubble->SetActive(true);
            if (Text* text = _likeTxt.Get()) text->SetText(shown);
            _sent = ESent::Bad;
        }
        co_await WaitForSeconds{_showDelay};
        HideBubbles();
    }
}

}  // namespace bw
