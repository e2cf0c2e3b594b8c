#pragma once

#include <QObject>

/// One result of a reverse geocoding look-up: the item class of ReverseGeoCodeResultList,
/// which QML knows by type. It carries nothing yet, as no look-up fills one.
class ReverseGeoCodeResult : public QObject
{
    Q_OBJECT

public:
    explicit ReverseGeoCodeResult(QObject *parent = nullptr);
    ~ReverseGeoCodeResult() override;
};
