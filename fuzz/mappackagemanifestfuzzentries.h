#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Entry point shared by the fuzz target fuzz_mappackagemanifest and the corpus replay test:
// arbitrary bytes read as the manifest of a map package.

/// Reads the bytes as a manifest three times, twice with one language and once with another.
/// False, with the reason, when the two reads with one language differ, the entries (all but
/// the texts) differ between the languages, a refused manifest is not empty, or a read one holds
/// more entries than the reader lets in, a file name that would reach outside the package's
/// folder, a map position off the globe or outside the zoom levels, a layer outside the three,
/// or a multi map without its unique id or after a single map.
bool fuzzMapPackageManifest(const uint8_t *data, size_t size, QString *failure);
