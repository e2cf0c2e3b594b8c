#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Entry point shared by the libFuzzer target fuzz_rendertheme and the corpus replay test:
// arbitrary bytes read as a render theme.

/// The most bytes of an input the entry point reads as a theme; the rest is left out.
constexpr size_t MAX_THEME_BYTES = 64 * 1024;

/// Parses the bytes (at most MAX_THEME_BYTES) as a theme whose style menu is answered with the
/// categories of the menu's default layer and whose folder holds two images, "symbol.svg" and
/// a 4 x 4 "symbol.png"; tries every top-level rule, with its sub-rules, on a few fixed points
/// of interest and ways at three zoom levels; then draws a tile of a small built-in map with
/// the theme (its streets, points of interest, river, buildings and lake at zoom level 16),
/// labels included. False, with the reason, when the theme holds rules nested deeper, or more
/// rules or instructions, than the parser lets in, or the tile drawn is not an image of the
/// tile's size.
bool fuzzRenderTheme(const uint8_t *data, size_t size, QString *failure);
