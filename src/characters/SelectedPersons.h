// A process-wide pair of characters for the single-bar result animation. Nothing fills it
// yet; it starts empty.
#pragma once

#include <memory>

#include "characters/PersonSO.h"

namespace bw {

class SelectedPersons {
  public:
    static SelectedPersons& getInstance() {
        static SelectedPersons instance;
        return instance;
    }

    std::shared_ptr<PersonSO> left;
    std::shared_ptr<PersonSO> right;

  private:
    SelectedPersons() = default;
};

}  // namespace bw
