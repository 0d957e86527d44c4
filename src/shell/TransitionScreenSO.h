// The splash pictures the transition screens choose from, shared by every scene: the last
// choice is kept in the asset, so the next scene's screen opens with the same picture.
#pragma once

#include <string>
#include <vector>

namespace bw {

class AssetReader;

class TransitionScreenSO {
  public:
    std::vector<std::string> _spritesToRandom;

    const std::string& CurrentSprite() const { return _currentSprite; }
    // A new current picture, uniformly from the list (it may repeat); nothing when empty.
    void ChangeSprite();

    static void Read(TransitionScreenSO& asset, const AssetReader& reader);

  private:
    std::string _currentSprite;
};

}  // namespace bw
