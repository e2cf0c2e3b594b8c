#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include "elevation/reliefcolorentry.h"
#include "elevation/reliefobject.h"
#include "models/qqmlobjectlistmodel.h"

/// The relief colour schemes the user can choose from, built at construction: first the
/// built-in default (blue at 0, green at 0.5, red at 1), then one scheme per file of the
/// resource folder ":/data/relief/" in file-name order. A scheme file holds one stop a line,
/// "percent;red;green;blue;alpha" (percent 0..100, channels 0..255); blank lines and lines
/// starting with "#" are skipped, and so are malformed lines, with a warning.
///
/// The schemes are children of the list and die with it. A list belongs to the thread that
/// builds it (the relief tile provider builds one on its own thread for the default stops).
class ReliefObjectList : public QQmlObjectListModel<ReliefObject>
{
    Q_OBJECT

public:
    explicit ReliefObjectList(QObject *parent = nullptr);
    ~ReliefObjectList() override;

    /// The stops of the built-in default scheme, the first of every list.
    static QVector<ReliefColorEntry> defaultEntries();

    /// The stops of one scheme file's text; `source` names it in warnings. A file is read up
    /// to 64 KiB and 256 stops.
    static QVector<ReliefColorEntry> parseScheme(const QByteArray &text, const QString &source);
};
