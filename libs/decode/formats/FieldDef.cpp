/*
 * Keeps a field's item id, data type and format string in step, and stores the field in a settings
 * map. The data type is derived from the item id, and the default format string from both. Reading
 * back from settings takes the stored values instead of deriving them again.
 */
#include "decode/formats/FieldDef.h"

#include "decode/formats/FormatChoices.h"
#include "decode/formats/FormatDefaults.h"
#include "decode/formats/ItemKinds.h"

namespace Tvl::Decode::Fmt {

// Members are initialised in declaration order, so DataType must stay declared before
// FormatString, whose default is computed from it.
FieldDef::FieldDef(int32_t itemId)
    : FieldType(itemId)
    , DataType(OrvixShared::ItFmt::valueTypeOfItem(itemId))
    , FormatString(defaultFormatString(DataType, itemId))
{ }

FieldDef::FieldDef(int32_t itemId, const QString &formatString)
    : FieldDef(itemId)
{
    // An empty argument keeps the default format string set by the delegated constructor; the
    // constructors that take a description store an empty string as it is.
    if (!formatString.isEmpty())
        FormatString = formatString;
}

FieldDef::FieldDef(int32_t itemId, const QString &formatString, const QString &description)
    : FieldType(itemId)
    , DataType(OrvixShared::ItFmt::valueTypeOfItem(itemId))
    , FormatString(formatString)
    , Description(description)
{ }

FieldDef::FieldDef(const QString &description, const QString &formatString, int32_t itemId,
    int32_t startPosition, int32_t length)
    : StartPosition(startPosition)
    , Length(length)
    , FieldType(itemId)
    , DataType(OrvixShared::ItFmt::valueTypeOfItem(itemId))
    , FormatString(formatString)
    , Description(description)
{ }

bool FieldDef::operator==(const FieldDef &other) const
{
    // The two doubles are compared exactly, so the smallest difference in offset or scale makes
    // fields unequal.
    return StartPosition == other.StartPosition && Length == other.Length
        && FieldType == other.FieldType && DataType == other.DataType
        && translateTable == other.translateTable && FieldOption == other.FieldOption
        && FormatString == other.FormatString && Description == other.Description
        && CmO == other.CmO && ScaleFactor == other.ScaleFactor;
}

bool FieldDef::operator!=(const FieldDef &other) const
{
    return !(*this == other);
}

void FieldDef::setFieldType(int32_t itemId)
{
    // The old type is kept for comparison, so moving to another item of the same data type leaves
    // a customised format string alone. FieldType has to be assigned before the reset, which reads
    // it.
    const int32_t previous = DataType;
    FieldType = itemId;
    DataType = OrvixShared::ItFmt::valueTypeOfItem(itemId);
    if (DataType != previous)
        resetFormatString();
}

void FieldDef::resetFormatString()
{
    FormatString = defaultFormatString(DataType, FieldType);
}

QString FieldDef::formatStringLabel() const
{
    QStringList names;
    QStringList formats;
    formatChoices(DataType, names, formats, true);
    // The two lists run in parallel: the position of a pattern in formats is that of its label in
    // names.
    const int index = formats.indexOf(FormatString);
    return index >= 0 ? names.at(index) : FormatString;
}

bool FieldDef::isNumeric() const
{
    return DataType == 2 || DataType == 6;
}

void FieldDef::reset()
{
    *this = FieldDef();
}

void FieldDef::toSettingsMap(QVariantMap &map, const QString &prefix, int32_t number) const
{
    // The word sits between prefix and suffix: prefix "Field." and number 3 give
    // "Field.DataType-3". fromSettingsMap must build its keys in the same way.
    const QString suffix = QLatin1Char('-') + QString::number(number);
    const auto key = [&](const char *word) { return prefix + QLatin1String(word) + suffix; };
    map.insert(key("FieldType"), FieldType);
    map.insert(key("DataType"), DataType);
    map.insert(key("StartPosition"), StartPosition);
    map.insert(key("Length"), Length);
    translateTable.toSettingsMap(map, prefix, suffix);
    map.insert(key("FieldOption"), FieldOption);
    map.insert(key("FormatString"), FormatString);
    map.insert(key("Description"), Description);
    map.insert(key("CmO"), CmO);
    map.insert(key("ScaleFactor"), ScaleFactor);
}

bool FieldDef::fromSettingsMap(const QVariantMap &map, const QString &prefix, int32_t number)
{
    // Resetting first means that a failed read leaves a default field, not the previous contents.
    reset();
    const QString suffix = QLatin1Char('-') + QString::number(number);
    const auto key = [&](const char *word) { return prefix + QLatin1String(word) + suffix; };
    // FieldType alone decides whether a field is stored under this number; other missing integers
    // read as 0 and missing strings as empty.
    if (!map.contains(key("FieldType")))
        return false;
    FieldType = map.value(key("FieldType")).toInt();
    DataType = map.value(key("DataType")).toInt();
    StartPosition = map.value(key("StartPosition")).toInt();
    Length = map.value(key("Length")).toInt();
    translateTable.fromSettingsMap(map, prefix, suffix);
    FieldOption = map.value(key("FieldOption")).toInt();
    FormatString = map.value(key("FormatString")).toString();
    Description = map.value(key("Description")).toString();
    CmO = map.value(key("CmO")).toDouble();
    // A stored field without a scale is unscaled; a scale of 0 would print only the offset.
    const QVariant scale = map.value(key("ScaleFactor"));
    ScaleFactor = scale.isValid() ? scale.toDouble() : 1.0;
    return true;
}

} // namespace Tvl::Decode::Fmt
