#pragma once

#include "waypoints/abstractoverlay.h"

/// The overlay whose items are the bookmarks kept in the overlay waypoint table.
class BookmarkOverlay : public AbstractOverlay
{
    Q_OBJECT

public:
    explicit BookmarkOverlay(QObject *parent = nullptr) : AbstractOverlay(ET_Bookmark, parent) {}
};
