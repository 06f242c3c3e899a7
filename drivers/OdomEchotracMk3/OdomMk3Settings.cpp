#include "OdomMk3Settings.h"

namespace {

const QString enableKey = QStringLiteral("EnableAnnotation");
const QString utcKey = QStringLiteral("UseUTC");
const QString lineEndsPrefix = QStringLiteral("SOLEOL");
const QString fixesPrefix = QStringLiteral("FIX");

struct Item
{
    const char *name;
    bool OdomMk3ItemSet::*flag;
};

const Item items[] = {
    { "FixNumber", &OdomMk3ItemSet::fixNumber },
    { "Date", &OdomMk3ItemSet::date },
    { "Time", &OdomMk3ItemSet::time },
    { "PlannedLineName", &OdomMk3ItemSet::plannedLineName },
    { "LogFileName", &OdomMk3ItemSet::logFileName },
    { "Position", &OdomMk3ItemSet::position },
    { "UserText", &OdomMk3ItemSet::userText },
};

const QString textItem = QStringLiteral("UserTextString");

void readSet(const QVariantMap &map, const QString &prefix, OdomMk3ItemSet &set)
{
    for (const Item &item : items) {
        set.*item.flag = map.value(prefix + QLatin1String(item.name), false).toBool();
    }
    set.userTextString = map.value(prefix + textItem).toString();
}

void writeSet(QVariantMap &map, const QString &prefix, const OdomMk3ItemSet &set)
{
    for (const Item &item : items) {
        map.insert(prefix + QLatin1String(item.name), set.*item.flag);
    }
    map.insert(prefix + textItem, set.userTextString);
}

} // namespace

bool OdomMk3ItemSet::operator==(const OdomMk3ItemSet &other) const
{
    return fixNumber == other.fixNumber && date == other.date && time == other.time
        && plannedLineName == other.plannedLineName && logFileName == other.logFileName
        && position == other.position && userText == other.userText
        && userTextString == other.userTextString;
}

OdomMk3Settings::OdomMk3Settings()
{
    lineEnds.date = true;
    lineEnds.plannedLineName = true;
}

bool OdomMk3Settings::fromMap(const QVariantMap &map)
{
    *this = OdomMk3Settings();
    if (!map.contains(enableKey)) {
        return false;
    }
    enableAnnotation = map.value(enableKey).toBool();
    useUtc = map.value(utcKey, false).toBool();
    readSet(map, lineEndsPrefix, lineEnds);
    readSet(map, fixesPrefix, fixes);
    return true;
}

QVariantMap OdomMk3Settings::toMap() const
{
    QVariantMap map { { enableKey, enableAnnotation }, { utcKey, useUtc } };
    writeSet(map, lineEndsPrefix, lineEnds);
    writeSet(map, fixesPrefix, fixes);
    return map;
}
