#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <map>

// Builds iXblue standard binary telegrams for tests: header of the version's layout, the
// blocks in ascending id order, then the plain byte sum as checksum, all big-endian.
class IXBlueTelegram
{
public:
    explicit IXBlueTelegram(quint8 version, quint32 validityTime)
        : m_version(version)
        , m_validityTime(validityTime)
    { }

    // Block id as the reader numbers them: n, 100 + n or 1000 + n for bit n of each mask.
    IXBlueTelegram &block(qint32 id, const QByteArray &bytes)
    {
        m_blocks[id] = bytes;
        return *this;
    }

    static qint32 headerBytes(quint8 version) { return version == 2 ? 21 : version == 5 ? 27 : 25; }

    QByteArray bytes() const
    {
        const qint32 sizeOffset = m_version == 2 ? 11 : m_version == 5 ? 17 : 15;
        quint32 masks[3] = { 0, 0, 0 };
        QByteArray body;
        for (const auto &[id, bytes] : m_blocks) {
            masks[id / 100 == 0 ? 0 : id < 1000 ? 1 : 2] |= quint32(1) << (id % 100);
            body.append(bytes);
        }
        QByteArray out;
        Tvl::Util::ByteWriter writer(out, QSysInfo::BigEndian);
        writer.u8('I');
        writer.u8('X');
        writer.u8(m_version);
        writer.u32(masks[0]);
        if (m_version != 2)
            writer.u32(masks[1]);
        writer.u32(masks[2]);
        writer.seek(sizeOffset);
        const qint32 total = headerBytes(m_version) + body.size() + 4;
        writer.u16(quint16(total));
        writer.u32(m_validityTime);
        writer.seek(headerBytes(m_version));
        writer.write(body);
        quint32 sum = 0;
        for (const char c : out)
            sum += quint8(c);
        writer.u32(sum);
        return out;
    }

    // Block contents, big-endian, offsets as the protocol lays them out.
    class Block
    {
    public:
        explicit Block(int size)
            : m_bytes(size, '\0')
            , m_writer(m_bytes, QSysInfo::BigEndian)
        { }
        Block(const Block &) = delete;
        Block &operator=(const Block &) = delete;
        Block &u8(int offset, quint8 value)
        {
            return at(offset).put(&Tvl::Util::ByteWriter::u8, value);
        }
        Block &u16(int offset, quint16 value)
        {
            return at(offset).put(&Tvl::Util::ByteWriter::u16, value);
        }
        Block &u32(int offset, quint32 value)
        {
            return at(offset).put(&Tvl::Util::ByteWriter::u32, value);
        }
        Block &f32(int offset, float value)
        {
            return at(offset).put(&Tvl::Util::ByteWriter::f32, value);
        }
        Block &f64(int offset, double value)
        {
            return at(offset).put(&Tvl::Util::ByteWriter::f64, value);
        }
        operator QByteArray() const { return m_bytes; }

    private:
        Block &at(int offset)
        {
            m_writer.seek(offset);
            return *this;
        }
        template <typename T> Block &put(void (Tvl::Util::ByteWriter::*write)(T), T value)
        {
            (m_writer.*write)(value);
            return *this;
        }

        QByteArray m_bytes;
        Tvl::Util::ByteWriter m_writer;
    };

private:
    quint8 m_version;
    quint32 m_validityTime;
    std::map<qint32, QByteArray> m_blocks;
};
