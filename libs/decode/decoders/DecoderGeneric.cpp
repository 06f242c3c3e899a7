#include "decode/decoders/DecoderGeneric.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataUsbl.h"
#include "decode/decoders/ItemValues.h"
#include "decode/decoders/ObservationItemGroups.h"
#include "decode/formats/FormatDefCollection.h"
#include "decode/formats/SeparatorRegExp.h"
#include "decode/parsers/WholeNumber.h"
#include "math/ScalarMath.h"
#include "util/TimeStamp.h"
#include "util/TimeText.h"

#include <QDate>
#include <QTime>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace Tvl::Decode {

namespace {

using namespace SurveyConfig;

constexpr qint32 dataInteger = 2;
constexpr qint32 dataFloat = 6;
constexpr qint32 dataText = 10;
constexpr qint32 dataDate = 14;
constexpr qint32 dataTime = 15;
constexpr qint32 unitSurveyCrs = 50;

using ValueMap = std::map<qint32, QVariantList>;

double valueAt(const ValueMap &values, qint32 type, int index = 0)
{
    const auto it = values.find(type);
    if (it == values.end() || index >= it->second.size())
        return 0.0;
    return it->second.at(index).toDouble();
}

bool callsItem(const ValueMap &values, ObservationItem item)
{
    for (const auto &entry : values)
        if (itemOfObservationType(entry.first) == item)
            return true;
    return false;
}

bool isRecordAuxiliary(qint32 t)
{
    return (t >= ObsSoundVelocity && t <= ObsTide)
        || (t >= ObsLogControlFileName && t <= ObsGeneric1)
        || (t >= ObsGeneric2 && t <= ObsGeneric20);
}

} // namespace

qint32 DecoderGeneric::kind() const
{
    return decoderKind;
}

void DecoderGeneric::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_format = Fmt::FormatDef();
    m_format.fields.clear();
    const QVariantMap &detailed = settings.detailedSettings;
    if (detailed.isEmpty())
        return;
    // The ASCII driver keeps its format under "Format1"; other keys may sort before it.
    const QString xml = detailed.value(QStringLiteral("Format1"), detailed.first()).toString();
    Fmt::FormatDefCollection formats;
    if (formats.fromXml(xml) && !formats.empty())
        m_format = formats.front();
}

void DecoderGeneric::setFormat(const Fmt::FormatDef &format)
{
    m_format = format;
}

