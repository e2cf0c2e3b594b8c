#pragma once

#include "waypoints/abstractoverlay.h"

/// The base of the overlays over a file: adds the file's absolute path, which travels in the
/// stored map as "filename" in the stored path form (the data root replaced), so a file
/// inside the data folder is found again after the folder has moved. Kinds implement the
/// item operations.
class AbstractFileOverlay : public AbstractOverlay
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename NOTIFY filenameChanged)

public:
    AbstractFileOverlay(OverlayType type, QObject *parent = nullptr);
    ~AbstractFileOverlay() override;

    QString filename() const { return m_filename; }

public slots:
    bool update_filename(const QString &filename);

    /// The base's keys, then "filename" restored to an absolute path.
    void loadFromMap(const QVariantMap &map) override;
    /// The base's map plus "filename" in the stored path form.
    QVariantMap toMap() const override;

signals:
    void filenameChanged(const QString &filename);

private:
    QString m_filename;
};
