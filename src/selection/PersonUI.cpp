/*
 * Draws a layered portrait from a character's data. SetPerson stores the character and calls the
 * virtual AssignAvatar, so an override adds its labels in the same call. The tower row and the
 * block work differently: they need their own call after SetPerson, because they read the stored
 * character. For the tower the order also matters, as AssignAvatar gives the circle its own colour
 * and Show may then cover it with silhouette colours.
 */
#include "selection/PersonUI.h"

#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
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
    // The array is copied from the fields on the first call and kept, so the fields must be filled
    // before then; a later change to one of them does not reach the array.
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
    // A flag instead of a null check, so a portrait without an animator is searched once and not
    // on every call.
    if (!_animatorTaken) {
        _animator = gameObject()->GetComponent<Animator>();
        _animatorTaken = true;
    }
    return _animator.Get();
}

void PersonUI::AssignAvatar() {
    // Without a character the images keep whatever they showed before.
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
            // The sprite has to be in place before the size is read, since the native size comes
            // from it.
            probe->SetSprite(avatar.headIdle);
            const Vec2 size = probe->NativeSize();
            // A zero width means there is no usable size, so the head keeps its present box
            // instead of collapsing.
            if (size.x > 0.0f) head->SetSizeDelta(size);
        }
    }
    if (Image* idle = p.idle.Get()) {
        idle->SetSprite(avatar.headIdle);
        // A new character starts from the idle face, whichever expression the previous one was
        // left with.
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
    // Stays 0 when there is no current player or it has no data, and the target is then worked out
    // from that.
    int playerStart = 0;
    if (auto player = StateGame::player(); player && player->personData)
        playerStart = player->personData->power.EffectiveStartLikes();
    const Upgrade& upgrade = Resources::Load<GameDataSO>("GameData")->upgrade;
    if (Text* t = target.Get())
        t->SetText(std::to_string(upgrade.TargetFor(_person->power.scoreTarget, playerStart)));
    if (Text* s = startLikes.Get()) s->SetText(std::to_string(_person->power.startLikesForRound));
}

void PersonRolUi::CheckBlock() {
    // Also hides the block when no character is set.
    if (GameObject* block = _block.Get()) block->SetActive(_person && _person->defeated);
    Log::Debug("Rol");
}

namespace {
void SetLabel(Text* text, int value) {
    if (text) text->SetText(std::to_string(value));
}
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void PersonUITower::Show(int serialNumber, bool isOpponent, bool isBoss) {
    if (!_person) return;
    ColorizeFrame(*_person, isOpponent, isBoss);
    // The current opponent keeps the full colours from AssignAvatar; other rows turn grey once
    // beaten or become silhouettes while still ahead.
    if (!isOpponent) {
        if (_person->defeated)
            SetGrayScaleColor();
        else
            _coloring.Assign(_personsParts);
    }
    _description.UpdatingInfo(*_person, serialNumber, isBoss);
}

void PersonUITower::ColorizeFrame(const PersonSO& person, bool isOpponent, bool isBoss) {
    const std::string* back = &_frame._backGreen;
    const std::string* badge = &_frame._positionGreen;
    // The order is the priority: a beaten boss gets grey, not red, and a boss who is the current
    // opponent gets red, not orange. Green is left for the ordinary rows still ahead.
    if (person.defeated) {
        back = &_frame._backGray;
        badge = &_frame._positionGray;
    } else if (isBoss) {
        back = &_frame._backRed;
        badge = &_frame._positionRed;
    } else if (isOpponent) {
        back = &_frame._backOrange;
        badge = &_frame._positionOrange;
    }
    if (Image* image = _frame._backImg.Get()) image->SetSprite(*back);
    if (Image* image = _frame._positionImg.Get()) image->SetSprite(*badge);
}

void PersonUITower::SetGrayScaleColor() {
    // In parts order, stopping at the first missing part.
    for (const Ref<Image>& part : _personsParts.parts()) {
        Image* image = part.Get();
        // With the torso missing, for example, only the circle turns grey.
        if (!image) break;
        image->grayscale = true;
    }
}

void PersonUITower::Coloring::Assign(PersonParts& parts) const {
    for (const Ref<Image>& part : parts.parts())
        if (Image* image = part.Get()) image->color = colorParts;
    // The circle is among the parts just painted, so its own colour must come after the loop or
    // the silhouette colour would replace it.
    if (Image* circle = parts.circle.Get()) circle->color = colorBack;
}

void PersonUITower::DescriptionPart::UpdatingInfo(const PersonSO& person, int serialNumber,
                                                  bool isBoss) {
    if (GameObject* position = _position.Get())
        _serialNumber = position->GetComponentInChildren<Text>(true);
    // The bw:: is needed because the enclosing class has a Show of its own that hides the free
    // function. All three badges go off first, so those the branches below don't turn on stay
    // hidden.
    bw::Show(_startLikes.Get(), false);
    bw::Show(_addingLikes.Get(), false);
    bw::Show(_addingDislikes.Get(), false);
    // A boss has no number, so its text is emptied.
    if (Text* serial = _serialNumber.Get())
        serial->SetText(isBoss ? std::string() : std::to_string(serialNumber));
    if (person.defeated) {
        bw::Show(_deafeated.Get(), true);
    } else {
        bw::Show(_startLikes.Get(), true);
        SetLabel(_startLikesTxt.Get(), person.power.startLikesForRound);
        // A rate of 0 leaves its badge hidden instead of showing a zero.
        if (person.power.additionsLikesInMinute >= 1) {
            bw::Show(_addingLikes.Get(), true);
            SetLabel(_addingLikesTxt.Get(), person.power.additionsLikesInMinute);
        }
        if (person.power.additionsDislikesInMinute >= 1) {
            bw::Show(_addingDislikes.Get(), true);
            SetLabel(_addingDislikesTxt.Get(), person.power.additionsDislikesInMinute);
        }
    }
    // The row's badges sit in a layout: arrange it now, not next frame.
    if (GameObject* beaten = _deafeated.Get())
        if (Transform* parent = beaten->transform()->parent())
            if (auto* layout = parent->gameObject()->GetComponent<LayoutGroup>()) layout->Rebuild();
}

void PersonMaterial::SelectPerson(bool value) {
    const Color target = value ? _colorSettings.selectedColor : _colorSettings.unselectedColor;
    // Skips repainting when the colour is unchanged. The stored colour starts as white, so a first
    // call that asks for white touches no image.
    if (target == _currentColor) return;
    _currentColor = target;
    for (const Ref<Image>& part : _references.personsParts)
        if (Image* image = part.Get()) image->SetTint(target);
}

}  // namespace bw
