#include "data/ItemValue.h"

#include "data/ItemId.h"
#include "util/VariantStream.h"

#include <QDataStream>

#include <algorithm>
#include <charconv>

namespace Tvl::Data {

namespace {

constexpr qint32 streamVersion = 1;

// Decimal digits of a 32-bit number, sign included, as QByteArray::number writes them.
struct Digits
{
    char text[12];
    int size;

    explicit Digits(qint32 number)
        : size(int(std::to_chars(text, text + sizeof text, number).ptr - text))
    { }
};

// letter + digits + tail in one allocation.
QByteArray composeKey(char letter, qint32 number, const QByteArray &tail)
{
    const Digits digits(number);
    QByteArray key(1 + digits.size + tail.size(), Qt::Uninitialized);
    char *out = key.data();
    *out++ = letter;
    out = std::copy(digits.text, digits.text + digits.size, out);
    std::copy(tail.cbegin(), tail.cend(), out);
    return key;
}

// The keys of observation 0, made once and shared: raw items are made per received
// sentence with observation 0 in every record, and their keys would otherwise be allocated
// per record. Item types beyond the table are composed.
class ObservationZeroKeys
{
public:
    static const ObservationZeroKeys &instance()
    {
        static const ObservationZeroKeys keys;
        return keys;
    }

    const QByteArray &subKey() const { return m_subKey; }
    bool isSubKey(const QByteArray &text) const { return text == m_subKey; }
    // "T" + item type + "O0"; shared within the table, composed beyond it.
    QByteArray key(qint32 itemType) const
    {
        return itemType >= 0 && itemType < typeCount ? m_keys[itemType]
                                                     : composeKey('T', itemType, m_subKey);
    }

private:
    static constexpr qint32 typeCount = 128;

    ObservationZeroKeys()
    {
        for (qint32 type = 0; type < typeCount; ++type)
            m_keys[type] = composeKey('T', type, m_subKey);
    }

    const QByteArray m_subKey = QByteArrayLiteral("O0");
    QByteArray m_keys[typeCount];
};

} // namespace

ItemValue::ItemValue(const QByteArray &subKey, qint32 itemType, qint32 unitCode, int value)
    : subKey(subKey)
    , itemType(itemType)
    , unitCode(unitCode)
    , value(value)
{
    updateKey();
}

ItemValue::ItemValue(
    const QByteArray &subKey, qint32 itemType, qint32 unitCode, const QString &value)
    : subKey(subKey)
    , itemType(itemType)
    , unitCode(unitCode)
    , value(value)
{
    updateKey();
}

ItemValue ItemValue::observation(qint32 itemType, qint32 unitCode, double value)
{
    ItemValue record;
    record.itemType = itemType;
    record.unitCode = unitCode;
    record.value = value;
    record.setObservation(0);
    return record;
}

void ItemValue::updateKey()
{
    const ObservationZeroKeys &shared = ObservationZeroKeys::instance();
    key = shared.isSubKey(subKey) ? shared.key(itemType) : composeKey('T', itemType, subKey);
}

void ItemValue::setObservation(qint32 observation)
{
    if (observation != 0) {
        subKey = composeKey('O', observation, QByteArray());
        updateKey();
        return;
    }
    const ObservationZeroKeys &shared = ObservationZeroKeys::instance();
    subKey = shared.subKey();
    key = shared.key(itemType);
}

qint32 ItemValue::observationNumber() const
{
    int end = 1;
    while (end < subKey.size() && subKey.at(end) >= '0' && subKey.at(end) <= '9')
        ++end;
    if (end <= 1)
        return 0;
    bool ok = false;
    const qint32 number = subKey.mid(1, end - 1).toInt(&ok);
    // A digit run too long for 32 bits names no observation.
    return ok ? number : 0;
}

QString ItemValue::valueText(int decimals) const
{
    if (decimals == -1 || value.userType() != QMetaType::Double)
        return value.toString();
    return QString::number(value.toDouble(), 'f', decimals);
}

bool ItemValue::writeTo(QDataStream &stream) const
{
    stream << streamVersion << QString::fromUtf8(key) << QString::fromUtf8(subKey) << itemType
           << unitCode << value;
    return stream.status() == QDataStream::Ok;
}

bool ItemValue::readFrom(QDataStream &stream)
{
    reset();
    qint32 version = 0;
    stream >> version;
    if (version != streamVersion)
        return false;
    QString keyText;
    QString subKeyText;
    stream >> keyText >> subKeyText >> itemType >> unitCode;
    // Values are numbers and texts; any other type in a stream from outside is refused.
    if (!Util::readPlainVariant(stream, value)) {
        reset();
        return false;
    }
    key = keyText.toUtf8();
    subKey = subKeyText.toUtf8();
    return stream.status() == QDataStream::Ok;
}

void ItemValue::reset()
{
    *this = ItemValue();
}

void fillItemValue(const ItemId &id, qint32 unitCode, const QVariant &result, ItemValue &value)
{
    value.subKey = id.key();
    value.itemType = id.itemType;
    value.unitCode = unitCode;
    value.value = result;
    value.updateKey();
}

} // namespace Tvl::Data
