/*
 * Keeps a spinner's number consistent with its edit type: the integer types round every value
 * stored, and the positive types never let the lower limit fall below zero. Set and Limited are
 * separate steps, so a value from the program can stay outside the limits while a user's value is
 * passed through Limited first. ParseNumber and NumberText convert between the value and the
 * linked edit's text.
 */
#include "spinner_value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

void SpinnerValue::SetType(EditSpinnerType t) {
    type = t;
    // Storing the value again rounds it when the new type is an integer type, so 2.6 becomes 3.
    Set(value);
}

void SpinnerValue::SetLimits(float lo, float hi, bool limitCurrent) {
    low = lo;
    high = hi;
    if (limitCurrent) Set(Limited(value));
}

float SpinnerValue::Limited(float v) const {
    const bool positive = type == EDITTYPE_POS_INT || type == EDITTYPE_POS_FLOAT || type == EDITTYPE_POS_UNIVERSE;
    const float lowest = positive ? std::max(low, 0.0f) : low;
    // The upper bound is raised to lowest when the limits cross, so clamp never gets hi below lo;
    // a positive type with limits -5 to -1 clamps every value to 0.
    return std::clamp(v, lowest, std::max(high, lowest));
}

float SpinnerValue::Step() const {
    if (!autoScale) return scale;
    // With auto scale, a value of 250 steps 2.5 per pixel, while a value of 0 still steps 0.01 (1
    // for whole numbers).
    const float step = std::max(std::fabs(value) * 0.01f, 0.01f);
    return IsInteger() ? std::max(std::round(step), 1.0f) : step;
}

void SpinnerValue::Set(float v) { value = IsInteger() ? std::round(v) : v; }

int SpinnerValue::GetInt() const { return static_cast<int>(std::lround(value)); }

std::wstring SpinnerValue::Text() const { return indeterminate ? std::wstring() : NumberText(value, IsInteger()); }

bool ParseNumber(const std::wstring& text, bool integer, float& out) {
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    const double v = std::wcstod(start, &end);
    // No characters consumed means there is no number at all, which is the case for empty or blank
    // text.
    if (end == start) return false;
    while (std::iswspace(static_cast<wint_t>(*end))) ++end;
    // Trailing characters other than blanks are refused, and so are infinity and NaN, which wcstod
    // accepts.
    if (*end != L'\0' || !std::isfinite(v)) return false;
    out = static_cast<float>(integer ? std::round(v) : v);
    return true;
}

std::wstring NumberText(float v, bool integer) {
    wchar_t buffer[64];
    if (integer) {
        std::swprintf(buffer, 64, L"%ld", std::lround(v));
        return buffer;
    }
    std::swprintf(buffer, 64, L"%.3f", static_cast<double>(v));
    std::wstring text = buffer;
    while (text.size() > 1 && text.back() == L'0' && text[text.size() - 2] != L'.') text.pop_back();
    // A tiny negative such as -0.0001 prints as -0.000 and strips to -0.0, which is shown as 0.0.
    return text == L"-0.0" ? L"0.0" : text;
}
