#pragma once

namespace mokusan {

// Who the program is to QSettings and to the desktop: the organisation whose
// folder holds the settings file (name and domain from the application id) and
// the menu entry the windows belong to. Called once the application object
// exists, by the program and by the tests that make their own, before any
// setting is read. Settings an earlier version left under Qt's "Unknown
// Organization" folder are copied over when there are none yet.
void SetApplicationIdentity();

} // namespace mokusan
