/*
 * Turns a parsed JSON document into live entities in a scene, reporting bad parts and carrying on
 * with the rest. Build vets and counts the document, then BuildEntity creates each entity depth
 * first, handing its placement to ReadTransform and each entry of its component list to
 * BuildComponent. The LoadContext passed through every step gathers local ids and deferred work,
 * and holds the object and field names that errors are filed under, so each step sets those names
 * before it can report. Deferred work runs after the last entity exists, and in an awake scene the
 * roots are activated only after that.
 */
#include "engine/scenes/SceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/reflection/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace engine {

// The result holds top-level entities only, in document order; an entry that could not be built
// leaves no null in it. A file error returns it empty, with the scene untouched.
std::vector<Entity*> SceneBuilder::Build(const Json& document, Scene& scene, Entity* parent, LoadContext& ctx) {
    std::vector<Entity*> roots;
    ctx.SetObject("");
    if (!document.is_object()) {
        ctx.FileError("expected a JSON object with \"entities\"");
        return roots;
    }
    auto entities = document.find("entities");
    if (entities == document.end() || !entities->is_array()) {
        ctx.FileError("expected an array \"entities\"");
        return roots;
    }
    // Counted first (without recursion), so that a document of a million entities builds none.
    std::size_t count = 0;
    // (as deep as entities are built: those past kMaxDepth are skipped, not counted)
    for (std::vector<std::pair<const Json*, int>> todo{{&*entities, 1}}; !todo.empty() && count <= kMaxEntities;) {
        // Copied out rather than referenced: the entry is popped next, and emplace_back below may
        // reallocate the vector.
        const auto [list, depth] = todo.back();
        todo.pop_back();
        for (const Json& e : *list) {
            // Entries that are not objects count too, though BuildEntity will refuse them.
            ++count;
            if (e.is_object() && depth < kMaxDepth)
                if (auto c = e.find("children"); c != e.end() && c->is_array())
                    todo.emplace_back(&*c, depth + 1);
        }
    }
    // Exactly 20000 entities still build; 20001 build none. The walk may stop early, so count is
    // then only known to be over the limit.
    if (count > kMaxEntities) {
        ctx.FileError("holds more than " + std::to_string(kMaxEntities) + " entities, the most a scene may have; "
                      "none is built");
        return roots;
    }
    // In an awake scene, new roots wait inactive until the whole tree and its references exist.
    const bool hold = scene.IsAwake();
    // Runs parallel to roots: both grow together, so wanted[i] is the flag the document gave
    // roots[i].
    std::vector<bool> wanted;
    const std::string parentPath = parent ? parent->GetName() : std::string();
    for (const Json& e : *entities) {
        bool active = true;
        if (Entity* built = BuildEntity(e, scene, parent, parentPath, hold, active, 1, ctx)) {
            roots.push_back(built);
            wanted.push_back(active);
        }
    }
    // Must follow the whole loop, since a field may name an id that appears later in the document,
    // and must precede activation, so that hooks find their references resolved.
    ctx.RunDeferred();
    if (hold)
        for (std::size_t i = 0; i < roots.size(); ++i)
            roots[i]->SetActive(wanted[i]);
    return roots;
}

// Returns null only for an entry that is not an object, and then leaves `active` as the caller set
// it. Any other fault is reported and the entity is kept.
Entity* SceneBuilder::BuildEntity(const Json& j, Scene& scene, Entity* parent, const std::string& parentPath,
                                  bool hold, bool& active, int depth, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.SetObject("");
        ctx.Error("", "an entity must be a JSON object, got " + DescribeJson(j));
        return nullptr;
    }
    std::string name = "Entity";
    if (auto n = j.find("name"); n != j.end() && n->is_string())
        name = n->get<std::string>();
    // Used in messages only: "Title" under "Quiz" reports as "Quiz/Title". For a root built under
    // an existing parent, the path starts at that parent's own name, not at its ancestors'.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.SetObject("object '" + path + "'");

    active = true;
    if (auto a = j.find("active"); a != j.end()) {
        if (a->is_boolean())
            active = a->get<bool>();
        else
            ctx.Error("active", "expected true or false, got " + DescribeJson(*a));
    }
    Entity* entity = scene.CreateEntity(name, parent);
    if (hold || !active)
        entity->SetActive(false); // it has no component yet: no hook runs

    if (auto l = j.find("layer"); l != j.end()) {
        // A number written as 3.0 is a float to the JSON library and is refused. An unsigned value
        // too big for int64_t turns negative in the conversion, so the lower bound catches it.
        if (l->is_number_integer() && l->get<int64_t>() >= 0 && l->get<int64_t>() <= 31)
            entity->SetLayer(l->get<int>());
        else
            ctx.Error("layer", "expected a whole number from 0 to 31, got " + DescribeJson(*l));
    }

    if (auto id = j.find("id"); id != j.end()) {
        try {
            ctx.RegisterLocal(ReadLocalId(*id), entity);
        } catch (const FieldError& e) {
            ctx.Error("id", e.what());
        }
    }
    if (auto t = j.find("transform"); t != j.end())
        ReadTransform(*t, *entity, ctx);
    if (auto comps = j.find("components"); comps != j.end()) {
        if (!comps->is_array())
            ctx.Error("components", "expected an array, got " + DescribeJson(*comps));
        else
            for (const Json& c : *comps)
                BuildComponent(c, *entity, path, ctx);
    }
    // Building components has moved the context's object name to the last component, so the errors
    // below set it back to this entity first.
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) {
            ctx.SetObject("object '" + path + "'");
            ctx.Error("children", "expected an array, got " + DescribeJson(*children));
        } else if (depth >= kMaxDepth && !children->empty()) {
            ctx.SetObject("object '" + path + "'");
            ctx.Error("children", "entities nest deeper than " + std::to_string(kMaxDepth) +
                                      " levels; the deeper ones are skipped");
        } else {
            // No hold is needed here: in an awake scene the inactive root already keeps its whole
            // subtree from waking. Each child's own flag is applied inside the call, so
            // childActive is not read afterwards.
            for (const Json& c : *children) {
                bool childActive = true;
                BuildEntity(c, scene, entity, path, /*hold=*/false, childActive, depth + 1, ctx);
            }
        }
    }
    return entity;
}

