#pragma once

#include "JsonTree.h"

#include <QString>

class JsonTreeArray;
class JsonTreeObject;

// A value of a JsonTree, answering as QJsonValue does; a missing value answers as undefined.
class JsonTreeValue
{
public:
    JsonTreeValue(const JsonTree *tree, uint32_t index) : tree(tree), index(index) {}

    bool isBool() const { return is(JsonTreeNode::Kind::Bool); }
    bool isDouble() const { return is(JsonTreeNode::Kind::Number); }
    bool isString() const { return is(JsonTreeNode::Kind::String); }
    bool isArray() const { return is(JsonTreeNode::Kind::Array); }
    bool isObject() const { return is(JsonTreeNode::Kind::Object); }

    bool toBool() const { return isBool() && tree->node(index).boolean; }
    double toDouble() const { return isDouble() ? tree->node(index).number : 0; }
    // The string, or a null string for any other value.
    QString toString() const;
    // The array or object, or an empty one for any other value.
    JsonTreeArray toArray() const;
    JsonTreeObject toObject() const;

private:
    bool is(JsonTreeNode::Kind kind) const
    {
        return index != JsonTreeNode::none && tree->node(index).kind == kind;
    }

    const JsonTree *tree;
    uint32_t index;
};
