#pragma once

#include <QtGlobal>

/// Bit patterns of floating-point numbers, for the equality and hash rules of the values.
class MFNumberUtils
{
public:
    /// The 64 bits of the double, unchanged (NaN payloads are kept).
    static qint64 doubleToBits(double value);
    /// The 32 bits of the float, unchanged.
    static qint32 floatToBits(float value);
};

/// The low 32 bits of the double's bit pattern XOR the high 32 bits.
inline quint32 mfFoldDouble(double value)
{
    const quint64 bits = quint64(MFNumberUtils::doubleToBits(value));
    return quint32(bits ^ (bits >> 32));
}
