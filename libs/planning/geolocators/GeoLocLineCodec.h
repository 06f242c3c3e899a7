#pragma once

#include "decode/formats/FormatDef.h"
#include "math/IGeoTransform.h"
#include "math/Point3D.h"

#include <QByteArray>
#include <QDateTime>

namespace Tvl::GL {

class GeoLocator;

// One line of a user ASCII format to a geo-locator's fields and back, field by
// field through the fields' item ids. WGS-84 fields go through the
// transformation, whose forward direction is WGS-84 to the project grid.
class GeoLocLineCodec
{
public:
    GeoLocLineCodec() = default;

    void setFormat(const Decode::Fmt::FormatDef &format);
    void setGeoTransform(const Math::IGeoTransform_Ptr &transform) { m_transform = transform; }

    // True when at least one field was taken.
    bool decodeLine(const QString &line, GeoLocator &locator);
    // The line's bytes with the terminator; empty for a format without fields.
    QByteArray encodeLine(const GeoLocator &locator);

    bool decodeField(const QString &text, const Decode::Fmt::FieldDef &field, GeoLocator &locator);
    QByteArray encodeField(const Decode::Fmt::FieldDef &field, const GeoLocator &locator);

private:
    QStringList split(const QString &line) const;
    bool decodeNumber(const QString &text, const Decode::Fmt::FieldDef &field, GeoLocator &locator);
    bool decodeText(const QString &text, const Decode::Fmt::FieldDef &field, GeoLocator &locator);
    QVariant valueOf(const Decode::Fmt::FieldDef &field, const GeoLocator &locator) const;

    Decode::Fmt::FormatDef m_format;
    QByteArray m_terminator;
    bool m_needsTransform = false;
    Math::IGeoTransform_Ptr m_transform;
    Math::Point3D m_wgs84;
    bool m_wgs84Done = false;
    QDateTime m_lineTime;
};

} // namespace Tvl::GL
