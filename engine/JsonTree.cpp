/*
 * Parses into the node list and hands out the root object, which is node 0 after a parse.
 */
#include "JsonTree.h"

#include "JsonTreeObject.h"
#include "JsonTreeParser.h"

bool JsonTree::parse(const QByteArray &text)
{
    // The tree keeps the text, since nodes refer to it only by byte positions.
    bytes = text;
    nodes.clear();
    return JsonTreeParser(bytes, nodes).parseDocument();
}

JsonTreeObject JsonTree::root() const
{
    return JsonTreeObject(this, nodes.empty() ? JsonTreeNode::none : 0);
}
