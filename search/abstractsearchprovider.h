#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class DataDownloader;
class ProgressObject;

/// The base of every search service: the text search for places (online or inside an
/// overlay), the online route search and reverse geocoding. A manager holds its providers in
/// an AbstractSearchProviderList, QML shows them by name and asks them for their options.
///
/// Providers show nothing themselves: they emit dialog requests, which their manager forwards
/// under the same names. The search progress dialog is one ProgressObject at a time, a child
/// of the provider, open from showProgress() to hideProgress(). Nothing listens to the dialog's
/// cancel request: a running search goes on to its end. GUI thread only.
class AbstractSearchProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)

public:
    AbstractSearchProvider(bool isOnline, QObject *parent = nullptr);
    ~AbstractSearchProvider() override;

    QString name() const { return m_name; }
    bool isOnline() const { return m_isOnline; }

    /// Whether showOptions() has anything to show.
    Q_INVOKABLE virtual bool hasOptions() = 0;
    /// Asks the user interface to show the provider's options.
    Q_INVOKABLE virtual void showOptions() = 0;
    /// The identifier under which a manager remembers the provider used last and finds it again.
    Q_INVOKABLE virtual qlonglong getProviderId() = 0;

    /// The User-Agent text of an online provider whose options hold none: the program's name
    /// and version, "Vordanthis/2.3.7".
    static QString defaultUserAgent();

    /// The key of the User-Agent text in an online provider's options map.
    static const QString USER_AGENT_KEY;

public slots:
    bool update_name(const QString &name);
    bool update_isOnline(bool isOnline);

signals:
    void nameChanged(QString name);
    void isOnlineChanged(bool isOnline);
    void showMessageDialog(QString title, QString message);
    void showProgressDialog(ProgressObject *info);

protected:
    /// Shows the search progress dialog ("Search", "Searching...") unless one is shown already,
    /// in which case the shown one keeps its state.
    void showProgress(bool cancelable);
    /// Ends the progress dialog, if one is shown.
    void hideProgress();

    /// The HTTP transfer object of an online provider, a child of the provider: its error
    /// message is the translator's download error, its message and progress dialog requests
    /// reach the provider's signals, and every failed or cancelled transfer ends the progress
    /// dialog. The caller connects downloadFinished to its reply handler.
    DataDownloader *createDownloader();

    QPointer<ProgressObject> m_progress;

private:
    QString m_name;
    bool m_isOnline;
};
