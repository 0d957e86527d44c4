// A button that opens the scene authored on it, through the transition screen.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class LoadSceneBtn : public Component {
  public:
    LoadSceneBtn() = default;
    explicit LoadSceneBtn(int sceneNumber) : _sceneNumber(sceneNumber) {}

    int _sceneNumber = 0;

    void OnBtn();

  protected:
    void Awake() override;
};

}  // namespace bw
