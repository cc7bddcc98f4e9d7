#pragma once

#include "figure.h"

#include <QLoggingCategory>

#include <exception>
#include <string_view>

Q_DECLARE_LOGGING_CATEGORY(figureLog)

// Draws one of a job's figures into `target` (a picture area or a canvas) from
// code that runs on signals and timers: a fault in the figure code draws the
// neutral figure (nothing, if that fails too) and is told on the log, never
// left to the event loop or to a drawing of other numbers. `draw(neutral)`
// makes the figure.
template <typename Target, typename Draw>
void DrawOrWarn(Target* target, std::string_view job, const char* which, Draw draw)
{
    const auto warn = [&](const char* what) {
        qCWarning(figureLog, "%s picture of %.*s not drawn: %s", which, int(job.size()), job.data(), what);
    };
    try {
        target->setFigure(draw(false));
        return;
    } catch (const std::exception& e) {
        warn(e.what());
    } catch (...) {
        warn("unknown exception");
    }
    try {
        target->setFigure(draw(true));
    } catch (...) {
        target->setFigure(mokusan::Figure{});
    }
}
