#pragma once

#include <cstdint>

// One value of a parsed JSON text. The values of an object or array are linked in text order
// through `next`; keys and strings stay in the text and are named by their byte positions.
struct JsonTreeNode
{
    enum class Kind : uint8_t
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object
    };
    static constexpr uint32_t none = UINT32_MAX;

    Kind kind = Kind::Null;
    bool boolean = false;
    // A string holding escapes is decoded when read; one without is taken as it stands.
    bool escaped = false;
    // A member's key, never holding escapes.
    uint32_t keyStart = 0;
    uint32_t keyLength = 0;
    // A string's bytes between its quotes.
    uint32_t textStart = 0;
    uint32_t textLength = 0;
    uint32_t firstChild = none;
    uint32_t childCount = 0;
    uint32_t next = none;
    double number = 0;
};
