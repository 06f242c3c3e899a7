#pragma once

#include "math/CRSDef.h"
#include "math/PolyLine3D.h"

#include <QColor>
#include <QString>

namespace Tvl::Util {
class IProgress;
}

// Writes tracks as line features into one vector file at a time.
class ITrackExporter
{
public:
    virtual ~ITrackExporter() = default;

    virtual bool open(const QString &path, const Tvl::Math::CRSDef &crs) = 0;
    // False with the reason when the file could not be written (an earlier file then stays).
    virtual bool close(QString *error = nullptr) = 0;
    virtual bool isOpen() const = 0;
    virtual bool writeTrack(const QString &name, const QColor &colour, const Tvl::Math::PolyLine3D &line,
        Tvl::Util::IProgress *progress) = 0;
};
