// The small controls around the wallet: an adder that screens' buttons call, the developer's
// unlock of every character, and the settings' progress reset.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class Money;

class AddMoney : public Component {
  public:
    void Add(int value);

  protected:
    void Awake() override;

  private:
    Money* _money = nullptr;
};

// Every regular league open again but every character in it bought and beaten, the roster
// owned, no upgrades, no coins, no stored player; then the game starts over from scene 0.
class UnlockAll : public Component {
  public:
    static void OnUnlock();
    // The unlock without the restart: for the command line, before the first scene.
    static void Apply();
};

class ResetProgressBtn : public Component {
  public:
    static void OnReset();
    static void OnResetFromTutorial();
};

}  // namespace bw
