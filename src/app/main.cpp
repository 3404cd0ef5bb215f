// Program entry: the data store loads first, before any window exists; then
// the splash, the screens and the event loop.

#include "desktopplatform.h"
#include "programstart.h"
#include "startup.h"

int main()
{
    sendera::useDesktopPlatform();
    sendera::startupLoading();
    return sendera::runProgram();
}
