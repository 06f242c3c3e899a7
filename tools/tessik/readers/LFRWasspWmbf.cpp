/*
 * Steps through the file four bytes at a time until the sync word turns up, then takes the rest of
 * the record by its size field.
 */
#include "tessik/readers/LFRWasspWmbf.h"

#include "tessik/readers/RecordLimits.h"

#include "util/ByteReader.h"

namespace {
constexpr quint32 syncWord = 0xD4C3B2A1;
} // namespace

LFRWasspWmbf::LFRWasspWmbf()
    : FramedFileReader(false)
{ }

bool LFRWasspWmbf::readPacket(QFile &file, LogPacket &packet)
{
    QByteArray word;
    do {
        word = readExactly(file, 4);
        if (word.isEmpty())
            return false;
    } while (Tvl::Util::ByteReader(word).u32() != syncWord);
    const QByteArray sizeField = readExactly(file, 4);
    if (sizeField.isEmpty())
        return false;
    const quint32 size = Tvl::Util::ByteReader(sizeField).u32();
    // The size counts the sync word and itself, so 8 is the least; 12 leaves 4 bytes to read.
    if (size < 8 || size > maximumRecordBytes)
        return false;
    const QByteArray rest = size > 8 ? readExactly(file, size - 8) : QByteArray();
    if (size > 8 && rest.isEmpty())
        return false;
    packet.bytes = word + sizeField + rest;
    return true;
}
