#pragma once

#include "util/ByteReader.h"

#include <QtGlobal>

#include <array>

namespace Tvl::Decode {

// The start of the last navigation record's header, whose accuracies later positions carry.
class NavigationRecord7k
{
public:
    static constexpr qint64 size = 41;

    // Copies the first bytes of a header; a header too short is refused and nothing changes.
    bool store(Util::ByteReader header);

    // No record stored yet, or one without a vertical reference.
    bool isEmpty() const;
    float horizontalAccuracy() const;
    float heightAccuracy() const;

private:
    float f32At(qint64 offset) const;

    std::array<char, size> m_bytes {};
};

} // namespace Tvl::Decode
