#pragma once

#include <QStringList>

#include <functional>

// The debug lines `run` writes, in order. The default category's debug
// output is switched on for the run, so that tests which silence it
// elsewhere still see these lines, and then set back as it was.
QStringList debugLinesOf(const std::function<void()> &run);
