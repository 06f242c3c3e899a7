/*
 * Turns attribute codes into display names and icon ids through one table, and tests layer sets
 * against the standard ones. The table is indexed by code minus one, so its row order must follow
 * the attribute codes, and the lookups share one range check.
 */
#include "grid/tools/CellAttributeNames.h"

#include "grid/GridLayerDefinition.h"

#include <QCoreApplication>

#include <iterator>

namespace Tvl::Grid {

namespace {

struct AttributeText
{
    const char *longName;
    const char *shortName;
    int imageId;
};

// By attribute code 1 .. 14.
const AttributeText kAttributes[] = {
    {"Mean", "Mean", 2},
    {"Minimum", "Min", 3},
    {"Maximum", "Max", 1},
    {"Span", "Span", 4},
    {"95% Confidence", "95% Conf", 5},
    {"Hit Count", "Count", 7},
    {"Reject Count", "Rej. Count", 8},
    {"Survey Accuracy", "Survey Acc", 9},
    {"Reference", "Ref", 10},
    {"Diff Mean", "Diff", 12},
    {"Corrected 95% Conf.", "Cor 95% Conf", 6},
    {"Intensity", "Intens", 14},
    {"Diff Shallowest", "Diff Sh", 13},
    {"Diff Deepest", "Diff Dp", 11},
};

// Null for codes outside the table; code 12 reads row 11, Intensity. The upper bound follows the
// table's size, so an appended row is reachable at once.
const AttributeText *textOf(int32_t attribute)
{
    if (attribute < 1 || attribute > static_cast<int32_t>(std::size(kAttributes)))
        return nullptr;
    return &kAttributes[attribute - 1];
}

} // namespace

QString attributeName(int32_t attribute, bool shortName)
{
    const AttributeText *text = textOf(attribute);
    if (!text)
        return QStringLiteral("???");
    // The English text doubles as the translation key, so rewording a row detaches its existing
    // translations.
    return QCoreApplication::translate("Tvl::Grid", shortName ? text->shortName : text->longName);
}

bool isHeightAttribute(int32_t attribute)
{
    return attribute >= 1 && attribute <= 3;
}

int attributeImageId(int32_t attribute)
{
    const AttributeText *text = textOf(attribute);
    return text ? text->imageId : 0;
}

bool hasStandardLayers(const GridLayerDefinitionList &layers)
{
    return layers.isFourLayerList() || layers.isThreeLayerList();
}

} // namespace Tvl::Grid
