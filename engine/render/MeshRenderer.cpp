/*
 * Lists the renderer's loadable fields and resolves its colour, which is read from the material at
 * each call, so a change to a shared material shows at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/Fields.h"
#include "engine/render/Material.h"

namespace engine {

void MeshRenderer::Reflect(Fields<MeshRenderer>& f) {
    f("material", &MeshRenderer::material);
    f("sortingOrder", &MeshRenderer::sortingOrder);
}

Color MeshRenderer::color() const { return material ? material->color : Color::white(); }

}  // namespace engine
