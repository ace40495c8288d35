/*
 * Turns a recipe's JSON into triangles, gathered into one mesh per material, and scales the result
 * to a common size. ModelRecipe::Build checks the recipe, reads its optional pose and hands the
 * part list to a Builder. The Builder walks the parts recursively: it works out where each copy of
 * a part stands, sends groups back through the same walk with their transform as the parent, and
 * appends other shapes, already transformed, to the mesh of their material. Problems are thrown as
 * std::runtime_error carrying the path of the part, such as "parts[2].parts[0]". Scaling comes
 * last, since it needs the bounds of the finished model.
 */
#include "tools/model_build/ModelRecipe.h"

#include "tools/model_build/Curves.h"
#include "tools/model_build/Shapes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tools {
namespace {

using nlohmann::json;

// Accepts null (the fallback), a single number for all three axes, or exactly three numbers. So
// "scale": 2 means [2, 2, 2]. Anything else throws, and Part adds where it happened.
glm::vec3 Vec3(const json& j, glm::vec3 fallback) {
    if (j.is_null())
        return fallback;
    if (j.is_number())
        return glm::vec3(j.get<float>());
    if (!j.is_array() || j.size() != 3)
        throw std::runtime_error("expected [x, y, z], got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

glm::vec3 Param3(const json& part, const char* key, glm::vec3 fallback) {
    return part.contains(key) ? Vec3(part[key], fallback) : fallback;
}

// For values that have no sensible default: a missing key and a value of another type throw the
// same message.
float Number(const json& part, const char* key) {
    if (!part.contains(key) || !part[key].is_number())
        throw std::runtime_error(std::string("needs the number \"") + key + "\"");
    return part[key].get<float>();
}

// The matrix is Z * Y * X, so a point turns about x first, then y, then z, about fixed axes. With
// [90, 0, 90] a point on +z goes to -y and from there to +x. Another order would turn existing
// recipes differently.
glm::mat4 Rotation(glm::vec3 degrees) {
    glm::mat4 r(1.0f);
    r = glm::rotate(r, glm::radians(degrees.z), {0, 0, 1});
    r = glm::rotate(r, glm::radians(degrees.y), {0, 1, 0});
    r = glm::rotate(r, glm::radians(degrees.x), {1, 0, 0});
    return r;
}

// Scales first, then turns, then moves, so "scale" works along the part's own axes and "at" is
// neither scaled nor turned by the part itself.
glm::mat4 Placement(const json& part) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), Param3(part, "at", glm::vec3(0.0f)));
    m = m * Rotation(Param3(part, "rotate", glm::vec3(0.0f)));
    return glm::scale(m, Param3(part, "scale", glm::vec3(1.0f)));
}

// Arrays are varied element by element, at any depth, and must match in length: halfway between
// [2, 10] and [4, 20] is [3, 15]. Numbers come out as doubles, so a field read as an integer is
// truncated: "segments" halfway from 8 to 13 is 10.5 and is read as 10.
json Lerp(const json& a, const json& b, float t) {
    if (a.is_number() && b.is_number())
        return a.get<double>() + (b.get<double>() - a.get<double>()) * t;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        json out = json::array();
        for (std::size_t i = 0; i < a.size(); ++i)
            out.push_back(Lerp(a[i], b[i], t));
        return out;
    }
    throw std::runtime_error("cannot vary between " + a.dump() + " and " + b.dump());
}

// A lone "radius" is given twice, so that callers can take the first and last entry as the two
// ends.
std::vector<float> Radii(const json& part) {
    if (part.contains("radii")) {
        std::vector<float> r;
        for (const json& v : part["radii"])
            r.push_back(v.get<float>());
        return r;
    }
    const float r = Number(part, "radius");
    return {r, r};
}

