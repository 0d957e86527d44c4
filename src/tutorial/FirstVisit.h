// First-visit lessons of the shell screens: the start screen points at PLAY. Each is an object
// template the start scene's lesson runner instantiates once, until its rule is completed.
#pragma once

namespace bw {

class GameObject;
class Scene;
class Transform;

// "TutorialPressPlay": the screen dims but for PLAY, a hint says what it does and the hand taps
// on it; pressing PLAY does its usual job and completes the lesson.
GameObject* BuildPressPlayLesson(Scene& scene, Transform* parent);
void RegisterFirstVisitLessons();

}  // namespace bw
