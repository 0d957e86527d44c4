// A layered character portrait (circle, torso, head with idle, joy and anger expressions) and
// its variants for the menus, the round's scoreboard and the guest.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class Animator;
class Image;
class PersonSO;
class RectTransform;
class Text;

class PersonUI : public Component {
  public:
    // The portrait's images; every entry may be missing, and missing ones are skipped.
    struct PersonParts {
        Ref<Image> circle;
        Ref<Image> torso;
        Ref<RectTransform> head;
        Ref<Image> idle;
        Ref<Image> joy;
        Ref<Image> anger;

        // circle, torso, idle, joy, anger (the head rectangle is not an image).
        const std::array<Ref<Image>, 5>& parts();

      private:
        std::array<Ref<Image>, 5> _parts;
        bool _built = false;
    };

    PersonUI() = default;
    explicit PersonUI(PersonParts parts) : _personsParts(std::move(parts)) {}

    PersonSO* person() const { return _person.get(); }
    const std::shared_ptr<PersonSO>& personShared() const { return _person; }
    // Stores the character and redraws every part.
    void SetPerson(std::shared_ptr<PersonSO> person);

    // The portrait's animation state machine on the same object, taken once.
    Animator* animator();

    PersonParts& personsParts() { return _personsParts; }

    virtual void AssignAvatar();

  protected:
    PersonParts _personsParts;
    std::shared_ptr<PersonSO> _person;

  private:
    Ref<Animator> _animator;
    bool _animatorTaken = false;
};

// Adds the round's target and the opponent's start likes.
class PersonUIOpponent : public PersonUI {
  public:
    Ref<Text> target;
    Ref<Text> startLikes;

    // Also shows the target the round will use against this opponent.
    void AssignAvatar() override;
};

// Adds the place where the result show puts its fatality effect.
class PersonUIFinish : public PersonUI {
  public:
    Ref<RectTransform> _fatality;
    RectTransform* fatality() const { return _fatality.Get(); }
};

// A block shown over a beaten character.
class PersonRolUi : public PersonUI {
  public:
    Ref<GameObject> _block;
    void CheckBlock();
};

// A row of a league's tower of opponents: the portrait framed by the row's state (beaten, boss,
// current opponent, still ahead), with its position and the opponent's strength.
class PersonUITower : public PersonUI {
  public:
    using PersonUI::PersonUI;

    struct DescriptionPart {
        Ref<GameObject> _position;  // holds the position number
        Ref<GameObject> _startLikes;
        Ref<Text> _startLikesTxt;
        Ref<GameObject> _addingLikes;
        Ref<Text> _addingLikesTxt;
        Ref<GameObject> _addingDislikes;
        Ref<Text> _addingDislikesTxt;
        Ref<GameObject> _deafeated;  // shown for a beaten character
        Ref<Text> _serialNumber;     // found under _position

        void UpdatingInfo(const PersonSO& person, int serialNumber, bool isBoss);
    };
    struct FramePart {
        // Sprite names, authored with the tower.
        Ref<Image> _backImg;
        std::string _backRed, _backGreen, _backOrange, _backGray;
        Ref<Image> _positionImg;
        std::string _positionRed, _positionGreen, _positionOrange, _positionGray;
    };
    struct Coloring {
        Color colorParts{0.16f, 0.14f, 0.3f, 1.0f};  // a silhouette
        Color colorBack{0.78f, 0.76f, 0.86f, 1.0f};

        void Assign(PersonParts& parts) const;
    };

    DescriptionPart _description;
    FramePart _frame;
    Coloring _coloring;

    void Show(int serialNumber, bool isOpponent, bool isBoss);

  private:
    void ColorizeFrame(const PersonSO& person, bool isOpponent, bool isBoss);
    void SetGrayScaleColor();
};

// Tints every part of a portrait between a selected and an unselected colour.
class PersonMaterial : public Component {
  public:
    struct References {
        std::vector<Ref<Image>> personsParts;
    };
    struct ColorSettings {
        Color selectedColor = Color::White();
        Color unselectedColor{0.55f, 0.55f, 0.55f, 1.0f};
    };

    References _references;
    ColorSettings _colorSettings;

    void SelectPerson(bool value);
    Color currentColor() const { return _currentColor; }

  private:
    Color _currentColor = Color::White();
};

}  // namespace bw
