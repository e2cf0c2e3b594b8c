// The fuzz target around one entry point of httpfuzzentries.h, mapfilefuzzentries.h,
// rmapfuzzentries.h, oruxmapsfuzzentries.h, themefuzzentries.h or
// mappackagemanifestfuzzentries.h, chosen at build time by
// VORDANTHIS_FUZZ_ENTRY (fuzz_httprequest: raw request streams through the request parser;
// fuzz_multipartform: a Content-Type line and a body through the multipart reader; fuzz_mapfile:
// arbitrary bytes as a Mapsforge map file; fuzz_rmapfile: RMap files through the RMap reader;
// fuzz_rmaptile: RMap files through the reader's tile drawing; fuzz_oruxmaps: Oruxmaps
// calibration files through the parser and the reader's open(); fuzz_oruxmapstile: the same
// through the tile drawing; fuzz_rendertheme: arbitrary bytes as a render theme;
// fuzz_mappackagemanifest: arbitrary bytes as the manifest of a map package). libFuzzer
// calls it with clang, fuzzreplaymain.cpp with another compiler.
#include <cstdio>
#include <cstdlib>

#include "httpfuzzentries.h"
#include "mapfilefuzzentries.h"
#include "mappackagemanifestfuzzentries.h"
#include "oruxmapsfuzzentries.h"
#include "rmapfuzzentries.h"
#include "themefuzzentries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString failure;
    if (!VORDANTHIS_FUZZ_ENTRY(data, size, &failure)) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
