#include "grid/GridLayerDefinition.h"

#include "grid/GridLayerKind.h"

namespace Tvl::Grid {

GridLayerDefinitionList::GridLayerDefinitionList(const QVector<GridLayerDefinition> &entries)
    : m_entries(entries)
{ }

GridLayerDefinitionList GridLayerDefinitionList::fourLayerList()
{
    return GridLayerDefinitionList({ { QStringLiteral("Default"), LayerDefault, 1 },
        { QStringLiteral("Reference"), LayerReference, 2 },
        { QStringLiteral("CorrectedConfidence"), LayerCorrectedConfidence, 1 },
        { QStringLiteral("Intensity"), LayerIntensity, 2 } });
}

GridLayerDefinitionList GridLayerDefinitionList::threeLayerList()
{
    return GridLayerDefinitionList({ { QStringLiteral("Default"), LayerDefault, 1 },
        { QStringLiteral("Intensity"), LayerIntensity, 2 },
        { QStringLiteral("Reference"), LayerReference, 2 } });
}

bool GridLayerDefinitionList::operator==(const GridLayerDefinitionList &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (int i = 0; i < m_entries.size(); ++i) {
        const GridLayerDefinition &a = m_entries.at(i);
        const GridLayerDefinition &b = other.m_entries.at(i);
        if (a.name != b.name || a.layerKind != b.layerKind || a.cellKind != b.cellKind)
            return false;
    }
    return true;
}

bool GridLayerDefinitionList::removeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return false;
    m_entries.removeAt(index);
    return true;
}

bool GridLayerDefinitionList::hasUserDefinedLayer() const
{
    return containsKind(LayerUserDefined);
}

bool GridLayerDefinitionList::hasExtendedCells() const
{
    for (const GridLayerDefinition &entry : m_entries) {
        if (entry.cellKind == 4)
            return true;
    }
    return false;
}

int GridLayerDefinitionList::indexOfKind(int32_t layerKind) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).layerKind == layerKind)
            return i;
    }
    return -1;
}

QVector<int> GridLayerDefinitionList::heightLayerIndices() const
{
    QVector<int> indices;
    for (int i = 0; i < m_entries.size(); ++i) {
        const int32_t kind = m_entries.at(i).layerKind;
        if (kind == LayerDefault || kind == LayerReference || kind == LayerUserDefined)
            indices.append(i);
    }
    return indices;
}

} // namespace Tvl::Grid
