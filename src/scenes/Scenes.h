// Registers every scene build index and every object template of the game.
#pragma once

namespace bw {

constexpr int kSceneRound = 2;

void RegisterScenes();
void RegisterRoundTemplates();
void BuildRoundScene(class Scene& scene);

}  // namespace bw
