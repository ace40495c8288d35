/*
 * Keeps a data set's items in one vector, in the order of adding. Membership is a linear search by
 * handle equality, and AddToSet runs it before appending, which is how duplicates are kept out.
 */
#include "src/shared_state/TypedDataSet.h"

#include "engine/core/DataAsset.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <utility>

template <class TObject> TypedDataSet<TObject>::TypedDataSet(std::string name) : DataSet(std::move(name)) {
    items.reserve(10);
}

template <class TObject> void TypedDataSet<TObject>::Initialize() {
    ClearDataSet();
}

template <class TObject>
typename TypedDataSet<TObject>::Item TypedDataSet<TObject>::GetItem(int index) const {
    if (index < 0 || index >= DataSetLength())
        throw engine::OutOfRangeError("Index " + std::to_string(index) + " is outside data set '" +
                                      GetName() + "', which holds " + std::to_string(items.size()) +
                                      " items.");
    return items[static_cast<std::size_t>(index)];
}

template <class TObject> bool TypedDataSet<TObject>::ExistsFromSet(const Item& item) const {
    return std::find(items.begin(), items.end(), item) != items.end();
}

template <class TObject> bool TypedDataSet<TObject>::AddToSet(const Item& item) {
    if (ExistsFromSet(item))
        return false;
    items.push_back(item);
    return true;
}

template <class TObject> bool TypedDataSet<TObject>::RemoveFromSet(const Item& item) {
    const auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end())
        return false;
    // Later items move down by one: removing A from A, B, C puts B at index 0, so indexes held
    // from before no longer fit.
    items.erase(it);
    return true;
}

template <class TObject> void TypedDataSet<TObject>::ClearDataSet() {
    items.clear();
}

// The index is not range-checked here as it is in GetItem; callers must pass one from 0 to
// DataSetLength() - 1.
template <class TObject> std::string TypedDataSet<TObject>::ItemName(int index) const {
    const TObject* object = items[static_cast<std::size_t>(index)].Get();
    if (!object)
        throw engine::NullReferenceError("Item " + std::to_string(index) + " of data set '" + GetName() +
                                         "' is empty or no longer exists.");
    return object->GetName();
}

// The member definitions are visible only in this source file, so a set of another object type
// needs its own line here to link.
template class TypedDataSet<engine::Entity>;
template class TypedDataSet<engine::DataAsset>;
