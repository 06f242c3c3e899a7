/*
 * Flattens the instruction strings into one command list, keeping their order: "A;;B" and "C" give
 * A, B, C.
 */
#include "viewlayers/enc/S52Symbol.h"

namespace Tvl::Enc {

QStringList S52Symbol::commands() const
{
    QStringList result;
    for (const QString &instruction : instructions)
        result += instruction.split(';', Qt::SkipEmptyParts);
    return result;
}

} // namespace Tvl::Enc
