#include "util/areas/GeometryEntry.h"

#include "util/TextUtils.h"

namespace Tvl::Util {

qint64 GeometryEntry::nameNumber(const QString &name)
{
    QString digits = name;
    keepDigits(digits);
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    return ok ? number : 0;
}

bool GeometryEntry::lessByNumber(const GeometryEntry &a, const GeometryEntry &b)
{
    return nameNumber(a.name) < nameNumber(b.name);
}

void GeometryEntry::setNameFromTime()
{
    name = time.toLocalTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
}

} // namespace Tvl::Util
