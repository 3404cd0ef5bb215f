// libFuzzer target: arbitrary bytes into every reader of the data store,
// from the byte parsers to the files, pictures, texts and settings.

#include "fuzz_entry.h"

// The fuzz folder becomes the current one at the first input only: the
// parent of parallel jobs runs no input and starts its jobs from here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzOneInput(data, size);
    return 0;
}
