#pragma once

#include "quantity.h"

#include <QObject>

#include <functional>

class QLineEdit;

// Steps a field's number up and down with the arrow keys and the mouse wheel,
// so a drawing can be watched as the value moves: angles by 0.5 degrees,
// lengths by 1 mm, each a tenth of that with Ctrl held (angles 0.05); counts by
// one. A text that is not a number is left as it is; an empty one counts from 0.
// The new text is set as if typed: the edit's textEdited signal carries it.
class ValueStepper : public QObject {
    Q_OBJECT

public:
    enum class Kind { Angle, Length, Count };

    ValueStepper(QLineEdit* edit, Kind kind, std::function<char16_t()> decimalSeparator);

    // The step a key or a notch of the wheel makes; `fine` with Ctrl held.
    [[nodiscard]] static double stepOf(Kind kind, bool fine);

    // The text after `steps` steps (negative: down) from `text`, or `text`
    // itself when it is not a number.
    [[nodiscard]] static QString stepped(const QString& text, Kind kind, bool fine, int steps, char16_t separator);

    // The kind of a field from the unit the report writes after it.
    [[nodiscard]] static Kind kindOfUnit(mokusan::Unit unit);

    // While `held` says so, the wheel passes on even to the focused field (a
    // panel being scrolled that brought the field under the pointer).
    void setWheelHeld(std::function<bool()> held) { wheelHeld_ = std::move(held); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(bool fine, int steps);

    QLineEdit* edit_;
    Kind kind_;
    std::function<char16_t()> decimalSeparator_;
    int wheelRest_ = 0; // eighths of a degree of the wheel not yet used
    std::function<bool()> wheelHeld_;
};
