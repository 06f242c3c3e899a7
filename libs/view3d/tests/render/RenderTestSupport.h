#pragma once

#include <QImage>
#include <QString>

// True when an X display is there to render on.
bool renderTestsHaveDisplay();

#define SKIP_WITHOUT_DISPLAY()                                                                    \
    do {                                                                                          \
        if (!renderTestsHaveDisplay())                                                            \
            GTEST_SKIP() << "no X display (run under xvfb-run)";                                  \
    } while (false)
