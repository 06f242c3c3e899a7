#pragma once

#include <QtGlobal>

// What a controlled scanner's worker and its online panel tell each other about the session:
// the sub-types of their driver messages. A driver's own codes follow these.
namespace ScannerMessageCodes {

constexpr qint32 codeConnected = 1;
constexpr qint32 codeDisconnected = 2;
constexpr qint32 codeScanning = 3;
constexpr qint32 codeStopped = 4;

} // namespace ScannerMessageCodes
