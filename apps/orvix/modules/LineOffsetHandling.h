#pragma once

#include "modules/ModuleBase.h"

// Follows the steered offset location along the active line.
// For now only its place among the modules: name, thread and kinds.
class LineOffsetHandling : public ModuleBase
{
    Q_OBJECT

public:
    LineOffsetHandling();
    ~LineOffsetHandling() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;
};
