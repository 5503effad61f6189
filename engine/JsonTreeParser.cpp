/*
 * Parses the whole text in one forward pass with a single cursor. It appends a node for each value
 * before parsing that value, so a container's node comes before its children and the root object
 * is node 0. Containers link children by index, because appending can move the vector. Any
 * departure from the strict grammar returns false at once.
 */
#include "JsonTreeParser.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Far beyond any profile; larger texts go to Qt, which also keeps the byte positions in 32 bits.
constexpr qsizetype maxBytes = 16 * 1024 * 1024;
// Qt declines from 1024 levels on; profiles use 6.
constexpr int maxDepth = 64;
// Longer numbers are left to Qt rather than trusting both conversions to round alike.
constexpr std::ptrdiff_t maxNumberLength = 40;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

JsonTreeParser::JsonTreeParser(const QByteArray &bytes, std::vector<JsonTreeNode> &nodes)
    : begin(bytes.constData()), at(begin), end(begin + bytes.size()), nodes(nodes)
{
}

bool JsonTreeParser::parseDocument()
{
    // Checked before anything else, so every byte position fits the 32-bit node fields.
    if (end - begin > maxBytes)
        return false;
    // Qt skips one byte order mark, but only as the very first bytes.
    if (end - at >= 3 && std::memcmp(at, "\xEF\xBB\xBF", 3) == 0)
        at += 3;
    // One node per 16 bytes as a first capacity; the vector still grows past it.
    nodes.reserve(std::size_t(end - begin) / 16 + 1);
    skipSpace();
    // The top level must be an object; its node is added first, so it is index 0, at depth 1.
    if (!atByte('{') || !parseContainer(addNode(), 1, JsonTreeNode::Kind::Object, '}'))
        return false;
    skipSpace();
    // Anything other than whitespace after the object declines the text.
    return at == end;
}

bool JsonTreeParser::parseValue(uint32_t index, int depth)
{
    if (at == end)
        return false;
    // Only the cases that add no nodes use this reference, so the vector cannot move under it; the
    // container cases go through the index.
    JsonTreeNode &node = nodes[index];
    switch (*at) {
    case '{':
        return parseContainer(index, depth + 1, JsonTreeNode::Kind::Object, '}');
    case '[':
        return parseContainer(index, depth + 1, JsonTreeNode::Kind::Array, ']');
    case '"':
        node.kind = JsonTreeNode::Kind::String;
        return parseString(node.textStart, node.textLength, node.escaped);
    case 't':
        node.kind = JsonTreeNode::Kind::Bool;
        node.boolean = true;
        return parseWord("true", 4);
    case 'f':
        node.kind = JsonTreeNode::Kind::Bool;
        return parseWord("false", 5);
    case 'n':
        return parseWord("null", 4);
    // Anything else must be a number; parseNumber declines bytes that cannot start one.
    default:
        node.kind = JsonTreeNode::Kind::Number;
        return parseNumber(node.number);
    }
}

bool JsonTreeParser::parseContainer(uint32_t index, int depth, JsonTreeNode::Kind kind, char close)
{
    // The root counts as 1, so up to 64 nested levels are taken.
    if (depth > maxDepth)
        return false;
    nodes[index].kind = kind;
    // Steps over the opening bracket, which the caller has already seen.
    ++at;
    skipSpace();
    if (atByte(close)) {
        ++at;
        return true;
    }
    const bool keyed = kind == JsonTreeNode::Kind::Object;
    uint32_t previous = JsonTreeNode::none;
    for (;;) {
        const uint32_t child = addNode();
        // Each member's node is added before its key and value are read, so node order follows the
        // text.
        if ((keyed && !parseKey(child)) || !parseValue(child, depth))
            return false;
        // Linked by index, since addNode inside parseValue may have reallocated the vector.
        if (previous == JsonTreeNode::none)
            nodes[index].firstChild = child;
        else
            nodes[previous].next = child;
        previous = child;
        ++nodes[index].childCount;
        skipSpace();
        if (atByte(close)) {
            ++at;
            return true;
        }
        // After a comma the loop requires another member, so a trailing comma, as in [1,],
        // declines.
        if (!atByte(','))
            return false;
        ++at;
        skipSpace();
    }
}

