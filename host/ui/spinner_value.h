#pragma once
// The number a spinner holds and how its linked edit shows it: a float or, for the integer edit
// types, a whole number; limits that bound every value the user gives; the step one pixel of a
// drag adds; the blank that stands for "no common value".
#include <string>
#include "edit_types.h"

class SpinnerValue {
public:
    EditSpinnerType Type() const { return type; }
    void SetType(EditSpinnerType t);
    bool IsInteger() const { return type == EDITTYPE_INT || type == EDITTYPE_POS_INT; }

    // With limitCurrent the value is brought into the limits at once; without, it stays as it is
    // until the user changes it.
    void SetLimits(float low, float high, bool limitCurrent);
    float Limited(float v) const;

    // The change one pixel of a drag makes: the fixed scale, or one hundredth of the value (at
    // least 0.01; at least 1 for whole numbers) with the automatic scale.
    void SetScale(float s) { scale = s; autoScale = false; }
    void SetAutoScale(bool on) { autoScale = on; }
    float Step() const;

    // A value set by the program is kept as given (rounded for whole numbers), even outside the
    // limits; it does not end the indeterminate state.
    void Set(float v);
    float Get() const { return value; }
    int GetInt() const;
    void SetResetValue(float v) { reset = v; }
    float ResetValue() const { return reset; }

    bool indeterminate = false;

    // The edit's text: blank while indeterminate.
    std::wstring Text() const;

private:
    EditSpinnerType type = EDITTYPE_FLOAT;
    float value = 0.0f;
    float low = -1e30f, high = 1e30f;
    float scale = 0.1f;
    bool autoScale = false;
    float reset = 0.0f;
};

// The number a text holds, as a whole number when `integer` (a fraction rounds); false when the
// text, leading and trailing blanks aside, is not one number.
bool ParseNumber(const std::wstring& text, bool integer, float& out);
// The text of a number: a whole number, or a float with up to three decimals, at least one.
std::wstring NumberText(float v, bool integer);
