/*
 * Builds one name per object; only the rule that counts per layer makes a result depend on earlier
 * calls.
 */
#include "decode/widgets/cad/CadObjectNamer.h"

namespace Tvl::SharedWidgets {

CadObjectNamer::CadObjectNamer(int rule)
    : m_rule(rule)
{ }

QString CadObjectNamer::next(const QString &layer, const QString &name)
{
    switch (m_rule) {
    case 1: {
        auto it = m_layerCounts.find(layer);
        if (it == m_layerCounts.end()) {
            m_layerCounts.insert(layer, 1);
            return layer;
        }
        // The count is used before it grows: Wall, then Wall1, Wall2.
        return layer + QString::number(it.value()++);
    }
    case 2:
        return layer + QLatin1Char('-') + name;
    default:
        return name;
    }
}

} // namespace Tvl::SharedWidgets
