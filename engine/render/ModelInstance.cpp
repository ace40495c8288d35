/*
 * Builds the model's entity tree under the component's own entity at creation, and keeps a handle
 * to its root.
 */
#include "engine/render/ModelInstance.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RenderEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace engine {

void ModelInstance::OnCreate() {
    Model* model = model_.Get();
    if (!model) {
        // Without a model, nothing is built and root_ stays empty.
        Log::Warning("ModelInstance on '" + GetEntity().GetName() + "' has no model to show", &GetEntity());
        return;
    }
    root_ = Handle<Entity>(model->Instantiate(GetEntity().GetScene(), &GetEntity()));
}

void ModelInstance::Reflect(TypeBuilder<ModelInstance>& t) {
    t.Field("model", &ModelInstance::model_);
}

} // namespace engine
