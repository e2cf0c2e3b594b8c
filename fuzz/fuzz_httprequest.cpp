// libFuzzer target: raw request streams through the request parser.
#include <cstdio>
#include <cstdlib>

#include "httpfuzzentries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString failure;
    if (!fuzzHttpRequestParser(data, size, &failure)) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
