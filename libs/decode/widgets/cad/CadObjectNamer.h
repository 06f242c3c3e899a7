#pragma once

#include <QHash>
#include <QString>

namespace Tvl::SharedWidgets {

// Names imported drawing objects by one of the import naming rules: 0 the object's name,
// 1 the layer's name and then the layer's name with a running number, 2 layer, "-", name.
class CadObjectNamer
{
public:
    explicit CadObjectNamer(int rule);

    // Call once per object, in import order.
    QString next(const QString &layer, const QString &name);

private:
    int m_rule;
    QHash<QString, int> m_layerCounts;
};

} // namespace Tvl::SharedWidgets
