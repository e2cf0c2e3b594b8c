// libFuzzer target: multipart bodies (Content-Type line, then the body) through the reader.
#include <cstdio>
#include <cstdlib>

#include "httpfuzzentries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString failure;
    if (!fuzzMultipartFormReader(data, size, &failure)) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
