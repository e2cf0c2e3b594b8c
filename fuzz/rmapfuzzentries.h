#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Entry point shared by the libFuzzer target fuzz_rmapfile and the replay of the RMap test maps
// (tests/fuzz): writes the input to a temporary file and opens it with RMapFile. Returns false,
// with the reason, when a file that opened breaks an invariant the tile drawing relies on.

bool fuzzRMapFileOpen(const uint8_t *data, size_t size, QString *failure);

// Entry point of fuzz_rmaptile and of the replay: opens the input like fuzzRMapFileOpen and
// draws the tiles over the map's centre at zooms from the whole world to beyond the full
// image. Returns false, with the reason, when a tile is not an image of the size asked for or
// more source tiles were read than the file holds.
bool fuzzRMapGetTile(const uint8_t *data, size_t size, QString *failure);
