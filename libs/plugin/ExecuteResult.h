#pragma once

#include <QString>
#include <QStringList>

namespace Tvl::Plugin {

// What a plug-in's main work hands back. Callers treat a status above 1 as a failure.
struct ExecuteResult
{
    static constexpr int Done = 0;
    static constexpr int DoneWindowOpened = 1;
    static constexpr int Failed = 2;

    int status = Done;
    QString message;
    QStringList resultFiles;
};

} // namespace Tvl::Plugin
