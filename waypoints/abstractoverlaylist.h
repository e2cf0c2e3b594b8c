#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "waypoints/abstractoverlay.h"

/// The list model of overlays; it owns the overlays appended to it without a parent.
class AbstractOverlayList : public QQmlObjectListModel<AbstractOverlay>
{
    Q_OBJECT

public:
    explicit AbstractOverlayList(QObject *parent = nullptr)
        : QQmlObjectListModel<AbstractOverlay>(parent)
    {
    }

    /// The first overlay in list order with that row id (-1: the first one not yet stored);
    /// null when there is none.
    Q_INVOKABLE AbstractOverlay *getOverlayWithId(qlonglong overlayId) const
    {
        for (int i = 0; i < count(); ++i) {
            if (at(i) && at(i)->dbRowId() == overlayId)
                return at(i);
        }
        return nullptr;
    }
};
