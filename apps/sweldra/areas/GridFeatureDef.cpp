/*
 * Keeps the ordered list of search conditions, moves it to and from QSettings, and offers the
 * small queries and clean-ups that work on it. A condition's position in the list is its identity
 * for the check and the search, while the stored keys number the same conditions from 1. Loading
 * and restoring defaults both replace the whole list.
 */
#include "areas/GridFeatureDef.h"
#include "util/IniSettings.h"

#include <QSettings>

#include <algorithm>
#include <utility>

namespace {

// The number is one-based: the condition at index 0 stores its switch under
// "GridFeatureDef/Problem1/Logic".
QString problemKey(int n, const char *name)
{
    return QStringLiteral("GridFeatureDef/Problem%1/%2").arg(n).arg(QLatin1String(name));
}

} // namespace

GridFeatureDef::~GridFeatureDef() = default;

void GridFeatureDef::save(QSettings &settings) const
{
    settings.setValue(QStringLiteral("GridFeatureDef/MaxShownCount"), maxShownCount);
    settings.setValue(QStringLiteral("GridFeatureDef/CombineAdjacent"), combineAdjacent);
    settings.setValue(QStringLiteral("GridFeatureDef/CombinedCriteria"), combinedCriteria);
    settings.setValue(QStringLiteral("GridFeatureDef/Count"), conditions.size());
    for (int i = 0; i < conditions.size(); ++i) {
        const GridFeatureCondition &c = conditions[i];
        settings.setValue(problemKey(i + 1, "Logic"), c.enabled);
        settings.setValue(problemKey(i + 1, "Attribute"), c.attribute);
        settings.setValue(problemKey(i + 1, "CheckType"), c.comparison);
        settings.setValue(problemKey(i + 1, "VerValue1"), c.value1);
        settings.setValue(problemKey(i + 1, "VerValue2"), c.value2);
        settings.setValue(problemKey(i + 1, "Color"), c.color);
    }
}

void GridFeatureDef::load(QSettings &settings)
{
    conditions.clear();
    // Raised to at least MinShownCount, so a store without this key gives 10 and not the member's
    // initial 1000.
    maxShownCount = std::max(MinShownCount, settings.value(QStringLiteral("GridFeatureDef/MaxShownCount"), 0).toInt());
    combineAdjacent = settings.value(QStringLiteral("GridFeatureDef/CombineAdjacent"), false).toBool();
    combinedCriteria = settings.value(QStringLiteral("GridFeatureDef/CombinedCriteria"), false).toBool();
    for (const int n : Tvl::Util::countedNumbers(
             settings.value(QStringLiteral("GridFeatureDef/Count"), 0).toInt(), settings.allKeys(),
             QStringLiteral("GridFeatureDef/Problem"), QStringLiteral("/Logic"))) {
        if (!settings.contains(problemKey(n, "Logic")))
            continue;
        GridFeatureCondition c;
        c.enabled = settings.value(problemKey(n, "Logic"), 0).toInt();
        c.attribute = settings.value(problemKey(n, "Attribute"), 0).toInt();
        c.comparison = settings.value(problemKey(n, "CheckType"), 0).toInt();
        c.value1 = settings.value(problemKey(n, "VerValue1"), 0.0).toDouble();
        c.value2 = settings.value(problemKey(n, "VerValue2"), 0.0).toDouble();
        const QVariant colour = settings.value(problemKey(n, "Color"));
        // A missing or unusable entry gives an invalid QColor and the condition is still kept.
        c.color = colour.canConvert<QColor>() ? colour.value<QColor>() : QColor();
        conditions.append(c);
    }
}

void GridFeatureDef::loadDefaults()
{
    conditions.clear();
    // The comparison is strict, so a value of 4 meets this condition with deviation 1 and a value
    // of 5 does not.
    conditions.append({ 6, 1, GridFeatureCondition::SmallerThan, 5.0, 0.0, QColor(Qt::red) });
    conditions.append({ 8, 1, GridFeatureCondition::LargerThan, 0.0, 0.0, QColor(Qt::green) });
    maxShownCount = 500;
}

int GridFeatureDef::disabledCount() const
{
    // On means enabled is exactly 1; a loaded value such as 2 counts as disabled.
    return int(std::count_if(conditions.begin(), conditions.end(), [](const auto &c) { return !c.isOn(); }));
}

int GridFeatureDef::enabledCount() const
{
    return conditions.size() - disabledCount();
}

int GridFeatureDef::firstEnabled() const
{
    for (int i = 0; i < conditions.size(); ++i) {
        if (conditions[i].isOn())
            return i;
    }
    return -1;
}

void GridFeatureDef::removeDisabled()
{
    // Later conditions move down, so an index taken before this call, such as a marker's
    // conditionIndex, may then point at another condition.
    conditions.erase(std::remove_if(conditions.begin(), conditions.end(), [](const auto &c) { return !c.isOn(); }),
        conditions.end());
}

void GridFeatureDef::normaliseRanges()
{
    for (GridFeatureCondition &c : conditions) {
        // The check needs value1 < x < value2, so a range stored as 8 to 3 would match nothing
        // until it is swapped to 3 to 8. The other comparisons ignore value2 and keep their order.
        if (c.comparison == GridFeatureCondition::InsideRange && c.value1 > c.value2)
            std::swap(c.value1, c.value2);
    }
}
