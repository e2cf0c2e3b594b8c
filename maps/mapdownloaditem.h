#pragma once

#include <QObject>
#include <QString>

#include "ui/keyvalueitem.h"

/// One entry of the map download catalogue: a map file on a download server. The label is
/// the display name made from the file name; the value is always an empty string. The
/// user interface only reads the entry. GUI thread only.
class MapDownloadItem : public KeyValueItem
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(qlonglong fileSize READ fileSize NOTIFY fileSizeChanged)
    Q_PROPERTY(QString region READ region NOTIFY regionChanged)

public:
    explicit MapDownloadItem(const QString &label, QObject *parent = nullptr);
    ~MapDownloadItem() override;

    /// The full address of the map file.
    QString url() const { return m_url; }
    /// The size in bytes as the catalogue states it.
    qlonglong fileSize() const { return m_fileSize; }
    /// The catalogue's folder of the file, shown as the region.
    QString region() const { return m_region; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true; an
    /// equal value changes nothing and returns false.
    bool update_url(const QString &url);
    bool update_fileSize(qlonglong fileSize);
    bool update_region(const QString &region);

signals:
    void urlChanged(QString url);
    void fileSizeChanged(qlonglong fileSize);
    void regionChanged(QString region);

private:
    QString m_url;
    qlonglong m_fileSize = 0;
    QString m_region;
};
