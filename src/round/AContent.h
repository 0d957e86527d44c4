// One chat item: a message bubble or a sticker, posted by one side with one sentiment. Items
// live in the feed's pools; Generate gives an item new content, Deactivate returns it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "round/GameDataSO.h"
#include "round/RoundTypes.h"

namespace bw {

class BoxCollider2D;
class Graphic;
class ContentPull;
class LeagueSO;
class PersonSO;
class SpriteRenderer;
class OpponentController;

class AContent : public Component {
  public:
    Event<> OnTouch;

    virtual void Generate(EContent type, EStyleContent style, EDirection direction, ESent sent,
                          bool fixSize);
    void Deactivate();
    void Touch();

    Vec2 size() const { return _size; }
    EDirection direction() const { return _curDirection; }
    ESent sent() const { return _curSent; }
    EContent type() const { return _type; }
    EStyleContent style() const { return _style; }
    PersonSO* person() const { return _curPerson; }
    // The strip the avatar lands on, the object's collider (taken when it wakes).
    BoxCollider2D* strip() const { return _collider; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    void SetContentPull(ContentPull* pull) { _contentPull = pull; }

    // The league of the posting side: the player's for Left, the opponent's otherwise.
    LeagueSO* _league() const;

    // Every drawable part keeps its colour and takes this alpha.
    void Color(float alpha);

  protected:
    void Awake() override;
    void OnDestroy() override;
    // Leaving a zone tagged "DeathTrigger" makes the item fully opaque.
    void OnTriggerExit2D(Collider2D& other) override;

    virtual EStyleContent RandomStyleContent() = 0;
    virtual void Content() = 0;
    virtual void SizeBeforeAssignContent() = 0;
    virtual void SizeAfterAssignContent() = 0;
    virtual void Rotation();
    // The platform: a 0.5-high strip whose centre lies 0.2 below the item's lower edge.
    void Collider();

    // Resizes the visible parts to _size.
    virtual void ApplySize();

    GameDataSO* _gameData = nullptr;
    OpponentController* opponentController() const;
    GameObject* contentChild() const;
    SpriteRenderer* _imageContent = nullptr;
    BoxCollider2D* _collider = nullptr;
    std::vector<SpriteRenderer*> _graphics;
    std::vector<Graphic*> _uiGraphics;  // labels and UI images of the item

    ContentPull* _contentPull = nullptr;
    EDirection _curDirection = EDirection::None;
    PersonSO* _curPerson = nullptr;
    ESent _curSent = ESent::Good;
    EStyleContent _style = EStyleContent::NotAssigned;
    EContent _type = EContent::Message;
    Vec2 _size{1.0f, 1.0f};
    std::string _name;
};

}  // namespace bw
