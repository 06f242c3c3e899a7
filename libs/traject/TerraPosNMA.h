#pragma once

#include "traject/TextPositionReader.h"

namespace Tvl::Traject {

// TerraPos NMA exports: one position per line of at least 21 space-separated values;
// lines holding "#" are comments.
class TerraPosNMA : public TextPositionReader
{
public:
    TerraPosNMA();

    QString fileSuffix() const override;

protected:
    bool parseLine(const QString &line, Position &position) const override;
    bool findEnds(
        const TextLines &lines, QString &firstLine, QString &lastLine, qint64 &headerSize) override;
};

} // namespace Tvl::Traject
