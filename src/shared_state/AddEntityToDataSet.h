#pragma once
// Puts the scene object it is attached to into an EntityDataSet: from creation to destruction
// (AddOnCreate), or while enabled (AddWhileEnabled, the default). The kind is read once, on
// creation; changing addType later has no effect. With no set given, each hook that would use
// it logs an error naming the object and the field, and does nothing else; a set that no longer
// exists is left alone.
#include "src/shared_state/AddType.h"
#include "src/shared_state/EntityDataSet.h"

#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/core/Handle.h"

class AddEntityToDataSet : public engine::Component {
public:
    engine::Handle<EntityDataSet> entityDataSet; // the set to join (editor data)
    AddType addType = AddType::AddWhileEnabled;  // when to join, as authored
    AddType initAddType = AddType::AddOnCreate;  // addType as it was on creation

    static void Reflect(engine::TypeBuilder<AddEntityToDataSet>& t) {
        t.Field("entityDataSet", &AddEntityToDataSet::entityDataSet);
        t.Field("addType", &AddEntityToDataSet::addType);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    EntityDataSet* TheSet(const char* hook) const; // logs an error when there is none
};
