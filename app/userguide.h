#pragma once

#include <QString>
#include <QUrl>

/// The program's own user guide: HTML pages compiled into the program (":/userguide/"). A
/// browser cannot read the program's resources, so the pages are written into the folder
/// "userguide" of the application's local data folder when one is opened (again whenever the
/// program brings other pages), and the desktop opens them from there as local files.
/// GUI thread only.
class UserGuide
{
public:
    /// The pages: the getting-started page with the contents, the manual and the privacy page.
    static const char *const GETTING_STARTED;
    static const char *const MANUAL;
    static const char *const PRIVACY;

    /// The folder the pages are written into.
    static QString folder();
    /// Writes the pages into folder() where they are missing or differ and returns the local
    /// address of the page (a file name of the guide); an empty address when the pages cannot
    /// be written or the guide has no such page.
    static QUrl pageUrl(const QString &page);
    /// Opens the page in the desktop's browser; false when it could not be written or opened.
    static bool open(const QString &page);
};
