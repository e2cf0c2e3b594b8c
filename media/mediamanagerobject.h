#pragma once

#include <QObject>
#include <QString>

/// The request object of the media dialog. A requester (the waypoint editor) creates it with
/// itself as parent, sets `selectedMediaFile`, connects finished() and emits
/// showMediaManager with it and the media list to show. The dialog writes the user's choice
/// into `selectedMediaFile` (empty: no selection) and emits finished(); the requester then
/// reads it and releases the object with deleteLater. GUI thread only.
class MediaManagerObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QString selectedMediaFile READ selectedMediaFile WRITE set_selectedMediaFile NOTIFY selectedMediaFileChanged)
    Q_PROPERTY(bool autoModifySourceList READ autoModifySourceList NOTIFY autoModifySourceListChanged)

public:
    explicit MediaManagerObject(QObject *parent = nullptr);
    ~MediaManagerObject() override;

    QString selectedMediaFile() const { return m_selectedMediaFile; }
    /// Whether the dialog's manager itself changes the list it shows; true by default.
    bool autoModifySourceList() const { return m_autoModifySourceList; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool set_selectedMediaFile(const QString &selectedMediaFile);
    bool update_autoModifySourceList(bool autoModifySourceList);

signals:
    void selectedMediaFileChanged(QString selectedMediaFile);
    void autoModifySourceListChanged(bool autoModifySourceList);
    void finished();

private:
    QString m_selectedMediaFile;
    bool m_autoModifySourceList = true;
};
