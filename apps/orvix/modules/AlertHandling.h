#pragma once

#include "modules/ModuleBase.h"

// Evaluates the alerts.
// For now only its place among the modules: name, thread and kinds.
class AlertHandling : public ModuleBase
{
    Q_OBJECT

public:
    AlertHandling();
    ~AlertHandling() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;
};
