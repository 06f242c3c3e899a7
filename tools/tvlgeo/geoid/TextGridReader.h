#pragma once

#include "tvlgeo/geoid/IGeoidReader.h"

#include <QStringList>

namespace Tvl::TvlGeo {

// Common ground of the text grid formats: geographic grids listed north row first, read line
// by line, with progress counted in heights.
class TextGridReader : public IGeoidReader
{
public:
    bool needsCrs() const override;

protected:
    // The new grid of a read, with its reading text shown.
    static GeoidReadResult startRead(const QString &readingText, Util::IProgress *progress);
    static QStringList splitAtBlanks(const QString &line);
    // C-locale number; 0 for a text that does not convert.
    static double number(const QString &text);
    // Whole number of steps between two edges, plus one; 0 when the step gives none.
    static std::int32_t nodeCount(double from, double to, double step);
    // Reports the share of heights read; on cancel clears the grid, sets the cancel text and
    // answers true.
    static bool reportHeight(GeoidReadResult &result, Util::IProgress *progress);
};

} // namespace Tvl::TvlGeo
