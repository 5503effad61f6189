/*
 * Counts and walks the elements of an array node through their next links.
 */
#include "JsonTreeArray.h"

qsizetype JsonTreeArray::size() const
{
    return index == JsonTreeNode::none ? 0 : qsizetype(tree->node(index).childCount);
}

JsonTreeValue JsonTreeArray::at(qsizetype i) const
{
    uint32_t element = tree->node(index).firstChild;
    // Follows i links, so the cost grows with i; i must be below size().
    for (; i > 0; --i)
        element = tree->node(element).next;
    return JsonTreeValue(tree, element);
}
