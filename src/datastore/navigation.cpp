/*
 * Keeps the process's one Navigation record, which the screens reach through navigation().
 */
#include "navigation.h"

#include "startup.h"

namespace sendera {

namespace {
ProcessState<Navigation> store;
} // namespace

Navigation &navigation() { return store.get(); }

} // namespace sendera