QStringList DecoderGeneric::splitFixedColumns(const QString &line, const Fmt::FormatDef &format)
{
    QStringList pieces;
    for (const Fmt::FieldDef &field : format.fields)
        pieces.append(line.mid(field.StartPosition, field.Length).trimmed());
    while (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

int DecoderGeneric::headerSeparatorCount(const Fmt::FormatDef &format)
{
    const QString header = format.headerText();
    int count = 0;
    const auto countIn = [&](bool used, const QString &separator) {
        if (used && !separator.isEmpty() && header.contains(separator))
            ++count;
    };
    countIn(true, format.Separator);
    countIn(format.Separator2Used, format.Separator2);
    countIn(format.Separator3Used, format.Separator3);
    return count;
}

qint32 DecoderGeneric::slotFromField(const QString &field)
{
    QString digits;
    for (const QChar c : field)
        if (c.isDigit())
            digits.append(c);
    if (!digits.isEmpty())
        return digits.toInt();
    double sum = 0.0;
    double place = 1.0;
    for (const QChar c : field) {
        const int code = c.unicode() > 0xFF ? 0 : int(qint8(quint8(c.unicode())));
        sum += std::trunc(code * place);
        place *= 10.0;
    }
    return truncatedToInt32(sum);
}

QStringList DecoderGeneric::splitFields(const QString &text) const
{
    if (m_format.SplitMode == 1)
        return splitFixedColumns(text, m_format);
    if (m_format.Separator2Used || m_format.Separator3Used)
        return text.split(Fmt::separatorRegExp(m_format), Qt::KeepEmptyParts);
    if (m_format.Separator.isEmpty())
        return { text };
    return text.split(m_format.Separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

DecodeResult DecoderGeneric::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.timeTag = packet.timeTag;
    if (m_format.fields.isEmpty())
        return result;

    QString text = packet.text();
    const bool separated = m_format.SplitMode == 0;
    if (separated) {
        text = text.trimmed();
    } else {
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
    }
    if (m_format.CheckSumType == 1) {
        const int star = text.lastIndexOf(QLatin1Char('*'));
        if (star >= 0)
            text.truncate(star);
    }
    QStringList fields = splitFields(text);
    if (fields.isEmpty())
        return result;

    const bool hasHeader = !m_format.headerLines.isEmpty();
    if (hasHeader) {
        if (!text.startsWith(m_format.headerText()))
            return result;
        const int joined = headerSeparatorCount(m_format);
        if (separated && joined > 0 && fields.size() > joined)
            fields.erase(fields.begin() + 1, fields.begin() + 1 + joined);
    }
    if (fields.size() < m_format.fields.size())
        return result;

    const int first = (separated && hasHeader) ? 1 : 0;
    ValueMap values;
    QDate date;
    QTime timeOfDay;
    for (int i = 0; i < m_format.fields.size() && first + i < fields.size(); ++i) {
        const Fmt::FieldDef &def = m_format.fields.at(i);
        QString fieldText = fields.at(first + i);
        if ((def.DataType == dataInteger || def.DataType == dataFloat)
            && !def.translateTable.name().isEmpty())
            fieldText = def.translateTable.decode(fieldText);
        QVariantList &list = values[def.FieldType];
        bool ok = false;
        switch (def.DataType) {
        case dataInteger: {
            const qint64 read = fieldText.trimmed().toLongLong(&ok);
            // A scaled value beyond 64 bits is as bad as text that does not parse.
            const auto scaled = Math::checkedInteger<qint64>(
                std::round(double(read) * def.ScaleFactor + def.CmO));
            if (ok && scaled)
                list.append(*scaled);
            break;
        }
        case dataFloat: {
            const double read = fieldText.trimmed().toDouble(&ok);
            if (ok)
                list.append(read * def.ScaleFactor + def.CmO);
            break;
        }
        case dataText:
            if (!fieldText.isEmpty())
                list.append(fieldText);
            break;
        case dataDate: {
            const QDate read = QDate::fromString(fieldText.trimmed(), def.FormatString);
            if (read.isValid()) {
                date = read;
                list.append(QVariant());
            }
            break;
        }
        case dataTime: {
            const QTime read = Util::parseTime(fieldText.trimmed(), def.FormatString);
            if (read.isValid()) {
                timeOfDay = read;
                list.append(QVariant());
            }
            break;
        }
        default:
            break;
        }
        if (list.isEmpty())
            values.erase(def.FieldType);
    }

    Util::TimeStamp decoded;
    if (date.isValid() && timeOfDay.isValid())
        decoded.set(double(QDateTime(date, timeOfDay, Qt::UTC).toMSecsSinceEpoch()) / 1000.0);
    else if (timeOfDay.isValid()) {
        Util::TimeStamp tag;
        tag.set(packet.timeTag);
        decoded = tag.withTimeOfDay(double(timeOfDay.msecsSinceStartOfDay()) / 1000.0);
    }

    qint32 slot = 0;
    if (m_format.SlotFieldIndex != -1) {
        int k = m_format.SlotFieldIndex;
        if (!hasHeader || !separated)
            --k;
        k = std::max(k, 0);
        if (k < fields.size())
            slot = slotFromField(fields.at(k));
    }

    const auto stamped = [&](auto item, qint32 itemSlot) {
        item->getSource() = { packet.deviceId, itemSlot };
        item->setTimeTag(packet.timeTag);
        if (decoded.isValid())
            item->setDecodedTime(decoded.seconds());
        else
            item->clearDecodedTime();
        result.items.push_back(item);
        return item;
    };
    if (callsItem(values, ObservationItem::Position)) {
        auto position = stamped(std::make_shared<Data::RawDataPos>(), slot);
        position->setPosition(valueAt(values, ObsPositionX), valueAt(values, ObsPositionY),
            valueAt(values, ObsPositionZ), unitSurveyCrs);
        position->setPositionMode(truncatedToInt32(valueAt(values, ObsPositionMode)));
        position->setDiffAge(valueAt(values, ObsPositionDiffAge));
    }
    if (callsItem(values, ObservationItem::Usbl)) {
        auto usbl = stamped(std::make_shared<Data::RawDataUsbl>(), slot);
        usbl->setPosition(
            valueAt(values, ObsUsblFwd), valueAt(values, ObsUsblStbd), valueAt(values, ObsUsblDwn));
        usbl->setRefBearing(valueAt(values, ObsUsblRefBearing));
        usbl->setError(valueAt(values, ObsUsblError));
    }
    if (callsItem(values, ObservationItem::Motion)) {
        auto motion = stamped(std::make_shared<Data::RawDataMotion>(), slot);
        motion->setPitch(valueAt(values, ObsPitch));
        motion->setRoll(valueAt(values, ObsRoll));
        motion->setHeading(valueAt(values, ObsHeading));
        motion->setHeave(valueAt(values, ObsHeave));
    }
    if (callsItem(values, ObservationItem::Auxiliary)) {
        auto aux = stamped(std::make_shared<Data::RawDataAux>(), slot);
        for (const auto &[type, list] : values)
            if (isRecordAuxiliary(type))
                aux->values().push_back(
                    observationValue(type, unitGroupOfItemType(type), list.first()));
    }
    const auto depths = values.find(ObsSbeDepth);
    if (depths != values.end()) {
        const int count = int(depths->second.size());
        for (int j = 0; j < count; ++j) {
            auto sounding = stamped(std::make_shared<Data::RawDataSbe>(), count > 1 ? j + 1 : slot);
            sounding->setDepth(depths->second.at(j).toDouble());
            if (values.count(ObsSbeUsedDraft))
                sounding->setDraft(valueAt(values, ObsSbeUsedDraft, j));
            if (values.count(ObsSbeUsedSV))
                sounding->setSoundVelocity(valueAt(values, ObsSbeUsedSV, j));
            if (values.count(ObsSbeIntensity))
                sounding->setIntensity(valueAt(values, ObsSbeIntensity, j));
        }
    }

    result.decoderKind = decoderKind;
    if (!result.items.empty()) {
        result.messageId = recordMessage;
        result.status = DecodeResult::StatusDecoded;
    }
    return result;
}

} // namespace Tvl::Decode
