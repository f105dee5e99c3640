/*
 * Resets a bone's local values from its shared setup data and reads angle and scale back from the
 * columns of its world matrix.
 */
#include "engine/anim/bone.h"

#include <cmath>

namespace engine {

void Bone::SetToSetupPose() {
    x = m_data->x;
    y = m_data->y;
    rotation = m_data->rotation;
    scaleX = m_data->scaleX;
    scaleY = m_data->scaleY;
}

// Ranges from -180 to 180.
float Bone::WorldRotation() const { return std::atan2(m_world.b, m_world.a) * 180.f / 3.14159265358979f; }

Vec2 Bone::WorldScale() const {
    return {std::sqrt(m_world.a * m_world.a + m_world.b * m_world.b),
            std::sqrt(m_world.c * m_world.c + m_world.d * m_world.d)};
}

} // namespace engine
