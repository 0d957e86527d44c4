/*
 * Drives one pooled portrait: a person and a controller are handed in from outside, then each
 * frame measures the distance to the centre, scales and tints the portrait, and may report it as
 * current. The shared state is the controller's current player, which each item compares with
 * itself before claiming the place.
 */
#include "selection/PlayerScrollerItem.h"

#include <algorithm>
#include <string>

#include "characters/PersonSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "selection/LeagueScrollerItem.h"
#include "selection/ScrollersController.h"
#include "shell/audio/AudioManager.h"

namespace bw {

bool PlayerScrollerItem::IsAvailable() const {
    return _person && _person->defeated;
}

void PlayerScrollerItem::SetScrollController(ScrollersController* controller) {
    _scrollersController = controller;
    // Every item claims the place as it gets its controller, so while a row is filled the last one
    // handed over stays current until a centred item takes it.
    if (controller) controller->SetCurPlayer(this);
}

void PlayerScrollerItem::AssignStartLikes(bool active) {
    GameObject* badge = _StartLikes.Get();
    if (!badge) return;
    badge->SetActive(active);
    // Without a person the badge still follows the flag, but its count keeps the old text.
    if (!active || !_person) return;
    if (Text* count = _startLikesCountTxt.Get())
        count->SetText(std::to_string(_person->power.EffectiveStartLikes()));
}

void PlayerScrollerItem::AssignCurItem() {
    NudgeTowardsCentre(*this, 2.0f);
}

void PlayerScrollerItem::Awake() {
    if (Transform* parent = transform()->parent())
        _items = parent->gameObject()->GetComponentInParent<PlayerScrollerItems>();
}

void PlayerScrollerItem::Start() {
    _centerX = 0.0f;
    _distanceChange = HalfWidthInUnits(*this);
}

void PlayerScrollerItem::Update() {
    CheckDistance();
    Scaling();
    RecolorImage();
    SelectPlayer();
    SetupLocalCanvas(1);
}

void PlayerScrollerItem::ApplyTint(Color color) {
    const auto& parts = _personsParts.parts();
    // Part 0 is left out until the person is defeated: of four parts, only 1 to 3 take the colour.
    for (size_t i = IsAvailable() ? 0 : 1; i < parts.size(); ++i)
        if (Image* part = parts[i].Get()) part->SetTint(color);
}

void PlayerScrollerItem::SelectPlayer() {
    ScrollersController* controller = _scrollersController.Get();
    // The comparison with CurPlayer makes the event and the sound happen once per arrival, not in
    // every frame spent at the centre.
    if (!controller || !Centred() || controller->CurPlayer() == this) return;
    controller->SetCurPlayer(this);
    AudioManager::Play(AudioNotifications::Blow);
}

}  // namespace bw
