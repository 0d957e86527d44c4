// The preload scene's driver: shows the version and a progress bar while the start scene loads
// in the background, and lets it activate once consent is given and the bar is full.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace bw {

class GameObject;
class Slider;
class Text;

class Preload : public Component {
  public:
    Preload() = default;
    // `status` is the line over the bar: "Loading…", or while the privacy panel waits for
    // consent, a line saying so, with the bar hidden (nothing is loading for the player then).
    Preload(Text* version, Slider* slider, GameObject* startBtn, Text* status = nullptr);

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
    void ShowWaiting(bool waiting);

    Ref<Text> _version;
    Ref<Slider> _slider;
    Ref<GameObject> _startBtn;
    Ref<Text> _status;
    std::string _loadingText, _waitingText;
    int _shownWaiting = -1;  // what the status shows: 1 waiting, 0 loading, -1 not yet set
    std::shared_ptr<AsyncOperation> _operation;
    bool isLoad_ = false;
};

}  // namespace bw
