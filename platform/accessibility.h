#pragma once
// How assistive technology reads the controls that Qt reads poorly or not at all: the one-line
// texts (TEdit) as editable texts it can read whole, and the up-down arrows (TUpDown) as a spin
// button.

namespace periodix {
// A number within a range, stepped one at a time, as assistive technology meets a pair of
// up-down arrows: a spin button whose value is that number. TUpDown is one.
class SteppedNumber {
public:
    virtual ~SteppedNumber() = default;
    virtual int value() const = 0;
    virtual int min() const = 0;
    virtual int max() const = 0;
    // One step up (+1) or down (-1).
    virtual void step(int delta) = 0;
    // Straight to a number, kept within the range.
    virtual void stepTo(int value) = 0;
};

// How assistive technology reads the controls that Qt reads poorly or not at all (the one-line
// texts, the up-down arrows). Installed once, by the first such control.
void installAccessibleControls();
} // namespace periodix
