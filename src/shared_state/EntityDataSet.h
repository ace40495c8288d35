#pragma once
// A data set of scene objects.
//
//   std::vector<engine::Handle<Collider>> colliders = set->GetComponents<Collider>();
#include "src/shared_state/TypedDataSet.h"

#include "engine/reflection/TypeBuilder.h"

#include "engine/core/Entity.h"

#include <string>
#include <vector>

extern template class TypedDataSet<engine::Entity>;

class EntityDataSet : public TypedDataSet<engine::Entity> {
public:
    explicit EntityDataSet(std::string name = {});

    static void Reflect(engine::TypeBuilder<EntityDataSet>& t) {
        t.EntryPoint("ClearDataSet", &TypedDataSet<engine::Entity>::ClearDataSet);
        t.EntryPoint("Initialize", &TypedDataSet<engine::Entity>::Initialize);
    }

    std::vector<std::string> GetDataSetItemName() const override;

    // In set order, each scene object's first component of type C, or an empty entry for an
    // object that has none (or no longer exists).
    template <class C> std::vector<engine::Handle<C>> GetComponents() const {
        std::vector<engine::Handle<C>> found;
        found.reserve(items.size());
        for (const Item& item : items) {
            const engine::Entity* entity = item.Get();
            found.emplace_back(entity ? entity->GetComponent<C>() : nullptr);
        }
        return found;
    }
};
