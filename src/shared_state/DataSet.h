#pragma once
// Data sets: data assets holding a run-time collection of objects of one type, without
// duplicates, so that components that never refer to each other can gather objects into one
// named set and others can read it. DataSet is the part that works without knowing the type;
// TypedDataSet holds the items; EntityDataSet and AssetDataSet are the two kinds.
#include "engine/core/DataAsset.h"

#include <string>
#include <typeinfo>
#include <vector>

class DataSet : public engine::DataAsset {
public:
    virtual const std::type_info& GetDataType() const = 0;           // the element type
    virtual int DataSetLength() const = 0;                           // the number of items
    virtual std::vector<std::string> GetDataSetItemName() const = 0; // the items' names, in set order

protected:
    explicit DataSet(std::string name) : DataAsset(std::move(name)) {}
};
