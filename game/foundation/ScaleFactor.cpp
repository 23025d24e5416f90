/*
 * Scales from a remembered base, so repeated calls do not compound.
 */
#include "game/foundation/ScaleFactor.h"

#include "engine/core/Transform.h"

namespace game {
using namespace engine;

void ScaleFactor::Apply(Transform& transform, float factor) {
    const Vector3 now = transform.localScale();
    // With base 2, factor 1.5 writes 3; if an animation then writes 4, that differs from 3 and
    // becomes the base.
    if (!m_applied || now != m_written) m_base = now;
    if (factor == 1) {
        if (m_applied) transform.SetLocalScale(m_base);
        m_applied = false;
        return;
    }
    m_written = m_base * factor;
    transform.SetLocalScale(m_written);
    m_applied = true;
}

}  // namespace game
