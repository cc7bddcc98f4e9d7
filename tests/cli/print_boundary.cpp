// Compiled with the template module's include folders only: the pages are
// reachable, the window's headers must not be. The test passes when the
// compiler stops at main.h because it cannot find it.
#include "templatepages.h"

#include "main.h"
