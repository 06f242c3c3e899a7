#pragma once

#include "traject/TextPositionReader.h"

#include <array>
#include <limits>

namespace Tvl::Traject {

// The ".pos" results of the NRCan PPP service: a "DIR" header line names the columns, data
// lines begin with a direction code.
class NRCanadaPPP : public TextPositionReader
{
public:
    NRCanadaPPP();

    QString fileSuffix() const override;

    // Reads the column indexes from a header line; false when it is none.
    bool readHeader(const QString &line);
    bool parseLine(const QString &line, Position &position) const override;

protected:
    bool findEnds(
        const TextLines &lines, QString &firstLine, QString &lastLine, qint64 &headerSize) override;

private:
    enum Column
    {
        Date,
        Time,
        LatDeg,
        LatMin,
        LatSec,
        LonDeg,
        LonMin,
        LonSec,
        Height,
        SdLat,
        SdLon,
        SdHeight,
        ColumnCount
    };

    std::array<int, ColumnCount> m_columns;
    bool m_headerRead = false;
};

} // namespace Tvl::Traject
