#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

/// Where the main window opens: always fully inside the available area of one screen, with
/// room left for the window manager's frame, so that the title bar and its close button can
/// be reached. Pure rules on logical (scaled) pixels, kept apart from the screens so tests can
/// give any layout.
namespace WindowPlacement {

/// Room kept around the window's client area for the frame that a window manager draws
/// outside it (the title bar above).
QMargins frameAllowance();

/// Client size of a first window on a screen of that available area: four fifths of it.
QSize defaultSize(const QRect &availableArea);

/// The client geometry of the main window. storedSize empty (no stored state): centred on
/// the primary screen with defaultSize. Otherwise the stored geometry on the screen it
/// overlaps most, moved and shrunk until it fits; a stored geometry that overlaps no screen
/// (a monitor that was removed) is centred on the primary screen. availableAreas holds each
/// screen's available geometry, the primary screen first; when it is empty the stored
/// geometry (or the default of an 1280x800 screen) is returned unchanged.
QRect place(const QPoint &storedPos, const QSize &storedSize, const QList<QRect> &availableAreas);

} // namespace WindowPlacement
