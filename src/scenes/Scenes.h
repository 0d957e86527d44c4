// Registers every scene build index and every object template of the game.
#pragma once

namespace bw {

constexpr int kSceneRound = 2;

void RegisterScenes();
void RegisterRoundTemplates();
void BuildRoundScene(class Scene& scene);
// The camera, the background picture and the top and bottom death zones of a chat round.
void BuildChatStage(class Scene& scene, const char* backgroundSprite);
// The guest's like stream and its portrait, added to the round scene.
void BuildGuest(class Scene& scene);
// The pause panel of the round: Esc or the window out of sight freezes the round under it.
void BuildPauseMenu(class Scene& scene);
void BuildPreloadScene(class Scene& scene);
void BuildStartScene(class Scene& scene);
void BuildResultScene(class Scene& scene);
// The tutorial's duels (build index 5) and the lessons' templates.
void BuildTutorialRoundScene(class Scene& scene);
void RegisterTutorialTemplates();
// The result show under `root` (the result screen's canvas): both portraits on their stretching
// like and dislike bars and the finishing move, in the upper part of the screen. Its end is
// StretchingController::OnShowFinished (outcome/Stretching.h).
void BuildResultShow(class Transform* root);

}  // namespace bw
