#include "tvlgeo/geoid/QTextStreamEx.h"

namespace Tvl::TvlGeo {

QTextStreamEx::QTextStreamEx(QIODevice *textDevice, qint64 size, QIODevice *file)
    : fileSize(size)
    , fileDevice(file)
{
    if (textDevice) {
        setDevice(textDevice);
        // Geoid files are Latin-1 text with C-locale numbers.
        setCodec("ISO-8859-1");
    }
}

QTextStreamEx::~QTextStreamEx() = default;

} // namespace Tvl::TvlGeo
