#pragma once

#include <QMetaEnum>

#include <type_traits>

/// The enumerator of E that a stored or imported number stands for, or fallback (the
/// setting's default) when E has no enumerator of that value. E is a Q_ENUM with a fixed
/// underlying type, so that any number can be held in it without undefined behaviour.
template<typename E>
E enumValue(int value, E fallback)
{
    static_assert(std::is_same<std::underlying_type_t<E>, int>::value, "give the enumeration the type int");
    return QMetaEnum::fromType<E>().valueToKey(value) ? static_cast<E>(value) : fallback;
}
