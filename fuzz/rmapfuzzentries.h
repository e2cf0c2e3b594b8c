#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Entry point shared by the libFuzzer target fuzz_rmapfile and the replay of the RMap test maps
// (tests/fuzz): writes the input to a temporary file and opens it with RMapFile. Returns false,
// with the reason, when a file that opened breaks an invariant the tile drawing relies on.

bool fuzzRMapFileOpen(const uint8_t *data, size_t size, QString *failure);
