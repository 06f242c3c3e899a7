#pragma once

#include <QString>
#include <QStringList>

// Starts an outside program apart from this one: for real, or noted by tests.
class IProgramStarter
{
public:
    virtual ~IProgramStarter() = default;
    // True when the program started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
};
