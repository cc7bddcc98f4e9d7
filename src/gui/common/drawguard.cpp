/*
 * Defines the log category that DrawOrWarn's warnings go to.
 */
#include "drawguard.h"

Q_LOGGING_CATEGORY(figureLog, "mokusan.figures")
