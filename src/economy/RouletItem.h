// One prize segment of the wheel: its coin value as a label over a coin, and the small
// celebration when it wins, after which it hands its value on.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class Image;
class Text;
class Transform;

class RouletItem : public Component {
  public:
    using SelectEvent = Event<int>;

    Event<>& OnSelected() { return _OnSelected; }
    SelectEvent OnSelectEvent;

    Ref<Image> _coinImage;
    std::string _coin = "coin";
    Ref<Text> _tmp;
    int _currency = 0;

    int currency() const { return _currency; }

    void Assign(int value);
    void Assign(Color color, int value);
    void Assign(Color color);
    void Assign(std::string_view value);
    void Assign();
    // The win pulse of the coin, then OnSelected and OnSelectEvent with the value.
    void SwitchImage();

    // A segment under `circle`: the plate sprite `plate`, a coin and the value's label, placed
    // towards the rim at `radius` along the segment's own up.
    static RouletItem* Create(Transform* circle, std::string_view plate, float radius);

  protected:
    void OnDestroy() override;

  private:
    Event<> _OnSelected;
};

}  // namespace bw
