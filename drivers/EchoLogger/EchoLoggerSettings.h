#pragma once

#include <QVariantMap>

// Whether the EchoLogger sends binary frames; ASCII when the key is absent.
namespace EchoLoggerSettings {

bool binaryMode(const QVariantMap &detailedSettings);
QVariantMap withBinaryMode(bool binary);

} // namespace EchoLoggerSettings
