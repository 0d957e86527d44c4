// Two small helpers for screens: a button that swaps its picture with its interactivity, and
// a canvas that puts itself in front of the main camera.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace bw {

class Button;
class Image;

class SpriteChangeBtn : public Component {
  public:
    std::string _enableSprie;
    std::string _disableSprite;

    // Interactable with the enabled picture, or not with the disabled one.
    void Change(bool enable);
    void AddListener(std::function<void()> action);

  protected:
    void Start() override;

  private:
    void Find();
    Button* button_ = nullptr;  // both on this object
    Image* image_ = nullptr;
    bool found_ = false;
};

// On its first frame the canvas on its object draws in camera space through the main camera.
class AssignCamera : public Component {
  protected:
    void Start() override;
};

}  // namespace bw
