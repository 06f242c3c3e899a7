#pragma once

#include <QString>

class QIODevice;

namespace Tvl::Util {

// Why a file's reads stopped before its end, as "it could not be read past byte N (reason)";
// empty when nothing failed. A read that fails after some bytes arrived gives those bytes and
// no error, so a file that stopped short is asked once more: a bad block or a share gone is
// no end of the file. Devices that are not files never fail so.
QString readFailure(QIODevice &device);

} // namespace Tvl::Util
