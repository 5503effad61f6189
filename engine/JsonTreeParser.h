#pragma once

#include "JsonTreeNode.h"

#include <QByteArray>
#include <vector>

// A strict JSON parser for the texts Qt's parser reads in a well-defined way: it declines
// (returns false) wherever Qt is lenient, rejects, or changes what it reads, so a text it takes
// gives exactly the values Qt would give. Declined are: anything outside strict JSON (Qt takes
// ".5" and "\x"), control bytes in strings (Qt ends a string at a NUL), invalid UTF-8, the byte
// order mark inside strings (Qt drops it at a string's start), escaped surrogates (Qt keeps lone
// halves), escapes in keys (keys are compared as they stand), numbers that overflow, underflow,
// are subnormal or very long, deep nesting and very large texts.
class JsonTreeParser
{
public:
    JsonTreeParser(const QByteArray &bytes, std::vector<JsonTreeNode> &nodes);

    // Fills the nodes, the top-level object first.
    bool parseDocument();

private:
    bool parseValue(uint32_t index, int depth);
    // An object or array and its values, linked in text order.
    bool parseContainer(uint32_t index, int depth, JsonTreeNode::Kind kind, char close);
    // A member's key and the colon after it.
    bool parseKey(uint32_t member);
    bool parseString(uint32_t &start, uint32_t &length, bool &escaped);
    bool skipEscape();
    bool skipUtf8Character();
    bool parseNumber(double &number);
    bool parseWord(const char *word, int length);
    uint32_t addNode();
    void skipSpace();
    bool atByte(char byte) const { return at < end && *at == byte; }

    const char *begin;
    const char *at;
    const char *end;
    std::vector<JsonTreeNode> &nodes;
};
