#include "logging/names/NameDef.h"

#include "logging/names/NameDefFieldDateCreateLogFile.h"
#include "logging/names/NameDefFieldDateStartRecord.h"
#include "logging/names/NameDefFieldPlannedLineName.h"
#include "logging/names/NameDefFieldSequence.h"
#include "logging/names/NameDefFieldTimeCreateLogFile.h"
#include "logging/names/NameDefFieldTimeStartRecord.h"
#include "logging/names/NameDefFieldUserDef.h"
#include "logging/names/NameDefFieldVehicleName.h"

#include <QStringList>

namespace LogFileNameFormat {

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

NameDefField_Ptr fieldWithFormat(int kind, const QString &format)
{
    NameDefField_Ptr field = createField(kind);
    field->setFormat(format);
    return field;
}

} // namespace

NameDefField_Ptr createField(int kind)
{
    switch (kind) {
    case NameDefFieldDateStartRecord::Kind:
        return std::make_shared<NameDefFieldDateStartRecord>();
    case NameDefFieldTimeStartRecord::Kind:
        return std::make_shared<NameDefFieldTimeStartRecord>();
    case NameDefFieldSequence::Kind:
        return std::make_shared<NameDefFieldSequence>();
    case NameDefFieldVehicleName::Kind:
        return std::make_shared<NameDefFieldVehicleName>();
    case NameDefFieldPlannedLineName::Kind:
        return std::make_shared<NameDefFieldPlannedLineName>();
    case NameDefFieldDateCreateLogFile::Kind:
        return std::make_shared<NameDefFieldDateCreateLogFile>();
    case NameDefFieldTimeCreateLogFile::Kind:
        return std::make_shared<NameDefFieldTimeCreateLogFile>();
    default:
        return std::make_shared<NameDefFieldUserDef>();
    }
}

QList<NameDef> predefinedDefinitions(bool includeUserDefined)
{
    QList<NameDef> result;
    QList<int> indices { 1, 2, 3, 4, 6 };
    if (includeUserDefined)
        indices.append(5);
    for (const int index : indices) {
        NameDef def;
        def.setPredefined(index);
        result.append(def);
    }
    return result;
}

NameDef::NameDef() = default;

NameDef::NameDef(const QString &settingsText)
{
    fromSettingsString(settingsText);
}

NameDef::~NameDef() = default;

void NameDef::clear()
{
    *this = NameDef();
}

bool NameDef::isValid() const
{
    return !fields.isEmpty() && !description.isEmpty();
}

void NameDef::addField(const NameDefField &field)
{
    fields.append(field.clone());
}

QString NameDef::toSettingsString() const
{
    QString text = QStringLiteral("Description=") + description + QLatin1Char('|')
        + QStringLiteral("Seperator=") + separator + QLatin1Char('|') + QStringLiteral("UserDef=")
        + boolText(userDef) + QLatin1Char('|') + QStringLiteral("UseUTC=") + boolText(useUTC)
        + QLatin1Char('|') + QStringLiteral("AddSplitNumberSuffix=")
        + boolText(addSplitNumberSuffix) + QLatin1Char('|');
    for (const auto &field : fields)
        text += QStringLiteral("FieldType=") + QString::number(field->fieldType())
            + QLatin1Char('|') + QStringLiteral("FieldFormat=") + field->format()
            + QLatin1Char('|');
    text.chop(1);
    return text;
}

bool NameDef::fromSettingsString(const QString &text)
{
    clear();
    const QStringList parts = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char('='), Qt::KeepEmptyParts);
        if (pieces.size() > 2)
            continue;
        const QString &key = pieces.at(0);
        const QString value = pieces.size() > 1 ? pieces.at(1) : QString();
        if (key == QLatin1String("Description"))
            description = value;
        else if (key == QLatin1String("Seperator"))
            separator = value;
        else if (key == QLatin1String("UserDef"))
            userDef = value == QLatin1String("true");
        else if (key == QLatin1String("UseUTC"))
            useUTC = value == QLatin1String("true");
        else if (key == QLatin1String("AddSplitNumberSuffix"))
            addSplitNumberSuffix = value == QLatin1String("true");
        else if (key == QLatin1String("FieldType"))
            fields.append(createField(value.toInt()));
        else if (key == QLatin1String("FieldFormat") && !fields.isEmpty())
            fields.last()->setFormat(value);
    }
    return isValid();
}

