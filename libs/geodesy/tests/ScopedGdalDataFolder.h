/*
 * Overrides a process-wide CPL option for the lifetime of an object, so nested objects must end in
 * the reverse order of their making.
 */
#pragma once

#include <cpl_conv.h>

#include <QByteArray>
#include <QString>

// Points GDAL_DATA at another folder for one test and restores the previous value.
class ScopedGdalDataFolder
{
public:
    explicit ScopedGdalDataFolder(const QString &folder)
    {
        const char *previous = CPLGetConfigOption("GDAL_DATA", nullptr);
        m_hadValue = previous != nullptr;
        // Copied, because CPLSetConfigOption may free the text this pointer refers to.
        m_previous = previous == nullptr ? QByteArray() : QByteArray(previous);
        CPLSetConfigOption("GDAL_DATA", folder.toLocal8Bit().constData());
    }

    ~ScopedGdalDataFolder()
    {
        // Null removes the option, unlike empty text.
        CPLSetConfigOption("GDAL_DATA", m_hadValue ? m_previous.constData() : nullptr);
    }

    ScopedGdalDataFolder(const ScopedGdalDataFolder &) = delete;
    ScopedGdalDataFolder &operator=(const ScopedGdalDataFolder &) = delete;

private:
    bool m_hadValue = false;
    QByteArray m_previous;
};
