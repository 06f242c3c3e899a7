#pragma once

class QAction;

// The record action's icon and tool tip show which automatic logging drives it.
class RecordActionLook
{
public:
    // Sets the four icons once; the action's own icon is the manual one.
    static void install(QAction *action);
    // mode: the automatic logging mode in force (0 when none or overruled).
    static void apply(QAction *action, int mode);
};