// Which white keys (from C) have a black key to their right.
bool BlackAfter(int whiteIndexFromC) {
    // Counting from C = 0, only E (2) and B (6) have no black key after them. Adding 7 before the
    // second remainder keeps a negative index in range.
    const int k = ((whiteIndexFromC % 7) + 7) % 7;
    return k == 0 || k == 1 || k == 3 || k == 4 || k == 5;
}

// Holds references to the palette and the model, so both must outlive it.
class Builder {
public:
    Builder(const Palette& palette, BuiltModel& model) : palette_(palette), model_(model) {}

    // Extends the path with the index, so a part nested in a group reports itself as, for example,
    // "parts[2].parts[0]".
    void Parts(const json& parts, const glm::mat4& parent, const std::string& where) {
        if (!parts.is_array())
            throw std::runtime_error(where + ": \"parts\" is not a list");
        for (std::size_t i = 0; i < parts.size(); ++i)
            Part(parts[i], parent, where + "[" + std::to_string(i) + "]");
    }

private:
    // Makes every copy of one part: `repeat` times along its steps and turns, and each of those
    // once more if it is mirrored.
    void Part(const json& part, const glm::mat4& parent, const std::string& where) {
        if (!part.is_object())
            throw std::runtime_error(where + ": a part is an object");
        try {
            const json repeat = part.value("repeat", json());
            // A count below 1 is raised to 1, so a part with "repeat" appears at least once.
            const int count = repeat.is_object() ? std::max(1, repeat.value("count", 1)) : 1;
            const glm::vec3 step = repeat.is_object() ? Param3(repeat, "step", glm::vec3(0.0f)) : glm::vec3(0.0f);
            const glm::vec3 turn = repeat.is_object() ? Param3(repeat, "turn", glm::vec3(0.0f)) : glm::vec3(0.0f);
            for (int k = 0; k < count; ++k) {
                json copy = part;
                if (repeat.is_object() && repeat.contains("vary")) {
                    // Runs from 0 for the first copy to 1 for the last, both included: five copies
                    // get 0, 0.25, 0.5, 0.75 and 1. A single copy takes the first value, which
                    // also avoids dividing by zero.
                    const float t = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.0f;
                    for (auto it = repeat["vary"].begin(); it != repeat["vary"].end(); ++it) {
                        if (!it.value().is_array() || it.value().size() != 2)
                            throw std::runtime_error("\"vary\": \"" + it.key() + "\" needs [first, last]");
                        // Changes the copy before Placement reads it, so "at", "rotate" and
                        // "scale" can vary as well as the shape's own values. The original stays
                        // untouched for the next round.
                        copy[it.key()] = Lerp(it.value()[0], it.value()[1], t);
                    }
                }
                // The step moves the copy first and the turn then swings it about the parent's
                // origin. A part at [5, 0, 0] with twelve copies and a turn of [0, 30, 0] makes a
                // ring; its fourth copy, at 90 degrees, stands at [0, 0, -5].
                const glm::mat4 offset = Rotation(turn * static_cast<float>(k)) *
                                         glm::translate(glm::mat4(1.0f), step * static_cast<float>(k));
                const glm::mat4 placed = parent * offset * Placement(copy);
                One(copy, placed, where);
                if (part.contains("mirror")) {
                    const std::string axis = part["mirror"].get<std::string>();
                    const glm::vec3 flip(axis == "x" ? -1.0f : 1.0f, axis == "y" ? -1.0f : 1.0f,
                                         axis == "z" ? -1.0f : 1.0f);
                    // An unknown axis leaves all three factors at 1, which is how it is noticed.
                    if (flip == glm::vec3(1.0f))
                        throw std::runtime_error("\"mirror\" is \"x\", \"y\" or \"z\"");
                    // The flip stands left of the offset and the placement, so it reflects the
                    // placed copy across the parent's plane rather than about the part's own
                    // middle. MeshData::Append keeps the triangles of such a mirrored copy facing
                    // out.
                    One(copy, parent * glm::scale(glm::mat4(1.0f), flip) * offset * Placement(copy), where);
                }
            }
        } catch (const json::exception& e) {
            throw std::runtime_error(where + ": " + e.what());
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // A message from a nested part already begins with its full path and passes through
            // unchanged; otherwise every enclosing group would add its own. This relies on Build
            // starting the path with "parts".
            throw std::runtime_error(message.rfind("parts[", 0) == 0 ? message : where + ": " + message);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
    }

    // A group passes its transform on as the parent of its parts, so repeating or mirroring a
    // group does so to all it contains. A keyboard goes its own way because it needs two
    // materials; the remaining shapes have one.
    void One(const json& part, const glm::mat4& m, const std::string& where) {
        const std::string shape = part.value("shape", "");
        if (shape == "group") {
            Parts(part.value("parts", json::array()), m, where + ".parts");
            return;
        }
        if (shape == "keyboard") {
            Keyboard(part, m);
            return;
        }
        Add(Material(part, "material"), Make(shape, part), m);
    }

    // Builds a shape in its own frame, without material or placement. A missing "shape" arrives as
    // an empty string and ends in the error at the bottom.
    MeshData Make(const std::string& shape, const json& part) {
        if (shape == "box")
            return Shapes::Box(Vec3(part.at("size"), glm::vec3(1.0f)));
        if (shape == "cylinder") {
            const std::vector<float> r = Radii(part);
            const float length = Number(part, "length");
            const bool caps = part.value("caps", true);
            // Only the first and last radius count here, so [2, 1] tapers from 2 to 1. The profile
            // runs from 0 to the length, which puts the part's origin at one end and not in the
            // middle.
            return Shapes::Lathe({{r.front(), 0.0f}, {r.front(), 0.0f}, {r.back(), length}, {r.back(), length}},
                                 part.value("segments", 16), caps, caps);
        }
        if (shape == "lathe") {
            std::vector<glm::vec2> profile;
            for (const json& p : part.at("profile"))
                profile.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
            profile = Curves::Smooth(profile, part.value("smooth", 0), false);
            // Open at both ends unless asked otherwise, unlike the cylinder and the tube. "caps"
            // is one value for both ends or a [start, end] pair.
            bool capStart = false, capEnd = false;
            if (part.contains("caps")) {
                const json& c = part["caps"];
                capStart = c.is_array() ? c.at(0).get<bool>() : c.get<bool>();
                capEnd = c.is_array() ? c.at(1).get<bool>() : c.get<bool>();
            }
            return Shapes::Lathe(profile, part.value("segments", 24), capStart, capEnd, part.value("sweep", 360.0f));
        }
        if (shape == "tube")
            return Shapes::Tube(Curves::Path(part.at("path")), Radii(part), part.value("segments", 8),
                                part.value("caps", true));
        if (shape == "sphere") {
            // Here "radii" means one radius per axis, not the list of radii along a length that
            // Radii reads.
            const glm::vec3 radii = part.contains("radii") ? Vec3(part["radii"], glm::vec3(1.0f))
                                                           : glm::vec3(Number(part, "radius"));
            return Shapes::Ellipsoid(radii, part.value("segments", 16), part.value("rings", 10));
        }
        if (shape == "slab") {
            const std::vector<glm::vec2> outline = Curves::Outline(part.at("outline"));
            glm::vec2 centre;
            if (part.contains("centre")) {
                centre = {part["centre"].at(0).get<float>(), part["centre"].at(1).get<float>()};
            } else {
                // Without a given centre, takes the middle of the outline's bounding box: an
                // outline from (-2, 0) to (2, 6) gives (0, 3).
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (const glm::vec2& p : outline) {
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                centre = (lo + hi) * 0.5f;
            }
            return Shapes::Slab(outline, Number(part, "thickness"), part.value("arch", 0.0f), centre);
        }
        if (shape == "loft") {
            std::vector<Shapes::Section> sections;
            for (const json& s : part.at("sections")) {
                if (!s.is_array() || s.size() < 3)
                    throw std::runtime_error("a loft section is [y, width, depth, round]");
                sections.push_back({s[0].get<float>(), s[1].get<float>(), s[2].get<float>(),
                                    s.size() > 3 ? s[3].get<float>() : 0.0f});
            }
            return Shapes::Loft(sections, part.value("caps", true));
        }
        throw std::runtime_error("unknown shape \"" + shape + "\"");
    }

    // "keys" counts the white keys; the black ones follow from the starting letter. Both materials
    // must be named, even if the range holds no black key.
    void Keyboard(const json& part, const glm::mat4& m) {
        const int keys = part.at("keys").get<int>();
        const std::string start = part.value("start", "C");
        const std::string letters = "CDEFGAB";
        const auto first = letters.find(start);
        // The length test is needed too, because find also succeeds for an empty string and for a
        // run such as "CD".
        if (start.size() != 1 || first == std::string::npos)
            throw std::runtime_error("\"start\" is a white key's letter, C to B");
        const glm::vec3 white = Vec3(part.at("white"), glm::vec3(1.0f));
        const glm::vec3 black = Vec3(part.at("black"), glm::vec3(1.0f));
        const float gap = part.value("gap", 0.1f);
        const float pitch = white.x + gap;
        // Centres the row on x = 0: seven keys at a pitch of 2 have their middles from -6 to 6.
        const float left = -pitch * static_cast<float>(keys - 1) * 0.5f;
        const std::string whiteMaterial = Material(part, "material"), blackMaterial = Material(part, "material2");
        const MeshData whiteKey = Shapes::Box(white), blackKey = Shapes::Box(black);
        for (int k = 0; k < keys; ++k) {
            const float x = left + pitch * static_cast<float>(k);
            Add(whiteMaterial, whiteKey, m * glm::translate(glm::mat4(1.0f), {x, white.y * 0.5f, 0.0f}));
            // No black key follows the last white one, as there is no neighbour to sit between.
            // Eight keys from C get five black ones, after C, D, F, G and A.
            if (k + 1 < keys && BlackAfter(static_cast<int>(first) + k))
                Add(blackMaterial, blackKey,
                    m * glm::translate(glm::mat4(1.0f), {x + pitch * 0.5f, white.y + black.y * 0.5f,
                                                         (black.z - white.z) * 0.5f}));
        }
    }

    // Looks the name up while the recipe is built, so a misspelt material is reported with its
    // part instead of reaching the writer.
    std::string Material(const json& part, const char* key) {
        const std::string name = part.value(key, "");
        if (name.empty())
            throw std::runtime_error(std::string("needs a \"") + key + "\"");
        if (!palette_.Find(name))
            throw std::runtime_error("no material \"" + name + "\" in the materials file");
        return name;
    }

    void Add(const std::string& material, const MeshData& mesh, const glm::mat4& m) {
        // The first use of a material creates its mesh and later parts join it, so the number of
        // parts does not add draw calls.
        model_.meshes[material].Append(mesh, m);
    }

    const Palette& palette_;
    BuiltModel& model_;
};

} // namespace

// Starts inside out so that the first vertex sets both corners. If there was none, min is still
// above max and both become zero; testing x is enough, as the axes change together.
void BuiltModel::ComputeBounds() {
    boundsMin = glm::vec3(1e30f);
    boundsMax = glm::vec3(-1e30f);
    for (const auto& [material, mesh] : meshes)
        for (const glm::vec3& p : mesh.positions) {
            boundsMin = glm::min(boundsMin, p);
            boundsMax = glm::max(boundsMax, p);
        }
    if (boundsMin.x > boundsMax.x)
        boundsMin = boundsMax = glm::vec3(0.0f);
}

// Moves the model to stand on y = 0, centred in x and z, with its longest side 1. Bounds from
// (-10, 5, 0) to (30, 85, 20) give a scale of 1/80, and the upper corner lands at (0.25, 1,
// 0.125). Normals need no change under a shift and an even scale.
void BuiltModel::Normalise() {
    ComputeBounds();
    const glm::vec3 size = boundsMax - boundsMin;
    const float longest = std::max({size.x, size.y, size.z});
    // No vertices, or all in one point: there is no size to divide by, so the model stays as it
    // is.
    if (longest <= 0.0f)
        return;
    const float s = 1.0f / longest;
    const glm::vec3 base((boundsMin.x + boundsMax.x) * 0.5f, boundsMin.y, (boundsMin.z + boundsMax.z) * 0.5f);
    for (auto& [material, mesh] : meshes)
        for (glm::vec3& p : mesh.positions)
            p = (p - base) * s;
    // The stored bounds still describe the model before scaling and have to follow it.
    ComputeBounds();
}

std::size_t BuiltModel::VertexCount() const {
    std::size_t n = 0;
    for (const auto& [material, mesh] : meshes)
        n += mesh.positions.size();
    return n;
}

std::size_t BuiltModel::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& [material, mesh] : meshes)
        n += mesh.indices.size() / 3;
    return n;
}

