#pragma once

#include <QString>

// The scanner's login access code, kept as a secret for the user rather than
// built into the driver: the Orvix settings hold only a reference to it.
namespace RieglAccessCode {

// The default when none is stored; empty when the stored one cannot be read.
QString load();
// False, with the message, when it cannot be kept safely. An empty code goes back to the
// default.
bool store(const QString &code, QString *message);

} // namespace RieglAccessCode
