#include "selection/PersonUI.h"

#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/GameDataSO.h"

namespace bw {

namespace {
void SetShown(Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}
}  // namespace

const std::array<Ref<Image>, 5>& PersonUI::PersonParts::parts() {
    if (!_built) {
        _parts = {circle, torso, idle, joy, anger};
        _built = true;
    }
    return _parts;
}

void PersonUI::SetPerson(std::shared_ptr<PersonSO> person) {
    _person = std::move(person);
    AssignAvatar();
}

Animator* PersonUI::animator() {
    if (!_animatorTaken) {
        _animator = gameObject()->GetComponent<Animator>();
        _animatorTaken = true;
    }
    return _animator.Get();
}

void PersonUI::AssignAvatar() {
    if (!_person) return;
    const Avatar& avatar = _person->avatar;
    PersonParts& p = _personsParts;
    if (Image* circle = p.circle.Get()) circle->color = avatar.color;
    if (Image* torso = p.torso.Get()) {
        torso->SetSprite(avatar.torso);
        torso->SetNativeSize();
    }
    if (RectTransform* head = p.head.Get()) {
        // The head's box takes the idle head's size; the three expressions fill it.
        if (Image* probe = p.idle.Get()) {
            probe->SetSprite(avatar.headIdle);
            const Vec2 size = probe->NativeSize();
            if (size.x > 0.0f) head->SetSizeDelta(size);
        }
    }
    if (Image* idle = p.idle.Get()) {
        idle->SetSprite(avatar.headIdle);
        SetShown(idle, true);
    }
    if (Image* joy = p.joy.Get()) {
        joy->SetSprite(avatar.headJoy);
        SetShown(joy, false);
    }
    if (Image* anger = p.anger.Get()) {
        SetShown(anger, false);
        anger->SetSprite(avatar.headAnger);
    }
}

void PersonUIOpponent::AssignAvatar() {
    PersonUI::AssignAvatar();
    if (!_person) return;
    int playerStart = 0;
    if (auto player = StateGame::player(); player && player->personData)
        playerStart = player->personData->power.EffectiveStartLikes();
    const Upgrade& upgrade = Resources::Load<GameDataSO>("GameData")->upgrade;
    if (Text* t = target.Get())
        t->SetText(std::to_string(upgrade.TargetFor(_person->power.scoreTarget, playerStart)));
    if (Text* s = startLikes.Get()) s->SetText(std::to_string(_person->power.startLikesForRound));
}

void PersonRolUi::CheckBlock() {
    if (GameObject* block = _block.Get()) block->SetActive(_person && _person->defeated);
    Log::Debug("Rol");
}

void PersonMaterial::SelectPerson(bool value) {
    const Color target = value ? _colorSettings.selectedColor : _colorSettings.unselectedColor;
    if (target == _currentColor) return;
    _currentColor = target;
    for (const Ref<Image>& part : _references.personsParts)
        if (Image* image = part.Get()) image->SetTint(target);
}

}  // namespace bw
