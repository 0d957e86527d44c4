// The character card: rebuilds which buttons show from the card character's state every time
// something changes. Not beaten: the not-unlocked panel; the player's own: OK; owned: select;
// beaten but not owned: the coin and advert purchases. Owned ones also get the start-likes
// upgrades where the card has them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class AdvPlayerBtn;
class ASelectPlayerBtn;
class BuyPlayerBtn;
class NotUnlockedPanel;
class OKBtn;
class Person;
class PersonSO;
class SelectPlayerBtn;
class Text;

class PersonButtons : public Component {
  public:
    Ref<SelectPlayerBtn> _selectBtn;
    // The start-likes upgrades; a card without them skips them.
    Ref<ASelectPlayerBtn> _buyStartLikesBtn;
    Ref<ASelectPlayerBtn> _advBuyStartLikesBtn;
    Ref<BuyPlayerBtn> _buyBtn;
    Ref<AdvPlayerBtn> _advBtn;
    Ref<OKBtn> _okBtn;
    Ref<NotUnlockedPanel> _notUnlockedPanel;

    void SetPerson(const Person& selectedPerson);
    void DisableAllBtns();
    void ShowBtns(const std::shared_ptr<PersonSO>& personData);
    void Refresh();

    PersonSO* personData() const { return _personData.get(); }
    // What the card shows now, by name ("ok", "select", "buy", "advert", "locked", and the
    // upgrades "upgrade", "upgrade_advert"), in the card's order.
    std::vector<std::string> Shown() const;

  private:
    std::shared_ptr<PersonSO> _personData;
};

// The card's name label.
class PersonDescription : public Component {
  public:
    Ref<Text> _name;
    void SetPerson(const PersonSO* person, const class LeagueSO* league);
};

}  // namespace bw
