// What an item of the league row and of the character row share: its distance from the row's
// centre, the growth towards it, the selected tint within its own radius, and the local canvas
// that lifts it over its neighbours. `Self` is the item's component; it says what its tint
// falls on.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "selection/IScalable.h"

namespace bw {

class ScrollersController;

struct CarouselColors {
    Color selectedColor = Color::White();
    Color unselectedColor{0.62f, 0.6f, 0.72f, 1.0f};
};

template <class Self>
class CarouselItem : public IScalable {
  public:
    CarouselColors _colorSettings;
    Ref<Canvas> _localCanvas;
    float _scaleFactor = 1.5f;
    int Index = 0;
    // The local canvas draws at this order plus one (plus `centredLift` more when centred).
    int _baseOrder = 0;

    void Scaling() override {
        const float t = std::clamp(_distance, 0.0f, 1.0f);
        const float s = _scaleFactor + (1.0f - _scaleFactor) * t;
        self().transform()->SetLocalScale({s, s, s});
    }
    float distance() const { return _distance; }
    float distanceChange() const { return _distanceChange; }
    Color curColor() const { return _curColor; }

  protected:
    // Within its own radius of the centre the item counts as the selected one.
    bool Centred() const { return _distance <= _distanceChange; }
    void CheckDistance() { _distance = std::abs(CarouselX(self()) - _centerX); }
    // Tints the item for where it stands; a tint already shown is not set again.
    void RecolorImage() {
        const Color target =
            Centred() ? _colorSettings.selectedColor : _colorSettings.unselectedColor;
        if (target == _curColor) return;
        self().ApplyTint(target);
        _curColor = target;
    }
    void SetupLocalCanvas(int centredLift) {
        if (Canvas* canvas = _localCanvas.Get())
            canvas->sortingOrder = _baseOrder + 1 + (Centred() ? centredLift : 0);
    }

    Color _curColor{-1.0f, -1.0f, -1.0f, -1.0f};  // none applied yet
    float _centerX = 0.0f;
    float _distance = 0.0f;
    float _distanceChange = 0.0f;
    Ref<ScrollersController> _scrollersController;

  private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

}  // namespace bw
