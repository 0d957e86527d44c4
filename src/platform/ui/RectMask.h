// Clips the descendants of its object to the object's rectangle, drawn as a scissor rectangle
// in viewport pixels (the bounding box when the object is rotated). Pointer hits outside the
// rectangle do not reach the clipped descendants either. Nested masks intersect.
#pragma once

#include "platform/ui/UiBehaviour.h"

namespace bw {

class RectMask : public UiBehaviour {
  public:
    UiRole role() const override { return UiRole::Mask; }
    // Whether the graphic on the mask's own object is drawn (it takes hits either way).
    virtual bool showsGraphic() const { return true; }
};

// A mask that may hide its own graphic, for panels whose picture only marks the clip area.
class Mask : public RectMask {
  public:
    bool showMaskGraphic = true;
    bool showsGraphic() const override { return showMaskGraphic; }
};

}  // namespace bw
