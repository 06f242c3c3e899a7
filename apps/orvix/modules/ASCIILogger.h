#pragma once

#include "modules/ModuleBase.h"

// Writes the ASCII log files.
// For now only its place among the modules: name, thread and kinds.
class ASCIILogger : public ModuleBase
{
    Q_OBJECT

public:
    ASCIILogger();
    ~ASCIILogger() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;
};
