#include "gradosstate.h"

#include "startup.h"

namespace sendera {

namespace {
ProcessState<DegreesState> store;
} // namespace

DegreesState &degreesState() { return store.get(); }

} // namespace sendera
