/*
 * Gives a pooled chat item new content each time it is used. Generate activates the object,
 * records side and sentiment, then runs the subclass hooks around Content; the resulting _size
 * shapes the picture and the collider strip. Awake gathers the component pointers that later calls
 * reuse. An item starts half transparent, and Deactivate hands it back to its pool.
 */
#include "round/AContent.h"

#include "characters/LeagueSO.h"
#include "characters/OpponentController.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "round/ContentPull.h"
#include "round/CoreSystem.h"

namespace bw {

void AContent::Awake() {
    // Borrowed from CoreSystem, which shares ownership of the data; stays null when there is no
    // CoreSystem.
    if (CoreSystem* core = CoreSystem::Instance()) _gameData = &core->GameData();
    GameObject* content = contentChild();
    _imageContent = content ? content->GetComponent<SpriteRenderer>() : nullptr;
    _collider = gameObject()->GetComponent<BoxCollider2D>();
    _graphics.clear();
    gameObject()->GetComponentsInChildren<SpriteRenderer>(_graphics, true);
    _uiGraphics.clear();
    gameObject()->GetComponentsInChildren<Graphic>(_uiGraphics, true);
}

void AContent::OnDestroy() {
    OnTouch.Clear();
}

GameObject* AContent::contentChild() const {
    return transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
}

OpponentController* AContent::opponentController() const {
    CoreSystem* core = CoreSystem::Instance();
    return core ? core->GetOpponentController() : nullptr;
}

void AContent::Generate(EContent type, EStyleContent style, EDirection direction, ESent sent,
                        bool /*fixSize*/) {
    gameObject()->SetActive(true);
    _type = type;
    transform()->SetPosition({0.0f, -20.0f, 0.0f});
    // Only Start is kept as asked; another style gives way to the subclass's pick. That pick runs
    // before direction, sentiment and person are set, so it still sees the previous item's values.
    _style = style == EStyleContent::Start ? EStyleContent::Start : RandomStyleContent();
    _curDirection = direction;
    _curSent = sent;
    OpponentController* opponents = opponentController();
    _curPerson = opponents ? opponents->GetPerson(direction) : nullptr;
    SizeBeforeAssignContent();
    Content();
    SizeAfterAssignContent();
    ApplySize();
    Collider();
    Rotation();
    Color(0.5f);
}

void AContent::Collider() {
    if (!_collider) return;
    _collider->SetSize({_size.x, 0.5f});
    // With _size.y = 2 the lower edge is at −1 and the centre at −1.2, so the strip spans −1.45 to
    // −0.95.
    _collider->SetOffset({0.0f, -(_size.y * 0.5f + 0.2f)});
}

void AContent::OnTriggerExit2D(Collider2D& other) {
    static const Tag kDeathTrigger = Tag::Of("DeathTrigger");
    if (other.gameObject()->CompareTag(kDeathTrigger)) Color(1.0f);
}

LeagueSO* AContent::_league() const {
    auto person = _curDirection == EDirection::Left ? StateGame::player() : StateGame::opponent();
    return person ? person->league.get() : nullptr;
}

void AContent::Deactivate() {
    if (_contentPull) _contentPull->ReturnMessage(this);
    gameObject()->SetActive(false);
}

void AContent::Touch() {
    if (OnTouch.HasListeners()) OnTouch.Invoke();
}

void AContent::SetName(std::string name) {
    // Must come before the move, which gives the string away.
    gameObject()->SetName(name);
    _name = std::move(name);
}

void AContent::Color(float alpha) {
    // Replaces the alpha instead of multiplying it, so 0.5 followed by 1 ends at 1.
    for (SpriteRenderer* g : _graphics)
        g->color = g->color.WithAlpha(alpha);
    for (Graphic* g : _uiGraphics)
        g->color = g->color.WithAlpha(alpha);
}

void AContent::Rotation() {
    // A left-side item is shown mirrored.
    Vec3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, _curDirection == EDirection::Right ? 0.0f : 180.0f, e.z});
}

void AContent::ApplySize() {
    if (_imageContent) _imageContent->size = _size;
}

}  // namespace bw
