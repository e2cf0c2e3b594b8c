#pragma once

/// Registers the built-in render theme ":/osmarender/osmarender.xml" and its symbols under
/// ":/osmarender/symbols/". The resources live in a static library, so a program that renders
/// with the theme calls this once before it opens the theme; calling it again does nothing.
void initOsmarenderResources();