QString NameDef::makeFileName(const NameContext &context, unsigned int splitNumber) const
{
    QStringList texts;
    for (const auto &field : fields)
        texts.append(field->text(useUTC, context));
    QString name = texts.join(separator);
    if (addSplitNumberSuffix)
        name += QString::asprintf(".%04u", splitNumber);
    return name;
}

void NameDef::setPredefined(int index)
{
    if (index < 0 || index > 6)
        return;
    clear();
    separator = QStringLiteral("_");
    useUTC = true;
    addSplitNumberSuffix = true;
    userDef = false;
    const QString seq = QStringLiteral("%04d");
    const QString date = QStringLiteral("yyyyMMdd");
    const QString time = QStringLiteral("hhmmss");
    const QString name = QStringLiteral("%s");
    switch (index) {
    case 0:
    case 1:
        description = QStringLiteral("Orvix Default");
        fields = { fieldWithFormat(3, seq), fieldWithFormat(1, date), fieldWithFormat(2, time),
            fieldWithFormat(5, name) };
        useUTC = false;
        break;
    case 2:
        description = QStringLiteral("Old Orvix Default");
        fields = { fieldWithFormat(1, date), fieldWithFormat(2, time),
            fieldWithFormat(6, QStringLiteral("Log")) };
        break;
    case 3:
        description = QStringLiteral("SeqNr - LineName");
        separator = QStringLiteral(" - ");
        fields = { fieldWithFormat(3, seq), fieldWithFormat(5, name) };
        break;
    case 4:
        description = QStringLiteral("SeqNr_Date_Time_Vehicle");
        fields = { fieldWithFormat(3, seq), fieldWithFormat(1, date), fieldWithFormat(2, time),
            fieldWithFormat(4, name) };
        break;
    case 5:
        description = QStringLiteral("User Defined");
        fields = { fieldWithFormat(3, seq), fieldWithFormat(1, date), fieldWithFormat(2, time),
            fieldWithFormat(5, name), fieldWithFormat(6, QStringLiteral("Your Text")) };
        useUTC = false;
        userDef = true;
        break;
    case 6:
        description = QStringLiteral("SeqNr_Date_FileTime_Vehicle (no suffix)");
        fields = { fieldWithFormat(3, seq), fieldWithFormat(7, date), fieldWithFormat(8, time),
            fieldWithFormat(4, name) };
        addSplitNumberSuffix = false;
        break;
    default:
        break;
    }
}

bool NameDef::isUniqueWhenSplit(bool sequenceAdvancesOnSplit) const
{
    NameContext first;
    first.sequenceNumber = 1;
    first.startTime = 1.0;
    first.creationTime = 2.0;
    first.vehicleName = QStringLiteral("Vessel");
    first.plannedLineName = QStringLiteral("Line");
    NameContext second = first;
    second.sequenceNumber = sequenceAdvancesOnSplit ? 2 : 1;
    second.creationTime = 3.0;
    return makeFileName(first, 1) != makeFileName(second, 2);
}

bool NameDef::operator==(const NameDef &other) const
{
    if (description != other.description || separator != other.separator || userDef != other.userDef
        || useUTC != other.useUTC || addSplitNumberSuffix != other.addSplitNumberSuffix
        || fields.size() != other.fields.size())
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i)->fieldType() != other.fields.at(i)->fieldType()
            || fields.at(i)->format() != other.fields.at(i)->format())
            return false;
    }
    return true;
}

NameDef NameDef::allFieldKinds()
{
    NameDef def;
    for (int kind = 1; kind <= 8; ++kind)
        def.fields.append(createField(kind));
    return def;
}

QString NameDef::defaultSettingsString()
{
    NameDef def;
    def.setPredefined(1);
    return def.toSettingsString();
}

} // namespace LogFileNameFormat
