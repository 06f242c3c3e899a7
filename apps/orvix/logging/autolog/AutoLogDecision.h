#pragma once

#include <QString>

// What an automatic logging rule asks for after judging one item.
struct AutoLogDecision
{
    static constexpr int StateStop = 0;
    static constexpr int StateRecord = 1;
    static constexpr int StatePause = 2;

    bool valid = false;
    double time = 0.0; // the judged item's time
    int requestedState = StateStop;
    QString forcedName; // may be empty
};
