#pragma once

#include "math/CRSDef.h"

#include <QString>

class ProfileExportOptions;
struct ProfileData;

namespace Tvl::Util {
class IProgress;
}

// Writes profiles, one file at a time.
class IProfileExporter
{
public:
    virtual ~IProfileExporter() = default;

    // Without the dot.
    virtual QString fileExtension() const = 0;
    virtual bool init(const ProfileExportOptions &options, const Tvl::Math::CRSDef &crs) = 0;
    // Closes a file still open, then creates the file truncated.
    virtual bool open(const QString &path) = 0;
    // False when the file could not be completed.
    virtual bool close() = 0;
    virtual bool isOpen() const = 0;
    // False when no file is open, a write failed or the progress cancelled.
    virtual bool writeProfile(const QString &name, const ProfileData &data, Tvl::Util::IProgress *progress) = 0;
};
