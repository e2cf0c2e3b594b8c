#pragma once

#include <QByteArray>

/// The bytes of the small map file the render-theme fuzz entry draws a tile of: a few streets
/// of a town centre with every feature of the map file format (made by the build,
/// make-theme-map.py).
QByteArray themeFuzzMap();
