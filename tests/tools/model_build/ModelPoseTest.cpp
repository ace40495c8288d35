// A recipe's presentation pose: read with its ranges (each fault one error naming "pose" and the
// key), written into the object template as the root's rotation (the tilt after the turn) and
// scale, absent where the model keeps its built pose, and a recipe with a bad pose refused by the
// tool with its file's name while the other recipes are still made.
#include "tools/model_build/ModelRecipe.h"
#include "tools/model_build/TemplateWriter.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using nlohmann::json;
using tools::ModelPose;

// Both ends of each range count as inside it. The second recipe sits on 180, -90 and 0.5, so a
// strict comparison in Read would throw there and fail the test.
TEST(ModelPose, ReadsTurnTiltAndScaleWithinTheirRanges) {
    const ModelPose pose = ModelPose::Read(json::parse(R"({"turn": -90, "tilt": 35.5, "scale": 1.5})"));
    // Exact equality holds because -90, 35.5 and 1.5 have exact binary forms.
    EXPECT_EQ(pose.turn, -90.0f);
    EXPECT_EQ(pose.tilt, 35.5f);
    EXPECT_EQ(pose.scale, 1.5f);
    EXPECT_FALSE(pose.IsRest());
    const ModelPose edges = ModelPose::Read(json::parse(R"({"turn": 180, "tilt": -90, "scale": 0.5})"));
    EXPECT_EQ(edges.turn, 180.0f);
    EXPECT_TRUE(ModelPose::Read(json::object()).IsRest()) << "every key is optional";
}

TEST(ModelPose, AValueOutOfItsRangeOrAStrangeKeyIsOneErrorNamingIt) {
    // The whole message is compared, so rewording an error in Read means editing this table too.
    // The refused value is quoted as JSON prints it: a string keeps its quotes, an array loses its
    // spaces, and 1e30 becomes 1e+30.
    const struct {
        const char* pose;
        const char* says;
    } cases[] = {
        {R"({"turn": 181})", R"("pose": "turn" is 181, not within -180 ... 180 degrees)"},
        {R"({"tilt": -95})", R"("pose": "tilt" is -95, not within -90 ... 90 degrees)"},
        {R"({"scale": 0.1})", R"("pose": "scale" is 0.1, not within 0.5 ... 2)"},
        {R"({"scale": 1e30})", R"("pose": "scale" is 1e+30, not within 0.5 ... 2)"},
        {R"({"tilt": "up"})", R"("pose": "tilt" is "up", not within -90 ... 90 degrees)"},
        {R"({"tilt": null})", R"("pose": "tilt" is null, not within -90 ... 90 degrees)"},
        {R"({"roll": 10})", R"("pose" has "roll"; it takes "turn", "tilt" and "scale")"},
        {R"([40, 0, 0])", R"("pose" is an object of "turn", "tilt" and "scale", not [40,0,0])"},
    };
    // Only std::runtime_error is caught. The JSON library's own exceptions are not of that type,
    // so a value that reached a typed read unchecked would end the test as a failure.
    for (const auto& c : cases) {
        try {
            ModelPose::Read(json::parse(c.pose));
            ADD_FAILURE() << c.pose << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.says) << c.pose;
        }
    }
}

// Returns a copy, since the parsed document is a temporary that is gone once the function returns.
json RootOf(const std::string& templateText) {
    return json::parse(templateText)["entities"][0];
}

