#pragma once

#include <QObject>

class QQmlObjectListModelBase;

/// Receives the notify signals of a few items of one object list model and hands each on
/// with its item and signal. QObject::sender() searches every connection into its receiver;
/// with one receiver for a whole list, a change of one item in a list of 100,000 searched
/// hundreds of thousands of connections. A relay serves at most CAPACITY items, so the
/// search stays short. Relays are children of their model and live in its thread; the
/// model counts the items each relay serves.
class ItemSignalRelay : public QObject
{
    Q_OBJECT

public:
    static constexpr int CAPACITY = 32;

    explicit ItemSignalRelay(QQmlObjectListModelBase *model);
    ~ItemSignalRelay() override;

public slots:
    void relay();

private:
    friend class QQmlObjectListModelBase;

    QQmlObjectListModelBase *const m_model;
    // The items connected to this relay; the model keeps the count.
    int m_load = 0;
};
