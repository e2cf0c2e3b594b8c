#pragma once

#include <QFile>
#include <QUrl>

#include "app/userguide.h"

// Whether url is the page of the program's user guide, opened as a local file in the guide's
// folder that holds what the program brings. Header-only, for tests that link the application
// manager; the guide's resource is registered once a page has been asked for.
inline bool isUserGuidePage(const QUrl &url, const char *page)
{
    if (!url.isLocalFile() || url.toLocalFile() != UserGuide::folder() + QLatin1Char('/') + QLatin1String(page))
        return false;
    QFile local(url.toLocalFile());
    QFile bundled(QStringLiteral(":/userguide/") + QLatin1String(page));
    return local.open(QIODevice::ReadOnly) && bundled.open(QIODevice::ReadOnly) && local.size() > 0
           && local.readAll() == bundled.readAll();
}
