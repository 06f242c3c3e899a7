#pragma once

#include <QtGlobal>

namespace Tvl::Util {

// A read position over a borrowed byte buffer, for readers that step through records.
struct ByteCursor
{
    const quint8 *start = nullptr;
    qint64 count = 0;
    const quint8 *current = nullptr;
    const quint8 *end = nullptr;

    ByteCursor(const quint8 *data, qint64 byteCount)
        : start(data)
        , count(data && byteCount > 0 ? byteCount : 0)
        , current(data)
        , end(data ? data + count : nullptr)
    { }

    // Back to the start; returns the end.
    const quint8 *reset()
    {
        current = start;
        end = start ? start + count : nullptr;
        return end;
    }
};

} // namespace Tvl::Util
