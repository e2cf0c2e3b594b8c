#pragma once

#include <QLatin1String>

/// A QLatin1String over a string literal, as a constant expression on every compiler: Qt's
/// constructor from a bare pointer measures the text with strlen, which only some compilers
/// evaluate at compile time. The size comes from the literal's array type (less its NUL).
template<int N>
constexpr QLatin1String mfLatin1Literal(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}
