#pragma once

#include <QObject>
#include <QVariantList>
#include <QVector>

#include "elevation/reliefcolorentry.h"

/// One relief colour scheme: its colour stops in order (expected in ascending position). The
/// map settings form keeps the stops of a relief map in one of these; `entries` gives QML the
/// stops (ReliefColorEntry values) so that a view can draw the scheme as a gradient.
/// GUI-thread object, except in the relief tile provider, which builds scheme lists on its
/// own thread and only reads them there.
class ReliefObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList entries READ entryList NOTIFY entriesChanged)

public:
    explicit ReliefObject(QObject *parent = nullptr, const QVector<ReliefColorEntry> &entries = {});
    ~ReliefObject() override;

    /// The stops, in order.
    QVector<ReliefColorEntry> entries() const { return m_entries; }
    /// The stops as a list of ReliefColorEntry variants, for QML.
    QVariantList entryList() const;

    /// Replaces the stops; emits entriesChanged when they differ.
    void setEntries(const QVector<ReliefColorEntry> &entries);
    /// Adds one stop at the end and emits entriesChanged.
    void appendEntry(const ReliefColorEntry &entry);

signals:
    void entriesChanged();

private:
    QVector<ReliefColorEntry> m_entries;
};
