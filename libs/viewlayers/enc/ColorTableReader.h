#pragma once

#include "viewlayers/enc/S52ColorTable.h"

#include <map>
#include <memory>

class QXmlStreamReader;

namespace Tvl::Enc {

using ColorTableMap = std::map<int, std::shared_ptr<const S52ColorTable>>;

// Reads "S52ColorTables.xml": colours given as luminance and CIE chromaticity become RGB
// through the calibration curves of the reference display.
class ColorTableReader
{
public:
    virtual ~ColorTableReader() = default;

    bool read(ColorTableMap &tables, const QString &path);

    static QColor colourFromLxy(double luminance, double x, double y);
    // 1 "DAY" (also any unknown name), 2 "DUSK", 3 "NIGHT".
    static int schemeNumber(const QString &name);

private:
    void readColorTable(QXmlStreamReader &xml);

    bool m_rootSeen = false;
    ColorTableMap *m_tables = nullptr;
};

} // namespace Tvl::Enc
