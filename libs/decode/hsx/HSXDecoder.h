#pragma once

#include "data/IData.h"
#include "decode/hsx/HSXGroup.h"
#include "decode/hsx/HSXHeader.h"

#include <QDate>

#include <vector>

namespace Tvl::Decode::Hsx {

// One record group of an HSX file or its companion into raw items: positions, tide,
// heading, motion, multibeam pings (one per head) and laser profiles, on the slots the
// configuration built from the same header gives those systems.
class HSXDecoder
{
public:
    HSXDecoder(const QDate &fileDate, int unitCode, int headCount, bool companion,
        const HSXHeader &header);

    // Items in the order "RAW", "POS", "TID", "GYR", "HCP", "RMB", "TOP"; records that are
    // absent or fail their checks add nothing.
    std::vector<Data::IData_Ptr> decode(const HSXGroup &group) const;

    // Packed degrees and minutes (ddmm.mmmm times 100) as degrees.
    static double unpackDegrees(double packed);
    // The values of a data line, 0 past its end.
    static std::vector<double> lineValues(const QString &line);

private:
    void decodeMultibeam(const QStringList &record, std::vector<Data::IData_Ptr> &items) const;
    Data::IData_Ptr decodeLaser(const QStringList &record) const;

    double m_base = 0.0;
    int m_unitCode = 100;
    double m_unitSize = 1.0;
    int m_headCount = 0;
    bool m_companion = false;
    const HSXHeader &m_header;
};

} // namespace Tvl::Decode::Hsx
