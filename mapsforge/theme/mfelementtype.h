#pragma once

/// The kind of map element a rule applies to; themes write "any", "node" and "way" in the
/// attribute "e". Points of interest are tested as NODE, ways as WAY. A word outside the
/// list is read as the code 3, which is none of the three.
enum class MFElementType : int {
    ANY = 0,
    NODE = 1,
    WAY = 2
};
