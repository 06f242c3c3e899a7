#pragma once

#include "mainwindow/IHostEnvironment.h"

// The machine the program runs on.
class HostEnvironment : public IHostEnvironment
{
public:
    bool folderExists(const QString &folder) const override;
    bool isFolderWritable(const QString &folder) const override;
    bool isUserAdmin() const override;
    bool isSystemTimeSyncOn() const override;
    qint64 availableDiskSpace(const QString &path) const override;
};
