#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Entry points shared by the libFuzzer targets and the corpus replay test. Each runs one input
// through the layer in several ways (whole, one byte at a time, split in the middle) and
// returns false, with the reason, when the ways disagree or an invariant breaks.

/// A raw request stream, parsed request after request as a connection does.
bool fuzzHttpRequestParser(const uint8_t *data, size_t size, QString *failure);

/// A multipart/form-data body: the Content-Type value up to the first line feed, then the body.
bool fuzzMultipartFormReader(const uint8_t *data, size_t size, QString *failure);
