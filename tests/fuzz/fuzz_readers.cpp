// libFuzzer target: arbitrary bytes into every reader of the data store,
// from the byte parsers to the files, pictures, texts and settings.

#include "fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzOneInput(data, size);
    return 0;
}
