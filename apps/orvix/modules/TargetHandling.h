#pragma once

#include "modules/ModuleBase.h"

// Keeps the AIS targets.
// For now only its place among the modules: name, thread and kinds.
class TargetHandling : public ModuleBase
{
    Q_OBJECT

public:
    TargetHandling();
    ~TargetHandling() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;
};
