#include "settings/globalsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
const char *const KEY_DESKTOP_WINDOW_MODE = "desktopWindowMode";
const char *const KEY_GLOBAL_STYLE = "globalStyle";
const char *const KEY_WINDOW_MAXIMIZED = "desktop%1WindowMaximized";
const char *const KEY_WINDOW_SIZE = "desktop%1WindowSize";
const char *const KEY_WINDOW_POS = "desktop%1WindowPos";
const char *const MAIN_WINDOW = "Main";
const char *const REPLACE_MARKER = "/::REPLACE_ME::";
} // namespace

QPointer<GlobalSettings> GlobalSettings::s_instance;

GlobalSettings::GlobalSettings(QObject *parent) : QObject(parent)
{
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    const QString documentsPath = documents.isEmpty() ? QDir::homePath() : documents.first();
    m_appRootPath = QString(documentsPath + QDir::separator() + QCoreApplication::applicationName())
                        .replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_mainDatabasePath = m_appRootPath;
    QDir().mkpath(m_appRootPath);
    loadSettings();
}

GlobalSettings::~GlobalSettings() = default;

GlobalSettings *GlobalSettings::instance()
{
    if (s_instance.isNull())
        s_instance = new GlobalSettings();
    return s_instance.data();
}

QString GlobalSettings::toStoredPath(const QString &path) const
{
    QString stored = path;
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!m_appRootPath.isEmpty())
        stored.replace(m_appRootPath, QLatin1String(REPLACE_MARKER));
    return stored;
}

QString GlobalSettings::toAbsolutePath(const QString &path) const
{
    QString absolute = path;
    absolute.replace(QLatin1Char('\\'), QLatin1Char('/'));
    absolute.replace(QLatin1String(REPLACE_MARKER), m_appRootPath);
    return absolute;
}

void GlobalSettings::loadSettings()
{
    QSettings store;
    set_desktopWindowMode(store.value(KEY_DESKTOP_WINDOW_MODE, true).toBool());
    set_globalStyle(static_cast<AppConstants::GlobalStyle>(
        store.value(KEY_GLOBAL_STYLE, int(AppConstants::ST_Dark)).toInt()));
    set_desktopMainWindowMaximized(
        store.value(QString(KEY_WINDOW_MAXIMIZED).arg(MAIN_WINDOW), false).toBool());
    set_desktopMainWindowSize(store.value(QString(KEY_WINDOW_SIZE).arg(MAIN_WINDOW), QSize(0, 0)).toSize());
    set_desktopMainWindowPos(store.value(QString(KEY_WINDOW_POS).arg(MAIN_WINDOW), QPoint(-1, -1)).toPoint());
}

void GlobalSettings::saveSettings()
{
    QSettings store;
    store.setValue(KEY_DESKTOP_WINDOW_MODE, m_desktopWindowMode);
    store.setValue(KEY_GLOBAL_STYLE, int(m_globalStyle));
    store.setValue(QString(KEY_WINDOW_MAXIMIZED).arg(MAIN_WINDOW), m_desktopMainWindowMaximized);
    store.setValue(QString(KEY_WINDOW_SIZE).arg(MAIN_WINDOW), m_desktopMainWindowSize);
    store.setValue(QString(KEY_WINDOW_POS).arg(MAIN_WINDOW), m_desktopMainWindowPos);
    store.sync();
}

void GlobalSettings::set_desktopWindowMode(bool value)
{
    if (m_desktopWindowMode == value)
        return;
    m_desktopWindowMode = value;
    emit desktopWindowModeChanged(value);
}

void GlobalSettings::set_globalStyle(AppConstants::GlobalStyle value)
{
    if (m_globalStyle == value)
        return;
    m_globalStyle = value;
    emit globalStyleChanged(value);
}

void GlobalSettings::set_desktopMainWindowMaximized(bool value)
{
    if (m_desktopMainWindowMaximized == value)
        return;
    m_desktopMainWindowMaximized = value;
    emit desktopMainWindowMaximizedChanged(value);
}

void GlobalSettings::set_desktopMainWindowSize(const QSize &value)
{
    if (m_desktopMainWindowSize == value)
        return;
    m_desktopMainWindowSize = value;
    emit desktopMainWindowSizeChanged(value);
}

void GlobalSettings::set_desktopMainWindowPos(const QPoint &value)
{
    if (m_desktopMainWindowPos == value)
        return;
    m_desktopMainWindowPos = value;
    emit desktopMainWindowPosChanged(value);
}
