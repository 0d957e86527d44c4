// The start screen's play button: the round scene starts loading in the background as soon as
// the button is shown, and a click only lets the waiting scene in.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

struct AsyncOperation;
class Text;

class PlayButton : public Component {
  public:
    PlayButton() = default;
    explicit PlayButton(int nextSceneIndex) : _nextSceneIndex(nextSceneIndex) {}

    Ref<Text> _playVsTxt;  // optional
    int _nextSceneIndex = 0;
    std::weak_ptr<AsyncOperation> _asyncLoader;

    // The click: the preloaded round replaces the start screen (through the transition screen
    // when the scene has one). The argument is not used.
    void LoadScene(int index);

  protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace bw
