#pragma once

#include "shell/IProgramStarter.h"

// The program started as a detached process.
class DetachedProgramStarter : public IProgramStarter
{
public:
    bool startDetached(const QString &program, const QStringList &arguments) override;
};