void SceneBuilder::ReadTransform(const Json& j, Entity& entity, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("transform", "expected an object, got " + DescribeJson(j));
        return;
    }
    Transform& t = entity.GetTransform();
    // Each field fails on its own: a bad position is reported as "transform.position" and rotation
    // and scale are still read. A missing field keeps the value the entity was created with.
    auto field = [&](const char* name, auto& value) {
        if (auto v = j.find(name); v != j.end()) {
            try {
                ReadValue(value, *v, ctx);
            } catch (const FieldError& e) {
                ctx.Error(std::string("transform.") + name, e.what());
            }
        }
    };
    field("position", t.localPosition);
    field("rotation", t.localRotation);
    // A single number scales evenly: 2 gives (2, 2, 2). Anything else goes through the vector
    // reader.
    if (auto s = j.find("scale"); s != j.end() && s->is_number())
        t.localScale = glm::vec3(s->get<float>());
    else
        field("scale", t.localScale);
}

void SceneBuilder::BuildComponent(const Json& j, Entity& entity, const std::string& entityPath, LoadContext& ctx) {
    ctx.SetObject("object '" + entityPath + "'");
    if (!j.is_object()) {
        ctx.Error("components", "a component must be a JSON object, got " + DescribeJson(j));
        return;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        ctx.Error("components", "a component needs a \"type\"");
        return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // A name that is unregistered, is not a component or cannot be created gives the same message.
    if (!type || type->Kind() != TypeKind::Component || !type->CanCreate()) {
        ctx.Error("components", "unknown component type \"" + typeName + "\"");
        return;
    }
    ctx.SetObject("object '" + entityPath + "' component " + typeName);
    std::unique_ptr<Object> made = type->Create();
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component)
        return;
    // Ownership is let go only once the cast has succeeded; on the early return above, `made`
    // still destroys the object.
    made.release();
    component->SetName(entity.GetName());
    if (auto en = j.find("enabled"); en != j.end()) {
        if (en->is_boolean())
            component->SetEnabled(en->get<bool>());
        else
            ctx.Error("enabled", "expected true or false, got " + DescribeJson(*en));
    }
    // Attached before its id and fields are read, so a component with bad fields stays on the
    // entity with whatever could be read.
    entity.Attach(std::unique_ptr<Component>(component));
    if (auto id = j.find("id"); id != j.end()) {
        try {
            ctx.RegisterLocal(ReadLocalId(*id), component);
        } catch (const FieldError& e) {
            ctx.Error("id", e.what());
        }
    }
    auto fields = j.find("fields");
    if (fields == j.end())
        return;
    if (!fields->is_object()) {
        ctx.Error("fields", "expected an object, got " + DescribeJson(*fields));
        return;
    }
    for (auto f = fields->begin(); f != fields->end(); ++f) {
        const FieldInfo* field = type->FindField(f.key());
        if (!field) {
            ctx.Error(f.key(), "not a stored field of " + typeName);
            continue;
        }
        // The reader receives the object, the value and the context, but not the key, so the
        // context has to carry it.
        ctx.SetField(f.key());
        try {
            field->read(static_cast<Object*>(component), f.value(), ctx);
        } catch (const FieldError& e) {
            ctx.Error(f.key(), e.what());
        }
    }
    // Cleared so that later messages are not filed under this component's last field.
    ctx.SetField("");
}

} // namespace engine
