#pragma once

#include "shell/IProgramStarter.h"

#include <vector>

// Notes the programs the window would start, as started.
class RecordingStarter : public IProgramStarter
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
    };

    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        starts.push_back({ program, arguments });
        return true;
    }

    std::vector<Start> starts;
};
