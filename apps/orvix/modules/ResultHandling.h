#pragma once

#include "modules/ModuleBase.h"

// Computes footprints and vehicle positions from the raw data.
// For now only its place among the modules: name, thread and kinds.
class ResultHandling : public ModuleBase
{
    Q_OBJECT

public:
    ResultHandling();
    ~ResultHandling() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;
};
