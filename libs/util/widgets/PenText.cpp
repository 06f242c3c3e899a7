#include "util/widgets/PenText.h"

#include "util/VariantMapXml.h"

namespace Tvl::Util {

QString penToText(const QPen &pen)
{
    return variantToText(QVariant::fromValue(pen));
}

QPen variantToPen(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QPen>())
        return value.value<QPen>();
    QVariant converted = value;
    if (converted.isValid() && converted.convert(qMetaTypeId<QPen>()))
        return converted.value<QPen>();
    return QPen();
}

QPen textToPen(const QString &text)
{
    return variantToPen(variantFromText(text));
}

} // namespace Tvl::Util
