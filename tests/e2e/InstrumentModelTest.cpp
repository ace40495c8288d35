// Every instrument's model, as the spawner will show it: its model reference instantiated through
// the asset loader under an anchor, from the real content, builds MeshRenderers with triangles and
// a root BoxCollider that holds the whole model, standing on the origin about one unit tall.
#include "engine/core/Entity.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// One game serves the whole folder: each model is instantiated, measured against its own box and
// released before the next is loaded. The ASSERTs leave the test at the first instrument that
// fails them, so later files then go unchecked; SCOPED_TRACE puts the file's name in the failure.
TEST(InstrumentModels, EveryInstrumentsTemplateInstantiatesItsModelWithAFittedCollider) {
    TestGame game(testing::TempDir() + "/models-prefs.json");
    engine::LogCapture log;
    engine::World& world = game.driver.GetWorld();
    engine::Scene* scene = world.CreateScene("Stage");
    engine::Entity* anchor = scene->CreateEntity("Anchor");
    auto& loader = world.GetService<engine::AssetLoader>();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() + "/catalogue/instruments"))
        files.push_back("catalogue/instruments/" + entry.path().filename().string());
    // Without this floor, an almost empty folder would let the loop below pass having checked next
    // to nothing.
    ASSERT_GE(files.size(), 50u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        auto* info = game.Asset<Melodex::InstrumentInfo>(file);
        ASSERT_NE(info, nullptr);
        auto made = loader.InstantiateAsync(info->addressableInstrumentModel, *anchor);
        ASSERT_TRUE(game.driver.RunUntil([&] { return made.IsDone(); }, std::chrono::seconds(30)));
        ASSERT_FALSE(made.IsFaulted()) << made.State()->ErrorMessage();
        engine::Entity* root = made.Result().Get();
        ASSERT_NE(root, nullptr);
        auto* box = root->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        std::vector<engine::MeshRenderer*> renderers;
        root->GetComponentsInChildren(renderers);
        ASSERT_FALSE(renderers.empty());
        // The bounds start inside out, so the first vertex replaces both of them.
        glm::vec3 lo(1e9f), hi(-1e9f);
        std::size_t triangles = 0;
        // Points are taken back into the root's own axes, those of the collider's centre and size,
        // so wherever the anchor and root stand cancels out.
        const glm::mat4 toRoot = glm::inverse(root->GetTransform().WorldMatrix());
        for (engine::MeshRenderer* r : renderers) {
            ASSERT_NE(r->GetMesh(), nullptr);
            triangles += r->GetMesh()->GetIndices().size() / 3;
            const glm::mat4 m = toRoot * r->GetEntity().GetTransform().WorldMatrix();
            for (const glm::vec3& p : r->GetMesh()->GetPositions()) {
                const glm::vec3 q(m * glm::vec4(p, 1.0f));
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
        }
        EXPECT_GT(triangles, 50u);
        // Base on the origin, the longest side one unit, the collider around it all.
        EXPECT_NEAR(lo.y, 0.0f, 0.002f);
        EXPECT_NEAR(glm::max(hi.x - lo.x, glm::max(hi.y - lo.y, hi.z - lo.z)), 1.0f, 0.002f);
        // The box reaches half its size either side of its centre: a centre of 0.5 and a size of 1
        // along y span 0 to 1.
        const glm::vec3 boxLo = box->GetCenter() - box->GetSize() * 0.5f, boxHi = box->GetCenter() + box->GetSize() * 0.5f;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(boxLo[c], lo[c], 0.002f);
            EXPECT_NEAR(boxHi[c], hi[c], 0.002f);
        }
        // Given back through the loader that made it, which must still know the instance for this
        // to return true.
        EXPECT_TRUE(loader.ReleaseInstance(made.Result()));
    }
    // An entry of whatever level fails the test, a plain message as much as an error.
    for (const auto& entry : log.Entries())
        ADD_FAILURE() << "logged: " << entry.message;
}

} // namespace
