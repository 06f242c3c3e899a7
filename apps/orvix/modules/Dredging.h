#pragma once

#include "modules/ModuleBase.h"

// Follows the dredging tools.
// For now only its place among the modules: name, thread and kinds.
class Dredging : public ModuleBase
{
    Q_OBJECT

public:
    Dredging();
    ~Dredging() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

signals:
    void changeShapeGroup(int shapeGroup, int vehicleId1, int vehicleId2, int vehicleId3);
};
