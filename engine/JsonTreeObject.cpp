/*
 * Looks up a key by scanning an object's members in text order and comparing the raw key bytes.
 */
#include "JsonTreeObject.h"

#include <cstring>

JsonTreeValue JsonTreeObject::value(QLatin1String key) const
{
    uint32_t found = JsonTreeNode::none;
    // A missing object answers every key with a missing value.
    if (index == JsonTreeNode::none)
        return JsonTreeValue(tree, found);
    const std::size_t length = std::size_t(key.size());
    // The scan runs to the end instead of stopping at a match: in {"a":1,"a":2} key a gives 2.
    for (uint32_t member = tree->node(index).firstChild; member != JsonTreeNode::none;
         member = tree->node(member).next) {
        const JsonTreeNode &node = tree->node(member);
        if (node.keyLength == length &&
            std::memcmp(tree->text() + node.keyStart, key.data(), length) == 0)
            found = member;
    }
    return JsonTreeValue(tree, found);
}
