#pragma once
// Builds an instrument's geometry from its recipe (content/models/recipes/<Name>.json): a list
// of parts, each a parametric shape (Shapes.h) of one material, placed in the model's frame in
// centimetres at the real instrument's size, the front facing +z and up +y.
//
//   {"name": "Violin", "parts": [
//     {"shape": "slab", "material": "maple", "outline": {"half": [[0, 0], [10, 8], [0, 35]], "smooth": 4},
//      "thickness": 3, "arch": 0.8, "at": [0, 20, 0]},
//     {"shape": "cylinder", "material": "ebony", "radius": 0.4, "length": 2, "at": [3, 60, 0],
//      "rotate": [0, 0, 90], "mirror": "x"},
//     {"shape": "box", "material": "string", "size": [0.1, 30, 0.1], "at": [-0.9, 40, 2],
//      "repeat": {"count": 4, "step": [0.6, 0, 0]}}]}
//
// A recipe may give the model a presentation pose, the way the stage first shows it (the model
// itself stays as built, upright and facing +z):
//
//   "pose": {"turn": 90, "tilt": 35, "scale": 1.2}
//
// turn: degrees about the up axis (-180 ... 180); tilt: degrees about x after the turn, its top
// toward the viewer in front (-90 ... 90); scale: a factor on the stage's size (0.5 ... 2). Flat
// and small instruments tilt so that the player sees their face. All three are optional; a value
// out of its range, or another key, is an error naming "pose".
//
// Every part takes "at" (translation), "rotate" (degrees about x, then y, then z) and "scale" (a
// number or [x, y, z]), in that order outwards; "mirror": "x" (or "y", "z") adds its mirror
// image; "repeat": {"count", "step": [x, y, z], "turn": [x, y, z] degrees about the parent's
// origin, "vary": {"param": [first, last]}} makes count copies, each further by step and turn,
// their parameters running from first to last. "group" parts hold "parts" of their own.
// Shapes and their parameters:
//   box       size [x, y, z] (centred)
//   cylinder  radius (or radii [bottom, top]), length (along +y from 0), segments 16, caps true
//   lathe     profile [[r, y], ...] (bottom to top), segments 24, caps [start, end] or bool
//   tube      path (Curves.h), radius or radii, segments 8, caps true
//   sphere    radius or radii [x, y, z], segments 16, rings 10
//   slab      outline (Curves.h), thickness (along z, centred), arch 0, centre [x, y]
//   loft      sections [[y, width, depth, round], ...], caps true
//   keyboard  keys (white keys), start ("C", "D", ... the first white key), white [w, h, d],
//             black [w, h, d], gap; material (white keys), material2 (black keys)
#include "tools/model_build/MeshData.h"
#include "tools/model_build/Palette.h"

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include <map>
#include <string>

namespace tools {

struct ModelPose {
    static constexpr float kMaxTurn = 180.0f, kMaxTilt = 90.0f;  // degrees, either way
    static constexpr float kMinScale = 0.5f, kMaxScale = 2.0f;
    float turn = 0.0f, tilt = 0.0f, scale = 1.0f;

    bool IsRest() const { return turn == 0.0f && tilt == 0.0f && scale == 1.0f; }
    // Throws std::runtime_error naming "pose" and the fault.
    static ModelPose Read(const nlohmann::json& pose);
};

struct BuiltModel {
    std::string name;
    ModelPose pose;
    std::map<std::string, MeshData> meshes; // by material, in name order
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};

    void ComputeBounds();
    // Base at y = 0, centred on x and z, the longest side 1 unit.
    void Normalise();
    std::size_t VertexCount() const;
    std::size_t TriangleCount() const;
};

class ModelRecipe {
public:
    // Throws std::runtime_error naming the part (by its index path, "parts[3].parts[1]") and the
    // fault: an unknown shape or material, a missing or malformed parameter.
    static BuiltModel Build(const nlohmann::json& recipe, const Palette& palette);
};

} // namespace tools
