// The one way game code changes scene: at once, or through the transition screen's closing
// animation when the scene has one. Scene build indices fixed by the game live here too.
#pragma once

#include <memory>

namespace bw {

struct AsyncOperation;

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

    // Starts building `sceneIndex` in the background with its activation held back, unless
    // that scene is already waiting. A later change to the same scene lets the waiting one in
    // instead of building it again; a change to any other scene drops it.
    static void Preload(int sceneIndex);
    // The waiting background load of `sceneIndex`, if there is one.
    static std::shared_ptr<AsyncOperation> Preloaded(int sceneIndex);
    // The scene change itself: the preloaded scene when it is that one, else a plain load at
    // the end of the frame.
    static void Activate(int sceneIndex);

  private:
    static inline int _sceneIndex = 0;
    static inline std::weak_ptr<AsyncOperation> _preloaded;
};

class FixedFrameRater {
  public:
    static void SetTargetFrameRate(int countFrame);
};

}  // namespace bw
