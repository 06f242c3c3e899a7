#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace Tvl::Util {

using Sha1Digest = std::array<quint8, 20>;

// The SHA-1 digest of the bytes: with the processor's own instructions for it where it has
// them (several times faster), else through Qt.
Sha1Digest sha1(const char *data, qint64 size);
inline Sha1Digest sha1(const QByteArray &bytes)
{
    return sha1(bytes.constData(), bytes.size());
}

} // namespace Tvl::Util
