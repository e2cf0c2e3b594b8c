#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Entry point shared by the libFuzzer target fuzz_mapfile and the corpus replay test: arbitrary
// bytes read as a Mapsforge map file.

/// Writes the bytes to a temporary file, opens it as a map file and reads it tile by tile over
/// the header's area at every zoom level its sub-files serve, with each selector, each read
/// twice. False, with the reason, when a read holds more records than the file has bytes or the
/// second read of a tile differs from the first.
bool fuzzMapFile(const uint8_t *data, size_t size, QString *failure);
