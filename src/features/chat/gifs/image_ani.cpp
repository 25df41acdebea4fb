/*
 * Destroys the gif's node 1.7 seconds after the behaviour starts.
 */
#include "features/chat/gifs/image_ani.h"

namespace diorama {

REGISTER_TYPE(ImageAni);

void ImageAni::Start() {
    GetNode()->Destroy(kLifeSeconds);
}

}  // namespace diorama
