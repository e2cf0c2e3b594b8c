#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

/// Takes the URLs of the given schemes (http and https unless told otherwise) that the program
/// hands to QDesktopServices::openUrl while it exists, so tests see them and nothing opens.
/// One at a time.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    explicit UrlCatcher(const QStringList &schemes = {QStringLiteral("http"), QStringLiteral("https")});
    ~UrlCatcher() override;

    /// Every URL opened so far, in order.
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);

private:
    const QStringList m_schemes;
};
