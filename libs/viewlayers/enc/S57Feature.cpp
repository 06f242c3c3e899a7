/*
 * Looks up a feature's attributes in its text map and converts them on request, with a separate
 * answer for a missing key.
 */
#include "viewlayers/enc/S57Feature.h"

namespace Tvl::Enc {

QString S57Feature::attributeText(const QString &name) const
{
    const auto it = attributes.find(name);
    return it == attributes.end() ? QString() : it->second;
}

double S57Feature::attributeReal(const QString &name) const
{
    const auto it = attributes.find(name);
    if (it == attributes.end())
        return std::numeric_limits<double>::max();
    return it->second.trimmed().toDouble();
}

int S57Feature::attributeInt(const QString &name) const
{
    const auto it = attributes.find(name);
    if (it == attributes.end())
        return std::numeric_limits<int>::max();
    return it->second.trimmed().toInt();
}

bool S57Feature::hasAttributeValue(const QString &name, const QString &text) const
{
    const auto it = attributes.find(name);
    // The whole text must match: the list "1,3" does not count as having the value "1".
    return it != attributes.end() && it->second == text;
}

} // namespace Tvl::Enc