bool JsonTreeParser::parseKey(uint32_t member)
{
    JsonTreeNode &node = nodes[member];
    bool escaped;
    // A key with escapes declines, because lookups compare the key bytes as they stand.
    if (!atByte('"') || !parseString(node.keyStart, node.keyLength, escaped) || escaped)
        return false;
    skipSpace();
    if (!atByte(':'))
        return false;
    ++at;
    skipSpace();
    return true;
}

bool JsonTreeParser::parseString(uint32_t &start, uint32_t &length, bool &escaped)
{
    ++at;
    // start and length name the bytes between the quotes; escapes stay undecoded there.
    start = uint32_t(at - begin);
    escaped = false;
    while (at < end) {
        const unsigned char c = static_cast<unsigned char>(*at);
        if (c == '"') {
            length = uint32_t(at - begin) - start;
            ++at;
            return true;
        }
        if (c == '\\') {
            if (!skipEscape())
                return false;
            escaped = true;
        } else if (c < 0x20) {
            return false;
        } else if (c < 0x80) {
            ++at;
        } else if (!skipUtf8Character()) {
            return false;
        }
    }
    // Reaching the end without a closing quote declines.
    return false;
}

bool JsonTreeParser::skipEscape()
{
    // at points at the backslash, and a backslash in the last byte declines.
    if (end - at < 2)
        return false;
    switch (at[1]) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        at += 2;
        return true;
    case 'u':
        break;
    default:
        return false;
    }
    if (end - at < 6)
        return false;
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int digit = hexValue(at[i]);
        if (digit < 0)
            return false;
        unit = unit * 16 + digit;
    }
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return false;
    at += 6;
    return true;
}

bool JsonTreeParser::skipUtf8Character()
{
    const unsigned char lead = static_cast<unsigned char>(*at);
    int length;
    char32_t code;
    char32_t smallest;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        // Any other lead declines: a continuation byte, or C0, C1 or F5 to FF.
        return false;
    }
    if (end - at < length)
        return false;
    for (int i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(at[i]);
        if ((byte & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (byte & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Overlong forms give a code below the smallest for their length: E0 80 80 gives 0, below
    // 0x800.
    if (code < smallest || code > 0x10FFFF || surrogate || code == 0xFEFF)
        return false;
    at += length;
    return true;
}

bool JsonTreeParser::parseNumber(double &number)
{
    // The grammar is checked by hand first, since from_chars alone accepts forms JSON forbids,
    // such as .5 or inf.
    const char *start = at;
    bool nonZeroDigit = false;
    if (atByte('-'))
        ++at;
    // A leading zero ends the integer part: in 012 the number is 0, and the container then
    // declines at the 1.
    if (atByte('0')) {
        ++at;
    } else {
        if (at == end || !isDigit(*at))
            return false;
        // nonZeroDigit records whether the mantissa has any digit but zero; exponent digits do not
        // count.
        while (at < end && isDigit(*at))
            nonZeroDigit |= *at++ != '0';
    }
    if (atByte('.')) {
        ++at;
        if (at == end || !isDigit(*at))
            return false;
        while (at < end && isDigit(*at))
            nonZeroDigit |= *at++ != '0';
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        if (at < end && (*at == '+' || *at == '-'))
            ++at;
        if (at == end || !isDigit(*at))
            return false;
        while (at < end && isDigit(*at))
            ++at;
    }
    // A number longer than 40 bytes declines even when it is valid.
    if (at - start > maxNumberLength)
        return false;
    const std::from_chars_result result = std::from_chars(start, at, number);
    // Overflow such as 1e400 makes from_chars report out of range, which declines.
    if (result.ec != std::errc() || result.ptr != at)
        return false;
    // 0, -0 and 0e5 read as 0, but a nonzero mantissa that comes out as 0, such as 1e-400,
    // declines.
    if (number == 0) {
        // Qt stores a whole number as an integer, which drops the sign of -0.
        number = 0;
        return !nonZeroDigit;
    }
    // Infinities and subnormals such as 1e-310 decline.
    return std::isnormal(number);
}

bool JsonTreeParser::parseWord(const char *word, int length)
{
    // Matches only the exact word; letters after it are left for the container, which declines
    // them.
    if (end - at < length || std::memcmp(at, word, std::size_t(length)) != 0)
        return false;
    at += length;
    return true;
}

uint32_t JsonTreeParser::addNode()
{
    nodes.emplace_back();
    // Callers keep this index rather than a reference, because references die when the vector
    // grows.
    return uint32_t(nodes.size() - 1);
}

void JsonTreeParser::skipSpace()
{
    while (at < end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
        ++at;
}
