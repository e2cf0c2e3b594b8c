#pragma once

#include <QString>
#include <QUrl>

/// Opens web addresses that come from stored or outside data (a waypoint's link, an overlay
/// point's website) in the user's browser. Such a text may name any scheme, and handing a
/// "file:", "smb:" or custom-scheme address to the desktop makes it run or open whatever that
/// names; so only web addresses are opened: a text with "://" must be a valid http or https
/// address (scheme in any case) with a host, and a text without it is read as "http://" plus
/// the text and must then be a valid address with a host. Everything else is refused with a
/// warning naming the scheme.
///
/// Telephone numbers and e-mail addresses from such data become "tel:" and "mailto:"
/// addresses whose whole text is the value, percent-encoded: a value cannot add a query, a
/// fragment or parameters ("?", "&", "#" and blanks are encoded). Digits, letters and
/// "+", "-", ".", "(", ")" of a number and the "@" of an address stay as they are, so a number
/// without blanks reaches the handler as stored. GUI thread only.
class WebAddress
{
public:
    /// The address that openWebAddress would open for text, or an empty QUrl when it refuses.
    static QUrl webUrl(const QString &text);
    /// Hands webUrl(text) to the desktop's default handler; false when the address is refused
    /// or the desktop cannot open it.
    static bool openWebAddress(const QString &text);

    /// "tel:" followed by the encoded number.
    static QUrl phoneUrl(const QString &number);
    /// "mailto:" followed by the encoded address.
    static QUrl mailUrl(const QString &address);
    /// Hands phoneUrl(number) to the desktop's handler of telephone numbers.
    static bool openPhoneNumber(const QString &number);
    /// Hands mailUrl(address) to the desktop's e-mail program.
    static bool openMailAddress(const QString &address);
};
