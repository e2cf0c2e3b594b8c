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
