/*
 * Converts the framing options of the binary dump to and from the key-value map that the export
 * settings carry for each format. The header fields are an ordered list, stored as a count and
 * keys numbered from 1. Their order is the order of the columns in the header.
 */
#include "export/ExporterBinaryDumpSettings.h"

#include <algorithm>

namespace GenericExport {

namespace {

const QString addHeaderKey = QStringLiteral("AddHeader");
const QString footerKey = QStringLiteral("AddCRLFFooter");
const QString separatorKey = QStringLiteral("Separator");
const QString dateFormatKey = QStringLiteral("HeaderDateFormat");
const QString timeFormatKey = QStringLiteral("HeaderTimeFormat");
const QString fieldCountKey = QStringLiteral("HeaderFieldCount");

QString fieldKey(int number)
{
    return QStringLiteral("FieldID%1").arg(number);
}

} // namespace

void ExporterBinaryDumpSettings::reset()
{
    *this = ExporterBinaryDumpSettings();
}

QVariantMap ExporterBinaryDumpSettings::toMap() const
{
    QVariantMap map;
    map.insert(addHeaderKey, AddHeader);
    map.insert(footerKey, AddCRLFFooter);
    map.insert(separatorKey, Separator);
    map.insert(dateFormatKey, HeaderDateFormat);
    map.insert(timeFormatKey, HeaderTimeFormat);
    map.insert(fieldCountKey, static_cast<int>(Fields.size()));
    // The fields 1 and 5 give a count of 2, FieldID1 "1" and FieldID2 "5".
    for (std::size_t i = 0; i < Fields.size(); ++i)
        map.insert(fieldKey(static_cast<int>(i) + 1), QString::number(Fields[i]));
    return map;
}

bool ExporterBinaryDumpSettings::fromMap(const QVariantMap &map)
{
    reset();
    // The presence of this key decides whether the map holds dump settings at all. Once it is
    // there, other missing keys read as false or empty and not as the defaults.
    if (!map.contains(addHeaderKey))
        return false;
    AddHeader = map.value(addHeaderKey).toBool();
    AddCRLFFooter = map.value(footerKey).toBool();
    Separator = map.value(separatorKey).toString();
    HeaderDateFormat = map.value(dateFormatKey).toString();
    HeaderTimeFormat = map.value(timeFormatKey).toString();
    const int count = map.value(fieldCountKey).toInt();
    // Removes the five default fields left by reset(), which would otherwise precede the loaded
    // ones.
    Fields.clear();
    for (int i = 1; i <= count; ++i)
        Fields.push_back(map.value(fieldKey(i)).toString().toInt());
    return true;
}

bool ExporterBinaryDumpSettings::hasField(int id) const
{
    return std::find(Fields.begin(), Fields.end(), id) != Fields.end();
}

void ExporterBinaryDumpSettings::clearFields()
{
    Fields.clear();
}

// Duplicates are accepted, and a repeated id gives a repeated column.
void ExporterBinaryDumpSettings::addField(int id)
{
    Fields.push_back(id);
}

} // namespace GenericExport
