#pragma once

// Stores value in field and tells whether it differed, so that a setter
// repaints only on a real change.
template <typename T>
bool storeIfChanged(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The same for two fields set together (an off and an on colour): both are
// stored, and the result tells whether either differed.
template <typename T>
bool storeIfChanged(T &first, T &second, const T &firstValue, const T &secondValue)
{
    const bool firstChanged = storeIfChanged(first, firstValue);
    const bool secondChanged = storeIfChanged(second, secondValue);
    return firstChanged || secondChanged;
}