TEST(ModelPose, TheTemplatesRootCarriesThePoseTheTiltAfterTheTurn) {
    ModelPose pose;
    pose.turn = 90.0f;
    pose.tilt = 30.0f;
    pose.scale = 1.25f;
    const json root = RootOf(tools::TemplateWriter::Write("Koto", "models/instruments/Koto.glb",
                                                          {-0.1f, 0.0f, -0.5f}, {0.1f, 0.4f, 0.5f}, pose));
    // These checks must stop the test: indexing a const json by a key it lacks is undefined.
    ASSERT_TRUE(root.contains("transform")) << root.dump();
    const json& r = root["transform"]["rotation"];
    ASSERT_EQ(r.size(), 4u);
    // The template stores x, y, z, w while glm's constructor takes w first, hence index 3 at the
    // front.
    const glm::quat q(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
    // Its length (along z) turns to lie across (x), which the tilt then leaves alone; its top
    // (y) leans toward the viewer in front (+z) by the tilt.
    const glm::vec3 length = q * glm::vec3(0.0f, 0.0f, 1.0f), top = q * glm::vec3(0.0f, 1.0f, 0.0f);
    // The turn of 90 takes z to (1, 0, 0), and the tilt about x leaves it there. In the other
    // order the tilt would come first and length.x would be 0.866. The top ends at (0, cos 30, sin
    // 30) = (0, 0.866, 0.5).
    EXPECT_NEAR(length.x, 1.0f, 1e-3f);
    EXPECT_NEAR(top.z, 0.5f, 1e-3f);
    EXPECT_NEAR(top.y, 0.866f, 1e-3f);
    EXPECT_EQ(root["transform"]["scale"], 1.25);

    const json plain = RootOf(tools::TemplateWriter::Write("Violin", "models/instruments/Violin.glb",
                                                           {-0.2f, 0.0f, -0.1f}, {0.2f, 1.0f, 0.1f}));
    EXPECT_FALSE(plain.contains("transform")) << "a model without a pose keeps its template as it was";
}

// The committed recipes: the flat instruments carry a tilt, and each pose reads.
TEST(ModelPose, TheFlatInstrumentsRecipesTiltTheirFaceTowardThePlayer) {
    for (const char* name : {"Melodica", "Harmonica", "DrumMachine", "Trombone", "Xylophone", "SteelDrums"}) {
        std::ifstream in(std::string(MELODEX_CONTENT_DIR) + "/models/recipes/" + name + ".json");
        const json recipe = json::parse(in);
        ASSERT_TRUE(recipe.contains("pose")) << name;
        // A positive tilt leans the top toward the viewer, so the sign matters here as well as the
        // size. Read also throws if a committed pose leaves its range.
        EXPECT_GT(ModelPose::Read(recipe["pose"]).tilt, 10.0f) << name;
    }
}

TEST(ModelBuildProgram, ARecipeWithABadPoseIsRefusedNamingItsFileAndTheOthersAreMade) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side out of each other's folder, and the
    // removal clears what a failed run with the same id left behind.
    const fs::path folder = fs::temp_directory_path() / ("melodex-model-pose-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "recipes");
    // Both recipes share these parts and differ only in name and tilt, so nothing but the tilt can
    // explain the refusal.
    const std::string box = R"("parts": [{"shape": "box", "material": "white", "size": [10, 2, 4]}])";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // tool starts.
    std::ofstream(folder / "recipes" / "Flat.json")
        << R"({"name": "Flat", "pose": {"tilt": 40}, )" << box << "}";
    std::ofstream(folder / "recipes" / "Bad.json")
        << R"({"name": "Bad", "pose": {"tilt": 400}, )" << box << "}";
    const std::string command =
        std::string("'") + MELODEX_MODEL_BUILD + "' '" + (folder / "recipes").string() + "' '" +
        MELODEX_CONTENT_DIR + "/models/materials.json' '" + (folder / "out").string() + "' > '" +
        (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    std::stringstream err;
    err << std::ifstream(folder / "err.txt").rdbuf();
    // std::system returns a wait status, not the exit code, so it is unpacked first. This also
    // tells an exit with 1 from a death by signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << err.str();
    EXPECT_NE(err.str().find((folder / "recipes" / "Bad.json").string() +
                             ": \"pose\": \"tilt\" is 400, not within -90 ... 90 degrees"),
              std::string::npos)
        << err.str();
    // The error output includes the folder's path, so the folder's name must not contain "Flat"
    // either.
    EXPECT_EQ(err.str().find("Flat"), std::string::npos) << err.str();
    std::ifstream made(folder / "out" / "models" / "instruments" / "Flat.template.json");
    ASSERT_TRUE(made) << "the good recipe is made all the same";
    EXPECT_TRUE(json::parse(made)["entities"][0].contains("transform"));
    // After a failure the folder stays, with the tool's output in it to look at.
    if (!::testing::Test::HasFailure())
        fs::remove_all(folder);
}

} // namespace
