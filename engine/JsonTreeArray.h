#pragma once

#include "JsonTreeValue.h"

// An array of a JsonTree, indexed as QJsonArray is; an empty array when made of a missing
// value.
class JsonTreeArray
{
public:
    JsonTreeArray() = default;
    JsonTreeArray(const JsonTree *tree, uint32_t index) : tree(tree), index(index) {}

    qsizetype size() const;
    // Element i of 0 .. size() - 1.
    JsonTreeValue at(qsizetype i) const;

private:
    const JsonTree *tree = nullptr;
    uint32_t index = JsonTreeNode::none;
};
