#include "decode/decoders/PicoMBStatus.h"

namespace Tvl::Decode {

namespace {

QString registerKey(int position)
{
    return QStringLiteral("Reg") + QString::number(position);
}

} // namespace

PicoMBStatus::~PicoMBStatus() = default;

QVariantMap PicoMBStatus::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("Valid"), valid);
    map.insert(QStringLiteral("Model"), model);
    map.insert(QStringLiteral("Firmware"), firmware);
    map.insert(QStringLiteral("Array1Temp"), array1Temp);
    map.insert(QStringLiteral("Array2Temp"), array2Temp);
    map.insert(QStringLiteral("TopsideTemp"), topsideTemp);
    map.insert(QStringLiteral("RegCount"), static_cast<qulonglong>(registerWords.size()));
    for (int i = 0; i < registerWords.size(); ++i) {
        map.insert(registerKey(i + 1), registerWords.at(i));
    }
    return map;
}

bool PicoMBStatus::fromMap(const QVariantMap &map)
{
    *this = PicoMBStatus();
    if (!map.contains(QStringLiteral("Valid"))) {
        return false;
    }
    valid = map.value(QStringLiteral("Valid")).toBool();
    model = map.value(QStringLiteral("Model")).toInt();
    firmware = map.value(QStringLiteral("Firmware")).toInt();
    array1Temp = map.value(QStringLiteral("Array1Temp")).toFloat();
    array2Temp = map.value(QStringLiteral("Array2Temp")).toFloat();
    topsideTemp = map.value(QStringLiteral("TopsideTemp")).toFloat();
    const int count = map.value(QStringLiteral("RegCount")).toInt();
    for (int i = 1; i <= count; ++i) {
        registerWords.append(map.value(registerKey(i)).toUInt());
    }
    return true;
}

} // namespace Tvl::Decode
