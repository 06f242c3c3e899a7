#pragma once

#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace Tvl::Decode::Fmt {

// The choice lists of the format editors, in the order shown to the user. Each clears and
// fills two parallel lists: display names and the values a definition stores.

// Format strings a data type offers; some time formats are for writing only.
void formatChoices(int32_t dataType, QStringList &names, QStringList &formats, bool forReading);
void formatChoiceValues(
    int32_t dataType, QStringList &names, std::vector<QVariant> &values, bool forReading);
// Whether the format is one of the reading choices of the item id's data type.
bool isKnownFormatString(int32_t itemId, const QString &format);
void separatorChoices(QStringList &names, QStringList &values);
void terminatorChoices(bool withNone, QStringList &names, QStringList &values);
// Survey datum or WGS-84 for position items; false when the item has no choices.
bool fieldOptionChoices(int32_t itemId, QStringList &names, std::vector<QVariant> &values);
// The item ids a definition of the format kind may use; empty for other kinds.
void fieldTypesOfKind(int32_t kind, QStringList &names, std::vector<QVariant> &itemIds);

} // namespace Tvl::Decode::Fmt