// Keys left out keep ModelPose's defaults, while unknown ones are refused, so that a misspelt key
// does not pass unnoticed.
ModelPose ModelPose::Read(const nlohmann::json& pose) {
    if (!pose.is_object())
        throw std::runtime_error("\"pose\" is an object of \"turn\", \"tilt\" and \"scale\", not " + pose.dump());
    ModelPose out;
    // Ties a key to the member it sets and the limits it must keep, both included, so the loop
    // below treats all three alike.
    struct Field {
        const char* key;
        float* value;
        float lowest, highest;
        const char* unit;
    };
    const Field fields[] = {{"turn", &out.turn, -kMaxTurn, kMaxTurn, " degrees"},
                            {"tilt", &out.tilt, -kMaxTilt, kMaxTilt, " degrees"},
                            {"scale", &out.scale, kMinScale, kMaxScale, ""}};
    for (const auto& [key, value] : pose.items()) {
        const Field* field = nullptr;
        for (const Field& f : fields)
            if (key == f.key)
                field = &f;
        if (!field)
            throw std::runtime_error("\"pose\" has \"" + key + "\"; it takes \"turn\", \"tilt\" and \"scale\"");
        // Anything that is not a number becomes NaN, so wrong types and values out of range share
        // one test and one message.
        const double v = value.is_number() ? value.get<double>() : std::nan("");
        if (!(v >= field->lowest && v <= field->highest)) { // NaN fails too
            char range[64];
            std::snprintf(range, sizeof range, "%g ... %g%s", static_cast<double>(field->lowest),
                          static_cast<double>(field->highest), field->unit);
            throw std::runtime_error("\"pose\": \"" + key + "\" is " + value.dump() + ", not within " + range);
        }
        *field->value = static_cast<float>(v);
    }
    return out;
}

// A name and a "parts" list are required and a pose is optional. The pose is stored beside the
// meshes and not applied to their vertices.
BuiltModel ModelRecipe::Build(const nlohmann::json& recipe, const Palette& palette) {
    if (!recipe.is_object())
        throw std::runtime_error("a recipe is a JSON object");
    BuiltModel model;
    model.name = recipe.value("name", "");
    if (model.name.empty())
        throw std::runtime_error("the recipe has no \"name\"");
    if (auto pose = recipe.find("pose"); pose != recipe.end())
        model.pose = ModelPose::Read(*pose);
    // A missing "parts" is passed on as null, which Parts rejects as not being a list.
    Builder(palette, model).Parts(recipe.value("parts", nlohmann::json()), glm::mat4(1.0f), "parts");
    if (model.meshes.empty())
        throw std::runtime_error("the recipe makes no triangles");
    model.Normalise();
    return model;
}

} // namespace tools
