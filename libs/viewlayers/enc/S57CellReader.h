#pragma once

#include "viewlayers/enc/S57Cell.h"

#include <cstdint>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Enc {

// Reads an S-57 cell file through GDAL's S-57 driver into a cell; header-only reads keep the
// data set name, time, usage band and bounds and skip the features.
class S57CellReader
{
public:
    S57CellReader(S57Cell &cell, const QString &fileName, bool headerOnly);
    ~S57CellReader();

    S57CellReader(const S57CellReader &) = delete;
    S57CellReader &operator=(const S57CellReader &) = delete;

    // False only when the sink asked to stop. A file that does not open leaves the cell
    // empty; opened() then says so.
    bool read(Util::IProgress &progress);
    bool opened() const { return m_opened; }

    // The driver's options, set process-wide once before any load thread starts.
    static void setDriverOptions();

private:
    struct Private;

    S57Cell &m_cell;
    QString m_fileName;
    bool m_headerOnly = false;
    bool m_opened = false;
    std::unique_ptr<Private> d;
};

} // namespace Tvl::Enc
