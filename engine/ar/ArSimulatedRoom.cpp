/*
 * Builds a floor and three walls as child objects when the component is created, all sharing one
 * unit quad that is scaled and turned into place. The floor's board texture is painted in code.
 * The simulated provider must already be installed at that moment, as nothing is built later.
 */
#include "engine/ar/ArSimulatedRoom.h"

#include "engine/ar/ArSession.h"
#include "engine/ar/SimulatedArProvider.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {
constexpr float kRoom = 10.0f; // metres across; the camera starts in the middle of the front half

// Oak boards: rows of planks in slightly different shades, with dark seams.
std::shared_ptr<Texture2D> Boards() {
    constexpr int w = 64, h = 64;
    auto t = std::make_shared<Texture2D>(w, h, "SimulatedFloor");
    const glm::vec4 base{0.78f, 0.64f, 0.47f, 1.0f};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int row = y / 8;
            // Odd rows shift by 24 texels so that the joints are staggered: they fall at x = 0 and
            // 32 in row 0, but at 8 and 40 in row 1.
            const int plank = (x + (row % 2) * 24) / 32;
            // The remainder picks one of four shades from 0.92 to 1. Row 1, plank 1 gives 10 % 4 =
            // 2, about 0.973.
            const float shade = 0.92f + 0.08f * static_cast<float>((row * 7 + plank * 3) % 4) / 3.0f;
            const bool seam = y % 8 == 0 || (x + (row % 2) * 24) % 32 == 0;
            glm::vec4 c = base * (seam ? 0.78f : shade);
            // The shade scaled alpha as well, so it is set back to opaque.
            c.a = 1.0f;
            t->SetPixel(x, y, c);
        }
    t->SetWrapMode(TextureWrap::Repeat);
    t->Apply();
    return t;
}
} // namespace

ArSimulatedRoom::ArSimulatedRoom() = default;

ArSimulatedRoom::~ArSimulatedRoom() = default;

void ArSimulatedRoom::OnCreate() {
    if (!GetWorld().GetService<ArSession>().GetSimulated())
        return;
    auto quad = Mesh::CreateQuad(1.0f);
    auto boards = Boards();
    auto floor = std::make_shared<Material>("SimulatedFloor");
    floor->SetMainTexture(boards.get());
    // 10 / 1.6 repeats the texture 6.25 times, which makes each row of boards 0.2 metres wide.
    floor->SetTextureScale("_MainTex", {kRoom / 1.6f, kRoom / 1.6f});
    auto wall = std::make_shared<Material>("SimulatedWall");
    wall->SetShading(Shading::Unlit); // a plain painted wall, evenly lit
    wall->SetColor({0.91f, 0.89f, 0.86f, 1.0f});
    // Holds shared ownership beyond this call, since the renderers and the floor material are
    // given raw pointers.
    assets_ = {quad, boards, floor, wall};

    auto add = [&](const char* name, glm::vec3 at, glm::quat turn, glm::vec3 size, Material* material) {
        Entity* e = GetEntity().GetScene().CreateEntity(name, &GetEntity());
        e->GetTransform().localPosition = at;
        e->GetTransform().localRotation = turn;
        e->GetTransform().localScale = size;
        auto* r = e->AddComponent<MeshRenderer>();
        r->SetMesh(quad.get());
        r->SetMaterial(material);
    };
    const float half = kRoom * 0.5f;
    // The centre lies at z = -3, so the room runs from z = -8 at the back wall to an open front at
    // z = 2.
    const glm::vec3 centre{0.0f, 0.0f, -half + 2.0f};
    const float down = glm::radians(-90.0f);
    // The turn takes the quad's local +Z to +Y. The floor sits a centimetre below y = 0, so it
    // does not coincide with surfaces drawn at that height.
    add("Floor", centre + glm::vec3(0, -0.01f, 0), glm::angleAxis(down, glm::vec3(1, 0, 0)),
        {kRoom, kRoom, 1}, floor.get());
    add("BackWall", centre + glm::vec3(0, 1.5f, -half), glm::quat(1, 0, 0, 0), {kRoom, 3.0f, 1}, wall.get());
    // Opposite quarter turns about Y point the local +Z of both side walls into the room: +X on
    // the left, -X on the right.
    add("LeftWall", centre + glm::vec3(-half, 1.5f, 0), glm::angleAxis(-down, glm::vec3(0, 1, 0)),
        {kRoom, 3.0f, 1}, wall.get());
    add("RightWall", centre + glm::vec3(half, 1.5f, 0), glm::angleAxis(down, glm::vec3(0, 1, 0)),
        {kRoom, 3.0f, 1}, wall.get());
}

} // namespace engine
