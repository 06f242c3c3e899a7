#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class QComboBox;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace CustomItems {

// Text and data of one combo entry; a null entry is a separator.
struct ComboEntry
{
    QString text;
    QVariant data;
    bool separator = false;
};

// Replaces the entries with the signals blocked.
void fillCombo(QComboBox &combo, const std::vector<ComboEntry> &entries);
// The entry whose data equals the value (numbers by value), else the first one.
void selectComboData(QComboBox &combo, const QVariant &value);
// Every item the configuration can produce: name and typed key text.
std::vector<ComboEntry> offeredItems(const Tvl::SurveyConfig::SurveyConfiguration &configuration);

} // namespace CustomItems
