// Builders for the round's screen furniture.
#pragma once

namespace bw {

class Scene;

// How long the second-chance offer stays open, seconds.
inline constexpr float kSecondChanceSeconds = 5.0f;

// A tutorial round's scoreboard ends a duel instead of the session.
void BuildScoreboard(Scene& scene, bool tutorial = false);
void BuildPauseOverlay(Scene& scene);
void BuildSecondChancePanel(Scene& scene);
// The combo's run counter and the praise picture.
void BuildComboHud(Scene& scene);

}  // namespace bw
