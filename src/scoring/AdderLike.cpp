/*
 * Each touch reported by the avatar becomes one addition: OnAddLike listeners hear of it, then the
 * poster's score changes, then the round report counts it under the item's side. An item without a
 * poster still reaches the listeners but changes no score and no report.
 */
#include "scoring/AdderLike.h"

#include "avatar/PlayerController.h"
#include "characters/PersonSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "round/AContent.h"
#include "scoring/RoundReport.h"

namespace bw {

void AdderLike::Awake() {
    if (!gameObject()->GetComponent<PlayerController>())
        Log::Warning("AdderLike on " + gameObject()->name() + " without the avatar's controller");
}

void AdderLike::Start() {
    _touchToken = PlayerController::OnTouch.Subscribe([this](AContent* c) { AddLike(c); });
}

void AdderLike::OnDestroy() {
    // A zero token means Start never subscribed, so there is nothing to take back.
    if (_touchToken) PlayerController::OnTouch.Unsubscribe(_touchToken);
    _touchToken = 0;
}

void AdderLike::AddLike(AContent* content) {
    if (!content) return;
    OnAddLike.Invoke(content);
    if (PersonSO* poster = content->person()) {
        RoundReport::Additions& report =
            RoundReport::Last().additions[content->direction() == EDirection::Left ? 0 : 1];
        // The report adds the measured change, not a fixed one: a dislike count going from 3 to 4
        // raises dislikesCounted by 1, while one that stays at 3 raises only dislikes.
        const int before = poster->score.dislike;
        poster->AddScore(content->sent());
        if (content->sent() == ESent::Good) {
            ++report.likes;
        } else {
            ++report.dislikes;
            report.dislikesCounted += poster->score.dislike - before;
        }
    }
    // EffectPool.PlayEffectOnes(Good ? "Like" : "Dislike", poster name, avatar x, y) goes here
    // once the effect pool exists: it flies the effect to the poster's portrait.
}

}  // namespace bw
