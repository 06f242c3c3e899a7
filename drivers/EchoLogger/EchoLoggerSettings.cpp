#include "EchoLoggerSettings.h"

namespace EchoLoggerSettings {

namespace {

const QString binaryKey = QStringLiteral("UseBinaryMode");

} // namespace

bool binaryMode(const QVariantMap &detailedSettings)
{
    return detailedSettings.value(binaryKey, false).toBool();
}

QVariantMap withBinaryMode(bool binary)
{
    return { { binaryKey, binary } };
}

} // namespace EchoLoggerSettings
