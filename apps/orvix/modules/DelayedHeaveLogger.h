#pragma once

#include "modules/ModuleBase.h"

// Writes the delayed heave files.
// For now only its place among the modules: name, thread and kinds.
class DelayedHeaveLogger : public ModuleBase
{
    Q_OBJECT

public:
    DelayedHeaveLogger();
    ~DelayedHeaveLogger() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;
};
