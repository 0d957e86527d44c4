// Fits the main camera to the background picture when the scene is built: the view is
// exactly as wide as the picture and their top edges meet.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Transform;
class GameObject;

class CameraSetSize : public Component {
  public:
    explicit CameraSetSize(GameObject* background = nullptr) : _background(background) {}

  protected:
    void Awake() override;

  private:
    Ref<GameObject> _background;
    float _wightBackground = 0.0f;
    float _hightBackground = 0.0f;
};

}  // namespace bw
