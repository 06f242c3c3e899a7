#include "decode/parsers/SonarDecodeOptions.h"

namespace Tvl::Decode {

namespace {

const QString keyPosNmeaId = QStringLiteral("PosNmeaID");
const QString keyUsePosNmeaTimeTag = QStringLiteral("UsePosNmeaTimeTag");
const QString keyUseMbeBathy = QStringLiteral("UseMbeBathy");
const QString keyUseInternalMru = QStringLiteral("UseInternalMru");

} // namespace

SonarDecodeOptions::SonarDecodeOptions(const QVariantMap &settings)
{
    fromSettings(settings);
}

void SonarDecodeOptions::fromSettings(const QVariantMap &settings)
{
    *this = SonarDecodeOptions();
    if (!settings.contains(keyPosNmeaId))
        return;
    posNmeaId = settings.value(keyPosNmeaId).toInt();
    usePosNmeaTimeTag = settings.value(keyUsePosNmeaTimeTag).toBool();
    useMbeBathy = settings.value(keyUseMbeBathy).toBool();
    useInternalMru = settings.value(keyUseInternalMru).toBool();
}

void SonarDecodeOptions::toSettings(QVariantMap &settings) const
{
    settings.insert(keyPosNmeaId, posNmeaId);
    settings.insert(keyUsePosNmeaTimeTag, usePosNmeaTimeTag);
    settings.insert(keyUseMbeBathy, useMbeBathy);
    settings.insert(keyUseInternalMru, useInternalMru);
}

} // namespace Tvl::Decode
