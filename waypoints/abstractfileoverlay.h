#pragma once

#include "waypoints/abstractoverlay.h"

/// An overlay over a file; the file path travels in the stored map as "filename", in the
/// stored path form.
class AbstractFileOverlay : public AbstractOverlay
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename NOTIFY filenameChanged)

public:
    AbstractFileOverlay(OverlayType type, QObject *parent = nullptr);
    ~AbstractFileOverlay() override;

    QString filename() const { return m_filename; }

    void loadFromMap(const QVariantMap &map) override;
    QVariantMap toMap() const override;

public slots:
    bool update_filename(const QString &filename);

signals:
    void filenameChanged(const QString &filename);

private:
    QString m_filename;
};
