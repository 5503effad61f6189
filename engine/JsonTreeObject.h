#pragma once

#include "JsonTreeValue.h"

#include <QLatin1String>

// An object of a JsonTree, looked up as QJsonObject is; an empty object when made of a
// missing value.
class JsonTreeObject
{
public:
    JsonTreeObject() = default;
    JsonTreeObject(const JsonTree *tree, uint32_t index) : tree(tree), index(index) {}

    // The value of the key's last occurrence, as Qt keeps the last of repeated keys.
    JsonTreeValue value(QLatin1String key) const;

private:
    const JsonTree *tree = nullptr;
    uint32_t index = JsonTreeNode::none;
};
