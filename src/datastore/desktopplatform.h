#pragma once
// The desktop side of the platform layer (src/datastore/platform.h): Qt's
// message boxes, print and file dialogs and the system's browser and viewer.

namespace sendera {

// Makes the desktop platform the default one; the program calls it first
// thing, before the data store loads and may report a missing file.
void useDesktopPlatform();

// Makes sure a GUI application object exists, so that a message box can be
// shown while the data store loads, before the program creates its windows.
void ensureGuiApplication();

} // namespace sendera
