#pragma once
// Camera-facing sprites that every camera draws among its transparent surfaces, sorted with them
// by GetBillboardOrigin and among themselves farthest first: what a particle effect shows
// (engine/particles). An implementation registers with the RenderService while it is enabled.
#include "engine/render/GraphicsTypes.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

class BillboardSet {
public:
    struct Billboard {
        glm::vec3 position{0.0f}; // world space
        float size = 1.0f;        // world units across
        float rotation = 0.0f;    // radians about the view direction
        glm::vec4 color{1.0f};
    };

    virtual ~BillboardSet() = default;
    virtual int GetBillboardCount() const = 0;
    virtual Billboard GetBillboard(int index) const = 0;
    virtual glm::vec3 GetBillboardOrigin() const = 0;       // where the set sorts among transparent surfaces
    virtual const Texture* GetBillboardTexture() const = 0; // nullptr: plain quads
    virtual BlendMode GetBillboardBlend() const = 0;        // Opaque is drawn as Alpha
};

} // namespace engine
