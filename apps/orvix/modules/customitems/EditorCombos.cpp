#include "modules/customitems/EditorCombos.h"

#include "data/ItemId.h"
#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace CustomItems {

namespace {

// All item groups.
constexpr uint32_t allItemGroups = 0xFFF;

} // namespace

void fillCombo(QComboBox &combo, const std::vector<ComboEntry> &entries)
{
    const QSignalBlocker blocker(&combo);
    combo.clear();
    for (const ComboEntry &entry : entries) {
        if (entry.separator)
            combo.insertSeparator(combo.count());
        else
            combo.addItem(entry.text, entry.data);
    }
}

void selectComboData(QComboBox &combo, const QVariant &value)
{
    const int found = combo.findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo.setCurrentIndex(found >= 0 ? found : (combo.count() > 0 ? 0 : -1));
}

std::vector<ComboEntry> offeredItems(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    std::vector<ComboEntry> entries;
    const Tvl::SurveyConfig::ItemCreator creator(configuration);
    for (const Tvl::Data::ItemId &id : creator.getItems(allItemGroups))
        entries.push_back({ id.name, QString::fromLatin1(id.typedKey()) });
    return entries;
}

} // namespace CustomItems
