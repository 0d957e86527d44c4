// A snappable carousel item: the snapping finds items by this mark, and each item grows as it
// nears the carousel's centre. Also the carousel's geometry: positions are canvas units from
// the screen's horizontal centre, and a carousel unit is the step the nudges move by.
#pragma once

namespace bw {

class Component;

class IScalable {
  public:
    virtual ~IScalable() = default;
    virtual void Scaling() = 0;
};

// Canvas units in one carousel unit: half a league logo's slot, so a nudge of two units moves
// the league row by exactly one league.
inline constexpr float kCarouselUnit = 130.0f;

// The horizontal distance of a component's object from the screen's centre, in carousel
// units (negative to the left). Zero for an object outside a canvas.
float CarouselX(const Component& component);

}  // namespace bw
