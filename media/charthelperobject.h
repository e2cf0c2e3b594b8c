#pragma once

#include <QObject>

/// An object a chart page can be handed with its track: the page emits finished() on it when
/// it closes, so that whoever asked for the chart hears of it.
class ChartHelperObject : public QObject
{
    Q_OBJECT

public:
    explicit ChartHelperObject(QObject *parent = nullptr);
    ~ChartHelperObject() override;

signals:
    void finished();
};
