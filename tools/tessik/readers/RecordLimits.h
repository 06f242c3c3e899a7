#pragma once

#include <QtGlobal>

// The largest record a framed reader takes from a length field; a larger length is a
// damaged record, never an allocation of gigabytes.
constexpr qint64 maximumRecordBytes = qint64(64) * 1024 * 1024;
