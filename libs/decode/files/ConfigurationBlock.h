#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Tvl::Decode {

// The largest configuration a data block may unpack to.
constexpr qint64 maxConfigurationBlockSize = 256LL * 1024 * 1024;

// Packs a configuration block: a big-endian length, then the zlib stream.
QByteArray compressConfigurationBlock(const QByteArray &xml);
// Unpacks a block; empty when the stored length is implausible for the stream or the
// stream is damaged, so a damaged file never asks for a huge buffer.
QByteArray uncompressConfigurationBlock(const char *data, qint64 size);

} // namespace Tvl::Decode
