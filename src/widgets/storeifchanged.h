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
