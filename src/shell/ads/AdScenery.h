// The advert pieces a shell screen carries: the banner at the bottom and the bottom object
// that marks the edge it keeps clear (and shows the banner once it loads).
#pragma once

namespace bw {

class Scene;

// Call after the screen's camera exists: the banner's size is measured against it.
void AddBannerToScreen(Scene& scene);

}  // namespace bw
