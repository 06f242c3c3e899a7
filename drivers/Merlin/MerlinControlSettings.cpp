#include "MerlinControlSettings.h"

namespace {

const QString activeKey = QStringLiteral("ScannerActive");
const QString rateKey = QStringLiteral("ScanRate");

} // namespace

MerlinControlSettings::~MerlinControlSettings() = default;

QVariantMap MerlinControlSettings::toMap() const
{
    return { { activeKey, scannerActive }, { rateKey, scanRate } };
}

bool MerlinControlSettings::fromMap(const QVariantMap &map)
{
    if (!map.contains(activeKey))
        return false;
    scannerActive = map.value(activeKey).toBool();
    scanRate = map.value(rateKey).toInt();
    return true;
}

QList<QByteArray> MerlinControlSettings::commandLines() const
{
    QList<QByteArray> lines { QStringLiteral("I%1\n").arg(scanRate).toLatin1() };
    const char *const starting[] = { "P\n", "S\n", "A\n" };
    const char *const stopping[] = { "B\n", "T\n", "Q\n" };
    for (const char *line : scannerActive ? starting : stopping)
        lines.append(QByteArray(line));
    return lines;
}
