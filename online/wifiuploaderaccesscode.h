#pragma once

#include <QByteArray>
#include <QString>

/// The access code of one run of the Wi-Fi uploader: the first path segment of every address it
/// serves. Eight characters of Crockford's base-32 alphabet in lower case (no i, l, o or u), drawn
/// from the system's random source; a typed code is read the same way, whatever its case, with
/// "o" taken for "0" and "i" or "l" for "1".
class WifiUploaderAccessCode
{
public:
    static constexpr int Length = 8;

    /// A fresh code from QRandomGenerator::system().
    static QByteArray generate();
    /// Whether the typed text is the code. Takes the same time for every text of the code's
    /// length, so that the time of an answer tells nothing about how much of a guess was right.
    static bool matches(const QByteArray &code, const QString &typed);
};
