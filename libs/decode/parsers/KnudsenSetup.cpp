#include "decode/parsers/KnudsenSetup.h"

namespace Tvl::Decode {

namespace {

const QString keyProtocolVersion = QStringLiteral("ProtocolVersion");

} // namespace

KnudsenSetup::~KnudsenSetup() = default;

bool KnudsenSetup::fromSettings(const QVariantMap &settings)
{
    if (!settings.contains(keyProtocolVersion))
        return false;
    protocolVersion = settings.value(keyProtocolVersion).toDouble();
    return true;
}

QVariantMap KnudsenSetup::toSettings() const
{
    return { { keyProtocolVersion, protocolVersion } };
}

bool KnudsenSetup::operator==(const KnudsenSetup &other) const
{
    return protocolVersion == other.protocolVersion;
}

} // namespace Tvl::Decode
