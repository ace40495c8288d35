#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = glm::max(size, glm::vec3(0.0f));
}

} // namespace engine
