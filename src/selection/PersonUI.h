// A layered character portrait (circle, torso, head with idle, joy and anger expressions) and
// its variants for the menus, the round's scoreboard and the guest.
#pragma once

#include <array>
#include <memory>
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
