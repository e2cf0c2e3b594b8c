#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Entry point shared by the libFuzzer target fuzz_oruxmaps and the replay of the Oruxmaps test
// calibration files (tests/fuzz): writes the input as the calibration file of a map folder whose
// database holds chunks at levels 12 and 14, and opens it with OruxmapsSqliteFile. Returns
// false, with the reason, when the parser and the reader disagree, an opened map breaks an
// invariant the tile drawing relies on (every layer has a projection, a drawable layer has
// positive sizes and a projected box with an area, the counts stay under their ceilings), or a
// layer's PROJ definition carries a parameter the reader does not write itself.
bool fuzzOruxmapsOpen(const uint8_t *data, size_t size, QString *failure);

// The same map folder drawn: an opened map gives tiles of the requested size at zooms from 0 to
// 22 around the first layer, with at most one query and 100 chunks a tile.
bool fuzzOruxmapsGetTile(const uint8_t *data, size_t size, QString *failure);
