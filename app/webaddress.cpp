#include "app/webaddress.h"

#include <QDesktopServices>

#include "app/applogging.h"

QUrl WebAddress::webUrl(const QString &text)
{
    const bool hasScheme = text.contains(QLatin1String("://"));
    const QUrl url =
        hasScheme ? QUrl(text, QUrl::StrictMode) : QUrl(QStringLiteral("http://%1").arg(text), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        qCWarning(lcApp).noquote().nospace()
            << "web address not opened: scheme \"" << url.scheme() << "\" is not a web address with a host";
        return QUrl();
    }
    return url;
}

bool WebAddress::openWebAddress(const QString &text)
{
    const QUrl url = webUrl(text);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}

namespace {

// The scheme, then the value with everything encoded but the unreserved characters and keep.
QUrl encodedAddress(const char *scheme, const QString &value, const QByteArray &keep)
{
    return QUrl::fromEncoded(QByteArray(scheme) + QUrl::toPercentEncoding(value, keep), QUrl::StrictMode);
}

} // namespace

QUrl WebAddress::phoneUrl(const QString &number)
{
    return encodedAddress("tel:", number, QByteArrayLiteral("+()"));
}

QUrl WebAddress::mailUrl(const QString &address)
{
    return encodedAddress("mailto:", address, QByteArrayLiteral("@"));
}

bool WebAddress::openPhoneNumber(const QString &number)
{
    return QDesktopServices::openUrl(phoneUrl(number));
}

bool WebAddress::openMailAddress(const QString &address)
{
    return QDesktopServices::openUrl(mailUrl(address));
}
