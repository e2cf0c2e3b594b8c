#pragma once

/// The kind codes of the rule matchers. Every matcher constructor sets its code, and the rule
/// optimiser tells matchers apart by it. ATTRIBUTE, ELEMENT and CLOSED are the codes the three
/// interfaces start with; no finished matcher keeps them.
namespace MFMatcherKind {

constexpr int ATTRIBUTE = 0;
constexpr int ANY = 1;
constexpr int KEY = 2;
constexpr int VALUE = 3;
constexpr int NEGATIVE = 4;
constexpr int LINEAR_WAY = 5;
constexpr int ELEMENT_WAY = 6;
constexpr int ELEMENT_NODE = 7;
constexpr int CLOSED_WAY = 8;
constexpr int ELEMENT = 9;
constexpr int CLOSED = 10;
/// The matcher of a rule whose "e" is missing, or whose "e" or "closed" is no known word.
constexpr int NONE = 11;

} // namespace MFMatcherKind
