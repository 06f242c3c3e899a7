#pragma once

#include <QString>

// The scanner's login access code, kept as a secret for the user rather than
// built into the driver: the Orvix settings hold only a reference to it.
namespace RieglAccessCode {

// Empty when none is stored or it cannot be read.
QString load();
// False, with the message, when it cannot be kept safely.
bool store(const QString &code, QString *message);

} // namespace RieglAccessCode
