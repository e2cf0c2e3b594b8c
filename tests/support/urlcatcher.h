#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

/// Takes the http and https URLs that the program hands to QDesktopServices::openUrl while it
/// exists, so tests see them and no browser opens. One at a time.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;

    /// Every URL opened so far, in order.
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);
};
