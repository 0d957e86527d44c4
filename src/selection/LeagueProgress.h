// The start screen's row of progress circles over the opponent's league, one per character in
// campaign order, and the bar under it that is full once everyone but the boss is beaten.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class LayoutGroup;
class LeagueSO;
class Slider;
class Transform;

class LeagueProgress : public Component {
  public:
    std::string progressCircleTemplate = "LeagueProgressCircle";
    Ref<GameObject> count;  // the row the circles go in
    Ref<Slider> slider;
    Ref<LayoutGroup> layoutGroup;

    // The bar's value for `defeated` of `persons`: 1/(n-1) per beaten character. A league of
    // one has nobody before its boss, so its bar is full from the start instead of dividing
    // by zero.
    static float SliderValue(int defeated, int persons);
    // The gap that makes `persons` circles of `circleWidth` span `width`; a lone circle
    // needs none.
    static float Spacing(float width, float circleWidth, int persons);

    void Clear();
    void SetupCount(const LeagueSO& league);
    void SetupSlider(const LeagueSO& league);
    void SetupLayoutGroup(int persons);

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace bw
