#pragma once

#include <QPoint>

#include <functional>

class QSlider;

// A slider dragged by its handle with the mouse, as the operator does.

// Where the handle is drawn, so that a drag can start on it.
QPoint sliderHandleCentre(const QSlider *slider);

// Presses the handle, sweeps it to the slider's right end `step` pixels per
// move and releases there; afterMove runs after every move.
void dragHandleToRightEnd(QSlider *slider, int step = 1, const std::function<void()> &afterMove = {});
