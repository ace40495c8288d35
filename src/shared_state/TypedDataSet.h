#pragma once
// The items of a data set of TObject (engine::Entity or engine::DataAsset), in the order they
// were added, each at most once; compared by identity. The set refers to its items and does not
// own them; an item whose object is gone reads as empty. Not stored with the asset: every run
// starts empty. The members are defined in TypedDataSet.cpp for the two kinds in use.
#include "src/shared_state/DataSet.h"

#include "engine/core/Handle.h"

#include <string>
#include <typeinfo>
#include <vector>

template <class TObject> class TypedDataSet : public DataSet {
public:
    using Item = engine::Handle<TObject>;

    const std::type_info& GetDataType() const override { return typeid(TObject); }
    int DataSetLength() const override { return static_cast<int>(items.size()); }
    virtual void Initialize(); // removes every item, like ClearDataSet

    Item GetItem(int index) const; // 0 is the earliest added; OutOfRangeError outside
    bool ExistsFromSet(const Item& item) const;
    bool AddToSet(const Item& item);      // false, changing nothing, when already there
    bool RemoveFromSet(const Item& item); // false when absent; the rest keep their order
    void ClearDataSet();
    const std::vector<Item>& Items() const { return items; }

protected:
    explicit TypedDataSet(std::string name);
    std::string ItemName(int index) const; // NullReferenceError for an item that is empty or gone

    std::vector<Item> items;
};
