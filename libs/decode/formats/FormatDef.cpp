#include "decode/formats/FormatDef.h"

#include "decode/files/FileTypes.h"
#include "util/log/ProcessLog.h"

namespace Tvl::Decode::Fmt {

int FormatDef::fileType() const
{
    return FileType::UserAscii;
}

std::unique_ptr<ICodecOptions> FormatDef::clone() const
{
    return std::make_unique<FormatDef>(*this);
}

bool FormatDef::operator==(const FormatDef &other) const
{
    return headerLines == other.headerLines && Description == other.Description
        && SplitMode == other.SplitMode && Separator == other.Separator
        && MergeConsecSep == other.MergeConsecSep && Separator2Used == other.Separator2Used
        && Separator2 == other.Separator2 && MergeConsecSep2 == other.MergeConsecSep2
        && Separator3Used == other.Separator3Used && Separator3 == other.Separator3
        && MergeConsecSep3 == other.MergeConsecSep3 && Terminator == other.Terminator
        && DefaultExtension == other.DefaultExtension && fields == other.fields
        && SlotFieldIndex == other.SlotFieldIndex && CheckSumType == other.CheckSumType;
}

bool FormatDef::operator!=(const FormatDef &other) const
{
    return !(*this == other);
}

void FormatDef::reset()
{
    *this = FormatDef();
}

QVariantMap FormatDef::toSettingsMap(const QString &prefix) const
{
    QVariantMap map;
    const auto key = [&](const char *word) { return prefix + QLatin1String(word); };
    map.insert(key("HeaderCount"), headerLines.size());
    for (int n = 0; n < headerLines.size(); ++n)
        map.insert(key("Header-") + QString::number(n + 1), headerLines.at(n));
    map.insert(key("Description"), Description);
    map.insert(key("SplitMode"), SplitMode);
    map.insert(key("Separator"), Separator);
    map.insert(key("MergeConsecSep"), MergeConsecSep);
    map.insert(key("Separator2Used"), Separator2Used);
    map.insert(key("Separator2"), Separator2);
    map.insert(key("MergeConsecSep2"), MergeConsecSep2);
    map.insert(key("Separator3Used"), Separator3Used);
    map.insert(key("Separator3"), Separator3);
    map.insert(key("MergeConsecSep3"), MergeConsecSep3);
    map.insert(key("Terminator"), Terminator);
    map.insert(key("CheckSumType"), CheckSumType);
    map.insert(key("DefaultExtension"), DefaultExtension);
    map.insert(key("SlotFieldIndex"), SlotFieldIndex);
    map.insert(key("FieldCount"), fields.size());
    for (int n = 0; n < fields.size(); ++n)
        fields.at(n).toSettingsMap(map, prefix, n + 1);
    return map;
}

bool FormatDef::fromSettingsMap(const QVariantMap &map, const QString &prefix)
{
    reset();
    const auto value = [&](const char *word) { return map.value(prefix + QLatin1String(word)); };
    if (!map.contains(prefix + QLatin1String("HeaderCount")))
        return false;
    // Each header line and field is stored under keys of its own, so no sound count exceeds
    // the number of entries; a larger one would loop and allocate for nothing.
    const int headerCount = value("HeaderCount").toInt();
    const int fieldCount = value("FieldCount").toInt();
    const int entries = int(map.size());
    if (headerCount < 0 || headerCount > entries || fieldCount < 0 || fieldCount > entries) {
        Util::ProcessLog::error(QStringLiteral("Format definition \"%1\" is damaged: %2 header "
                                               "lines and %3 fields in %4 entries; not read")
                                    .arg(prefix)
                                    .arg(headerCount)
                                    .arg(fieldCount)
                                    .arg(entries));
        return false;
    }
    for (int n = 1; n <= headerCount; ++n)
        headerLines.append(
            map.value(prefix + QLatin1String("Header-") + QString::number(n)).toString());
    Description = value("Description").toString();
    SplitMode = value("SplitMode").toInt();
    Separator = value("Separator").toString();
    MergeConsecSep = value("MergeConsecSep").toBool();
    Separator2Used = value("Separator2Used").toBool();
    Separator2 = value("Separator2").toString();
    MergeConsecSep2 = value("MergeConsecSep2").toBool();
    Separator3Used = value("Separator3Used").toBool();
    Separator3 = value("Separator3").toString();
    MergeConsecSep3 = value("MergeConsecSep3").toBool();
    Terminator = value("Terminator").toString();
    CheckSumType = value("CheckSumType").toInt();
    DefaultExtension = value("DefaultExtension").toString();
    SlotFieldIndex = value("SlotFieldIndex").toInt();
    for (int n = 1; n <= fieldCount; ++n) {
        FieldDef field;
        field.fromSettingsMap(map, prefix, n);
        fields.append(field);
    }
    return true;
}

QString FormatDef::description() const
{
    return Description;
}

QString FormatDef::headerText() const
{
    return headerLines.join(QString());
}

QString FormatDef::separator() const
{
    return Separator;
}

QByteArray FormatDef::headerBytes() const
{
    QByteArray bytes;
    for (const QString &line : headerLines)
        bytes += line.toLatin1() + Terminator.toLatin1();
    return bytes;
}

QString FormatDef::fieldFormatLine() const
{
    QStringList formats;
    for (const FieldDef &field : fields)
        formats.append(field.FormatString);
    return formats.join(Separator) + Terminator;
}

bool FormatDef::usesWgs84Option() const
{
    for (const FieldDef &field : fields) {
        if (field.FieldOption == 2)
            return true;
    }
    return false;
}

bool FormatDef::hasLineReferencedFields() const
{
    for (const FieldDef &field : fields) {
        if (field.FieldType >= 613 && field.FieldType <= 615)
            return true;
    }
    return false;
}

bool FormatDef::usesTranslateTables() const
{
    for (const FieldDef &field : fields) {
        if (!field.translateTable.name().isEmpty())
            return true;
    }
    return false;
}

QMap<QString, TranslateTable> FormatDef::translateTables() const
{
    QMap<QString, TranslateTable> tables;
    for (const FieldDef &field : fields) {
        if (!field.translateTable.name().isEmpty())
            tables.insert(field.translateTable.name(), field.translateTable);
    }
    return tables;
}

bool FormatDef::hasFieldType(int32_t itemId) const
{
    for (const FieldDef &field : fields) {
        if (field.FieldType == itemId)
            return true;
    }
    return false;
}

double FormatDef::timeOffset() const
{
    for (const int32_t dataType : { 15, 14 }) {
        for (const FieldDef &field : fields) {
            if (field.DataType == dataType && field.CmO != 0.0)
                return field.CmO;
        }
    }
    return 0.0;
}

void FormatDef::appendField()
{
    fields.append(FieldDef(101));
}

void FormatDef::removeField(int32_t index)
{
    if (index >= 0 && index < fields.size())
        fields.removeAt(index);
}

} // namespace Tvl::Decode::Fmt
