#pragma once

#include <QString>

// What the main window asks the machine before going online or recording:
// folders, rights, the system's own clock service and free space.
class IHostEnvironment
{
public:
    virtual ~IHostEnvironment();
    virtual bool folderExists(const QString &folder) const = 0;
    // Whether a new file can be created in the folder.
    virtual bool isFolderWritable(const QString &folder) const = 0;
    virtual bool isUserAdmin() const = 0;
    virtual bool isSystemTimeSyncOn() const = 0;
    // Bytes available to the user on the volume holding the path; 0 when unknown.
    virtual qint64 availableDiskSpace(const QString &path) const = 0;
};
