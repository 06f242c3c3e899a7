#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

namespace Tvl::Grid {

// Name and kinds of one layer, as dialogs and the online grid exchange them.
struct GridLayerDefinition
{
    QString name;
    int32_t layerKind = 0;
    int32_t cellKind = 1;
    int32_t flags = 0;
    int32_t partitionCount = 0;
};

// An ordered list of layer definitions. Equality compares name, layer kind and cell kind.
class GridLayerDefinitionList
{
public:
    GridLayerDefinitionList() = default;
    explicit GridLayerDefinitionList(const QVector<GridLayerDefinition> &entries);

    // "Default", "Reference", "CorrectedConfidence" (cell kind 1) and "Intensity".
    static GridLayerDefinitionList fourLayerList();
    // "Default", "Intensity", "Reference".
    static GridLayerDefinitionList threeLayerList();

    bool operator==(const GridLayerDefinitionList &other) const;
    bool operator!=(const GridLayerDefinitionList &other) const { return !(*this == other); }
    bool isFourLayerList() const { return *this == fourLayerList(); }
    bool isThreeLayerList() const { return *this == threeLayerList(); }
    bool removeAt(int index);
    bool containsKind(int32_t layerKind) const { return indexOfKind(layerKind) >= 0; }
    bool hasUserDefinedLayer() const;
    bool hasExtendedCells() const;
    int indexOfKind(int32_t layerKind) const;
    // Layers holding heights: kinds Default, Reference and UserDefined.
    int heightLayerCount() const { return heightLayerIndices().size(); }
    QVector<int> heightLayerIndices() const;

    const QVector<GridLayerDefinition> &entries() const { return m_entries; }
    int size() const { return m_entries.size(); }
    const GridLayerDefinition &at(int index) const { return m_entries.at(index); }
    void append(const GridLayerDefinition &entry) { m_entries.append(entry); }

private:
    QVector<GridLayerDefinition> m_entries;
};

} // namespace Tvl::Grid
