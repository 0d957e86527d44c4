// The preload scene's driver: shows the version and a progress bar while the start scene loads
// in the background, and lets it activate once consent is given and the bar is full.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace bw {

class GameObject;
class Slider;
class Text;

class Preload : public Component {
  public:
    Preload() = default;
    Preload(Text* version, Slider* slider, GameObject* startBtn);

    bool IsLoad() const { return isLoad_; }
    void SetIsLoad(bool value) { isLoad_ = value; }

    const AsyncOperation* operation() const { return _operation.get(); }
    // The bar's value for a load progress at a running time: the held 0.9 reads as full, and
    // the blend factor grows by 0.5 a second, so the bar cannot be full before 2 s.
    static float BarValue(float progress, double seconds);

    static constexpr int kLoadedScene = 1;

  protected:
    void Start() override;
    void Update() override;

  private:
    Routine LoadRoutine();

    Ref<Text> _version;
    Ref<Slider> _slider;
    Ref<GameObject> _startBtn;
    std::shared_ptr<AsyncOperation> _operation;
    bool isLoad_ = false;
};

}  // namespace bw
