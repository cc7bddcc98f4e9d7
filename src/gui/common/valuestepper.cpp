/*
 * Turns arrow keys and wheel movement on a line edit into changes of the number written in it. The
 * event filter works out a signed count of steps, step() has stepped() compute the new text from
 * the current one, and the result goes back into the edit as an insertion. The static functions do
 * the arithmetic on text alone and touch no widget.
 */
#include "valuestepper.h"

#include "errors.h"
#include "numtext.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Decimals written after the separator in a number's text.
int DecimalsIn(const QString& text, char16_t separator)
{
    const qsizetype at = text.indexOf(QChar(separator));
    if (at < 0)
        return 0;
    int count = 0;
    for (qsizetype i = at + 1; i < text.size() && text[i].isDigit(); ++i)
        ++count;
    return count;
}

// Tries growing powers of ten until the step becomes whole within 1e-9, stopping at six decimals:
// 0.05 becomes 5 at 100, so it needs 2.
int DecimalsOf(double step)
{
    int decimals = 0;
    while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-9)
        ++decimals;
    return decimals;
}

} // namespace

ValueStepper::ValueStepper(QLineEdit* edit, Kind kind, std::function<char16_t()> decimalSeparator)
    : QObject(edit)
    , edit_(edit)
    , kind_(kind)
    , decimalSeparator_(std::move(decimalSeparator))
{
    // The edit is also the parent, so it deletes this stepper together with itself.
    edit->installEventFilter(this);
}

double ValueStepper::stepOf(Kind kind, bool fine)
{
    switch (kind) {
    case Kind::Angle:
        return fine ? 0.05 : 0.5;
    case Kind::Length:
        return fine ? 0.1 : 1.0;
    case Kind::Count:
        return 1.0;
    }
    return 1.0;
}

ValueStepper::Kind ValueStepper::kindOfUnit(mokusan::Unit unit)
{
    switch (unit) {
    case mokusan::Unit::Degree: return Kind::Angle;
    case mokusan::Unit::Millimetre: return Kind::Length;
    case mokusan::Unit::Faces:
    case mokusan::Unit::None: break;
    }
    return Kind::Count;
}

QString ValueStepper::stepped(const QString& text, Kind kind, bool fine, int steps, char16_t separator)
{
    double value = 0;
    if (!text.trimmed().isEmpty()) {
        value = mokusan::ValueOf(text.toStdU16String(), separator);
        if (std::isnan(value))
            return text;
    }
    const double by = stepOf(kind, fine);
    // The finer of the two precisions wins: "12" stepped by 0.5 becomes "12.5", while "12.50"
    // becomes "13.00".
    const int decimals = std::max(DecimalsIn(text, separator), DecimalsOf(by));
    // Rounded to the decimals shown, so repeated steps never drift.
    const double scale = std::pow(10.0, decimals);
    const double next = std::round((value + by * steps) * scale) / scale;
    if (!std::isfinite(next) || std::fabs(next) > 1e15)
        return text;
    // Negative zero compares equal to 0 and is replaced here, so the text never reads "-0".
    QString result = QString::number(next == 0 ? 0.0 : next, 'f', decimals);
    result.replace(u'.', QChar(separator));
    return result;
}

void ValueStepper::step(bool fine, int steps)
{
    const QString now = edit_->text();
    const QString next = stepped(now, kind_, fine, steps, decimalSeparator_());
    if (next == now)
        return;
    // As a user's edit: undoable, and heard by textEdited like typing.
    edit_->selectAll();
    edit_->insert(next);
}

bool ValueStepper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || edit_->isReadOnly())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool fine = key->modifiers() & Qt::ControlModifier;
        // Ctrl only selects the fine step, and the keypad flag can accompany arrow keys; with
        // Shift, Alt or another modifier the key stays with the edit.
        const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
        if (others == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            step(fine, key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    } else if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Only a field that has the focus takes the wheel; otherwise the page scrolls.
        if (!edit_->hasFocus() || (wheelHeld_ && wheelHeld_()))
            return false;
        // Fine-grained wheels report parts of a 120-unit notch, so the rest is carried over: two
        // events of 60 make one step, and -150 makes one step down and leaves -30.
        wheelRest_ += wheel->angleDelta().y();
        const int steps = wheelRest_ / 120;
        wheelRest_ -= steps * 120;
        if (steps != 0)
            step(wheel->modifiers() & Qt::ControlModifier, steps);
        wheel->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
