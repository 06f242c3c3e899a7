#pragma once

#include "drivers/scanner/ScannerMessageCodes.h"

#include <QtGlobal>

// What the Z+F driver's worker and its online widget tell each other: the sub-types of their
// driver messages.
namespace ZFMessageCodes {

// The session's codes, which every controlled scanner shares, and the driver's own.
using namespace ScannerMessageCodes;
constexpr qint32 codeCounters = 5;

} // namespace ZFMessageCodes
