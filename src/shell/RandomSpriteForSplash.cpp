/*
 * Copies the current sprite of a shared TransitionScreenSO into the Image. The choice lives in
 * that shared object, so another component holding the same one shows the same picture when it
 * starts.
 */
#include "shell/RandomSpriteForSplash.h"

#include "platform/ui/Image.h"
#include "shell/TransitionScreenSO.h"

namespace bw {

RandomSpriteForSplash::RandomSpriteForSplash(std::shared_ptr<TransitionScreenSO> screen,
                                             Image* splashImage)
    : _transitionScreenSo(std::move(screen)), _splashImage(splashImage) {}

void RandomSpriteForSplash::Start() {
    Show();
}

void RandomSpriteForSplash::ChangeSprite() {
    // The new choice has to be made before Show, which only reads the current sprite.
    if (_transitionScreenSo) _transitionScreenSo->ChangeSprite();
    Show();
}

void RandomSpriteForSplash::Show() {
    Image* image = _splashImage.Get();
    if (image && _transitionScreenSo) image->SetSprite(_transitionScreenSo->CurrentSprite());
}

}  // namespace bw
