#pragma once

#include "tvlgeo/geoid/GtxGrid.h"

#include <QString>

#include <memory>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::TvlGeo {

struct GeoidConversionSettings;
class QTextStreamEx;

struct GeoidReadResult
{
    // Empty when the file was read; the reason otherwise.
    QString message;
    // True: a regular geographic grid in grid order. False: scattered nodes, possibly in the
    // input CRS, that still need transforming and regridding.
    bool isGrid = true;
    std::shared_ptr<GtxGrid> grid;
};

// Reads one geoid file format into a GtxGrid.
class IGeoidReader
{
public:
    virtual ~IGeoidReader();

    // True when the coordinates may be in a CRS the user must name.
    virtual bool needsCrs() const = 0;
    virtual QString extension() const = 0;
    virtual QString description() const = 0;
    virtual bool isBinary() const;
    virtual GeoidReadResult read(
        const GeoidConversionSettings &settings, QTextStreamEx &input, Util::IProgress *progress);
};

} // namespace Tvl::TvlGeo
