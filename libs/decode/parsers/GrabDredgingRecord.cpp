#include "decode/parsers/GrabDredgingRecord.h"

namespace Tvl::Decode {

namespace {

struct DoubleField
{
    const char *key;
    double GrabDredgingRecord::*field;
};

struct IntegerField
{
    const char *key;
    qint32 GrabDredgingRecord::*field;
};

const DoubleField doubleFields[] = {
    { "WireLengthFront", &GrabDredgingRecord::WireLengthFront },
    { "WireLengthBack", &GrabDredgingRecord::WireLengthBack },
    { "WireLengthCorrecionFront", &GrabDredgingRecord::WireLengthCorrecionFront },
    { "WireLengthCorrecionBack", &GrabDredgingRecord::WireLengthCorrecionBack },
    { "BoomAngle", &GrabDredgingRecord::BoomAngle },
    { "GrabAngle", &GrabDredgingRecord::GrabAngle },
    { "USBZ", &GrabDredgingRecord::USBZ },
    { "LSBZ", &GrabDredgingRecord::LSBZ },
    { "ShellPivotFwX", &GrabDredgingRecord::ShellPivotFwX },
    { "ShellPivotBwX", &GrabDredgingRecord::ShellPivotBwX },
    { "ShellTipBwX", &GrabDredgingRecord::ShellTipBwX },
    { "ShellTipBwZ", &GrabDredgingRecord::ShellTipBwZ },
    { "ShellTipFwX", &GrabDredgingRecord::ShellTipFwX },
    { "ShellTipFwZ", &GrabDredgingRecord::ShellTipFwZ },
    { "TopWireRefX", &GrabDredgingRecord::TopWireRefX },
    { "WireDiffUSB", &GrabDredgingRecord::WireDiffUSB },
    { "UpdateTime", &GrabDredgingRecord::UpdateTime },
};

const IntegerField integerFields[] = {
    { "BucketState", &GrabDredgingRecord::BucketState },
    { "ActHoistWire", &GrabDredgingRecord::ActHoistWire },
    { "ActiveBucketIndex", &GrabDredgingRecord::ActiveBucketIndex },
    { "BucketOrientation", &GrabDredgingRecord::BucketOrientation },
};

} // namespace

GrabDredgingRecord::GrabDredgingRecord(const QMap<QString, QVariant> &values)
{
    fromValueMap(values);
}

void GrabDredgingRecord::clear()
{
    *this = GrabDredgingRecord();
}

QMap<QString, QVariant> GrabDredgingRecord::toValueMap() const
{
    QMap<QString, QVariant> values;
    for (const DoubleField &entry : doubleFields)
        values.insert(QString::fromLatin1(entry.key), this->*entry.field);
    for (const IntegerField &entry : integerFields)
        values.insert(QString::fromLatin1(entry.key), this->*entry.field);
    return values;
}

bool GrabDredgingRecord::fromValueMap(const QMap<QString, QVariant> &values)
{
    clear();
    if (!values.contains(QStringLiteral("WireLengthFront")))
        return false;
    for (const DoubleField &entry : doubleFields)
        this->*entry.field = values.value(QString::fromLatin1(entry.key)).toDouble();
    for (const IntegerField &entry : integerFields)
        this->*entry.field = values.value(QString::fromLatin1(entry.key)).toInt();
    return true;
}

} // namespace Tvl::Decode
