/*
 * Registers uvRect for reflection; the texture is not registered here.
 */
#include "engine/ui/RawImage.h"

#include "engine/data/Fields.h"

namespace engine {

void RawImage::Reflect(Fields<RawImage>& f) { f("uvRect", &RawImage::uvRect); }

}  // namespace engine
