#pragma once

#include "decode/formats/FormatDef.h"
#include "math/IGeoTransform.h"

#include <QString>

namespace Tvl::GL {

class GeoLocCollection;

// Reads a text file of one geo-locator per line in a user format and appends
// what reads to the target; unnamed ones are called "Point" and their number.
class GeoLocASCIIImport
{
public:
    GeoLocASCIIImport(GeoLocCollection &target, const Decode::Fmt::FormatDef &format);
    virtual ~GeoLocASCIIImport();

    virtual bool setGeoTransform(const Math::IGeoTransform_Ptr &transform);
    // True when at least one geo-locator was read.
    bool read(const QString &fileName);

private:
    Math::IGeoTransform_Ptr m_transform;
    GeoLocCollection &m_target;
    Decode::Fmt::FormatDef m_format;
};

} // namespace Tvl::GL
