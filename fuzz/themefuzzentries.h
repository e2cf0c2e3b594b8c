#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Entry point shared by the libFuzzer target fuzz_rendertheme and the corpus replay test:
// arbitrary bytes read as a render theme.

/// Parses the bytes as a theme whose style menu is answered with the categories of the menu's
/// default layer, then tries every top-level rule, with its sub-rules, on a few fixed points of
/// interest and ways at three zoom levels. False, with the reason, when the theme holds rules
/// nested deeper, or more rules or instructions, than the parser lets in.
bool fuzzRenderTheme(const uint8_t *data, size_t size, QString *failure);
