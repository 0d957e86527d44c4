// A portrait that follows the carousel's current character while enabled.
#pragma once

#include <memory>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "selection/PersonUI.h"

namespace bw {

class ScrollersController;

class PersonClone : public PersonUI {
  public:
    using PersonUI::PersonUI;

    Ref<ScrollersController> _scrollersController;

    void UpdatePerson(std::shared_ptr<PersonSO> person);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    ListenerToken token_ = 0;
};

}  // namespace bw
