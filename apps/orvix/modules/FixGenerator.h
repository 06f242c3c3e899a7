#pragma once

#include "modules/ModuleBase.h"

// Generates the fixes.
// For now only its place among the modules: name, thread and kinds.
class FixGenerator : public ModuleBase
{
    Q_OBJECT

public:
    FixGenerator();
    ~FixGenerator() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;
};
