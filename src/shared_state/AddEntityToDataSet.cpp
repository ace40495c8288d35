/*
 * Ties membership of a data set to the component's life cycle. OnCreate copies the authored kind
 * and the other hooks test only that copy, so an entity leaves by the same rule it joined under.
 * Each hook looks the set up afresh through TheSet and does nothing when it gets null.
 */
#include "src/shared_state/AddEntityToDataSet.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

#include <string>

EntityDataSet* AddEntityToDataSet::TheSet(const char* hook) const {
    EntityDataSet* set = entityDataSet.Get();
    if (!set && entityDataSet.Id().IsEmpty()) // never set; a set that no longer exists holds nobody
        engine::Log::Error(std::string("AddEntityToDataSet on '") + GetEntity().GetName() + "' (" + hook +
                               "): the field entityDataSet refers to no data set.",
                           this);
    return set;
}

void AddEntityToDataSet::OnCreate() {
    // Has to happen before the first OnEnable: until then the copy holds AddOnCreate, and a
    // component authored as AddWhileEnabled would skip joining.
    initAddType = addType;
    if (initAddType == AddType::AddOnCreate)
        if (EntityDataSet* set = TheSet("on creation"))
            set->AddToSet(&GetEntity());
}

void AddEntityToDataSet::OnEnable() {
    if (initAddType == AddType::AddWhileEnabled)
        if (EntityDataSet* set = TheSet("when enabled"))
            set->AddToSet(&GetEntity());
}

void AddEntityToDataSet::OnDisable() {
    if (initAddType == AddType::AddWhileEnabled)
        if (EntityDataSet* set = TheSet("when disabled"))
            set->RemoveFromSet(&GetEntity());
}

void AddEntityToDataSet::OnDestroy() {
    if (initAddType == AddType::AddOnCreate)
        if (EntityDataSet* set = TheSet("when destroyed"))
            set->RemoveFromSet(&GetEntity());
}
