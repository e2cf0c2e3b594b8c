#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include "app/appconstants.h"

/// The process-wide settings object (a QML singleton): one change-notifying
/// property per persistent setting, loaded from the settings store of the
/// application object's organisation and application names.
class GlobalSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString appRootPath READ appRootPath CONSTANT)
    Q_PROPERTY(QString mainDatabasePath READ mainDatabasePath CONSTANT)
    Q_PROPERTY(bool desktopWindowMode READ desktopWindowMode WRITE set_desktopWindowMode NOTIFY desktopWindowModeChanged)
    Q_PROPERTY(AppConstants::GlobalStyle globalStyle READ globalStyle WRITE set_globalStyle NOTIFY globalStyleChanged)
    Q_PROPERTY(bool desktopMainWindowMaximized READ desktopMainWindowMaximized WRITE set_desktopMainWindowMaximized NOTIFY desktopMainWindowMaximizedChanged)
    Q_PROPERTY(QSize desktopMainWindowSize READ desktopMainWindowSize WRITE set_desktopMainWindowSize NOTIFY desktopMainWindowSizeChanged)
    Q_PROPERTY(QPoint desktopMainWindowPos READ desktopMainWindowPos WRITE set_desktopMainWindowPos NOTIFY desktopMainWindowPosChanged)

public:
    ~GlobalSettings() override;

    static GlobalSettings *instance();

    QString appRootPath() const { return m_appRootPath; }
    QString mainDatabasePath() const { return m_mainDatabasePath; }
    bool desktopWindowMode() const { return m_desktopWindowMode; }
    AppConstants::GlobalStyle globalStyle() const { return m_globalStyle; }
    bool desktopMainWindowMaximized() const { return m_desktopMainWindowMaximized; }
    QSize desktopMainWindowSize() const { return m_desktopMainWindowSize; }
    QPoint desktopMainWindowPos() const { return m_desktopMainWindowPos; }

    /// The form in which a path is stored: backslashes become "/" and the data root becomes
    /// "/::REPLACE_ME::", so that stored paths survive a move of the data folder.
    QString toStoredPath(const QString &path) const;
    /// The inverse of toStoredPath: "/::REPLACE_ME::" becomes the current data root.
    QString toAbsolutePath(const QString &path) const;

public slots:
    void set_desktopWindowMode(bool value);
    void set_globalStyle(AppConstants::GlobalStyle value);
    void set_desktopMainWindowMaximized(bool value);
    void set_desktopMainWindowSize(const QSize &value);
    void set_desktopMainWindowPos(const QPoint &value);

    void loadSettings();
    void saveSettings();

signals:
    void desktopWindowModeChanged(bool value);
    void globalStyleChanged(AppConstants::GlobalStyle value);
    void desktopMainWindowMaximizedChanged(bool value);
    void desktopMainWindowSizeChanged(const QSize &value);
    void desktopMainWindowPosChanged(const QPoint &value);

private:
    explicit GlobalSettings(QObject *parent = nullptr);

    QString m_appRootPath;
    QString m_mainDatabasePath;
    bool m_desktopWindowMode = true;
    AppConstants::GlobalStyle m_globalStyle = AppConstants::ST_Dark;
    bool m_desktopMainWindowMaximized = false;
    QSize m_desktopMainWindowSize{-1, -1};
    QPoint m_desktopMainWindowPos{0, 0};

    static QPointer<GlobalSettings> s_instance;
};
