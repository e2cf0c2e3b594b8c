#pragma once

#include <QString>
#include <QUrl>

/// Opens web addresses that come from stored or outside data (a waypoint's link, an overlay
/// point's website) in the user's browser. Such a text may name any scheme, and handing a
/// "file:", "smb:" or custom-scheme address to the desktop makes it run or open whatever that
/// names; so only web addresses are opened: a text with "://" must be a valid http or https
/// address (scheme in any case) with a host, and a text without it is read as "http://" plus
/// the text and must then be a valid address with a host. Everything else is refused with a
/// warning naming the scheme. GUI thread only.
class WebAddress
{
public:
    /// The address that openWebAddress would open for text, or an empty QUrl when it refuses.
    static QUrl webUrl(const QString &text);
    /// Hands webUrl(text) to the desktop's default handler; false when the address is refused
    /// or the desktop cannot open it.
    static bool openWebAddress(const QString &text);
};
