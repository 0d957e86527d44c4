// Building blocks for the shell's screens (preload, start, result): one look for canvases,
// panels, labels and buttons, and the transition screen every scene-changing scene carries.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace bw {

class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;
class Transform;

namespace shell_ui {

// The palette of the shell screens.
inline constexpr Color kInk = Color::Hex(0x2b1d5c);
inline constexpr Color kSoftInk = Color::Hex(0x6a5a9c);
inline constexpr Color kLight = Color::Hex(0xffffff);

// Camera, event system and a screen canvas with the gradient background; returns the canvas.
Canvas* BuildScreen(Scene& scene, std::string_view name);

// A rectangle anchored at `anchor` of its parent (fractions), pivot in its middle.
RectTransform* Place(Transform* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
Image* AddImage(RectTransform* rect, std::string_view sprite, bool sliced = false,
                Color color = Color::White());
Text* AddLabel(Transform* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
               std::string_view text, float fontSize, Color color, bool bold = false);
// A progress bar the player cannot drag: the bar's back with a fill inset by 4 units.
Slider* AddProgressBar(Transform* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A pill button with a centred label; `primary` also answers the Enter key.
Button* AddButton(Transform* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                  std::string_view sprite, std::string_view label, float fontSize, bool primary);
// The large game name with its logo, placed near the top of the screen.
void AddTitle(Transform* canvas, float top);

// The full-screen transition screen: fades in on scene start, and on "Play" fades out and
// loads the scene LoadScene holds.
GameObject* BuildTransitionScreen(Scene& scene);

}  // namespace shell_ui
}  // namespace bw
