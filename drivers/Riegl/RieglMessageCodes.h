#pragma once

#include "drivers/scanner/ScannerMessageCodes.h"

#include <QtGlobal>

// What the RIEGL driver's worker and its online widget tell each other: the sub-types of their
// driver messages.
namespace RieglMessageCodes {

// The session's codes, which every controlled scanner shares, and the driver's own.
using namespace ScannerMessageCodes;
constexpr qint32 codeReboot = 6;
constexpr qint32 codeShutdown = 7;

} // namespace RieglMessageCodes
