#pragma once

#include "tvlgeo/geoid/IGeoidReader.h"

namespace Tvl::TvlGeo {

// Geoid tables in a user-defined text format, decoded line by line with the user's format
// definition.
class ASCII_Base : public IGeoidReader
{
public:
    bool needsCrs() const override;
    GeoidReadResult read(const GeoidConversionSettings &settings, QTextStreamEx &input,
        Util::IProgress *progress) override;
    // True: the table is a complete regular grid in longitude and latitude.
    virtual bool isGridded() const = 0;

private:
    // Sorts the nodes into grid order and sets the header; the refusal text for a table whose
    // rows do not form a regular grid, empty otherwise.
    static QString deriveGridHeader(GtxGrid &grid);
};

} // namespace Tvl::TvlGeo
