// The screens' floating backgrounds, each behind one call: pictures drifting behind the start
// screen, and the result screen's rising pictures under a veil that lifts. Nothing is built
// while decorations are switched off.
#pragma once

namespace bw {

class AnimationBackgroundController;
class StartAnimationBackground;
class Transform;

// Chat bubbles rising along both sides of the start screen. Call right after the screen's
// background, so everything else draws over them. Null while decorations are off.
StartAnimationBackground* BuildStartBackdrop(Transform* canvasRoot);

// Hearts and stars rising after a win, broken hearts sinking after a loss, under a copy of the
// screen's background that the controller's Show fades away. Call right after the screen's
// background. Null while decorations are off.
AnimationBackgroundController* BuildResultBackdrop(Transform* canvasRoot);

}  // namespace bw
