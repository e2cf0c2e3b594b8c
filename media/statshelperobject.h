#pragma once

#include <QObject>

/// A plain object the statistics page declares a property of; it carries nothing of its own.
class StatsHelperObject : public QObject
{
    Q_OBJECT

public:
    explicit StatsHelperObject(QObject *parent = nullptr);
    ~StatsHelperObject() override;
};
