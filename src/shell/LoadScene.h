// The one way game code changes scene: at once, or through the transition screen's closing
// animation when the scene has one. Scene build indices fixed by the game live here too.
#pragma once

namespace bw {

enum SceneIndex : int {
    kScenePreload = 0,
    kSceneStart = 1,
    kSceneResult = 3,
    kSceneTutorialRound = 5,
};

class LoadScene {
  public:
    static void LoadSceneByIndex(int sceneIndex, bool withTransition);
    static void LoadStartScene(bool withTransition) {
        LoadSceneByIndex(kSceneStart, withTransition);
    }
    // Plays the transition's closing animation, or loads sceneIndex() at once without one.
    static void LoadSceneWithTransition();
    static int sceneIndex() { return _sceneIndex; }

  private:
    static inline int _sceneIndex = 0;
};

class FixedFrameRater {
  public:
    static void SetTargetFrameRate(int countFrame);
};

}  // namespace bw
