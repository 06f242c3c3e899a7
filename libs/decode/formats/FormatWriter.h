#pragma once

#include "decode/formats/FormatDef.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace Tvl::Decode::Fmt {

// Writes one record of a user format from one value per field and the record's time.
class FormatWriter
{
public:
    explicit FormatWriter(const FormatDef &format);

    // Values in field order, at least one per field; time in seconds since 1970 UTC.
    QByteArray encodeLine(const std::vector<QVariant> &values, double time);
    QString formatField(const QVariant &value, const FieldDef &field) const;

private:
    QString formatDateTimeField(const QString &pattern) const;

    FormatDef m_format;
    double m_recordTime = 0.0;
};

// The text of a floating-point field: a printf pattern, or degrees written by the coordinate
// patterns ("H", "ddmm.mmmmmmmm", "dddmm.mmmmmmmm", "dd mm ss.ssssssss H", else whole degrees).
QString formatCoordinate(double value, const FieldDef &field);

// Whether an item id is a northing or latitude (clamped, letters N and S).
bool isLatitudeLike(int32_t itemId);

} // namespace Tvl::Decode::Fmt
