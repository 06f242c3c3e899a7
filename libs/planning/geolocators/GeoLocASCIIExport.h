#pragma once

#include "decode/formats/FormatDef.h"
#include "math/IGeoTransform.h"

#include <QString>

namespace Tvl::GL {

class GeoLocCollection;

// Writes the header and one line per geo-locator of the source in a user
// format; an empty terminator ends lines with CR LF.
class GeoLocASCIIExport
{
public:
    GeoLocASCIIExport(const GeoLocCollection &source, const Decode::Fmt::FormatDef &format);
    virtual ~GeoLocASCIIExport();

    virtual bool setGeoTransform(const Math::IGeoTransform_Ptr &transform);
    // False when the file cannot be opened or not every byte reached it.
    bool write(const QString &fileName);

private:
    Math::IGeoTransform_Ptr m_transform;
    const GeoLocCollection &m_source;
    Decode::Fmt::FormatDef m_format;
};

} // namespace Tvl::GL
