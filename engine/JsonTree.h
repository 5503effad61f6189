#pragma once

#include "JsonTreeNode.h"

#include <QByteArray>
#include <vector>

class JsonTreeObject;

// A JSON object text parsed into a flat list of values, for reading a profile without Qt's
// JSON document. It takes only texts whose values it gives exactly as Qt's parser does (see
// JsonTreeParser); the caller hands any other text to Qt.
class JsonTree
{
public:
    // False when the bytes are not a JSON object of the form this tree takes.
    bool parse(const QByteArray &bytes);

    JsonTreeObject root() const;
    const JsonTreeNode &node(uint32_t index) const { return nodes[index]; }
    const char *text() const { return bytes.constData(); }

private:
    QByteArray bytes;
    std::vector<JsonTreeNode> nodes;
};
