/*
 * Reads a raw survey file through the decoding library's reader, with packet decoding switched
 * off, and passes on the recorded bytes. open() keeps that reader only when the file opens, and
 * lists the devices of the stored configuration as ports. readNext() then gives the payload of raw
 * packet records and passes over the others; without an open file it returns false.
 */
#include "tessik/readers/LFRTvlRaw.h"

#include "decode/files/RawReadResult.h"
#include "decode/tvlraw/ReaderTvlRaw.h"

LFRTvlRaw::LFRTvlRaw() = default;

LFRTvlRaw::~LFRTvlRaw() = default;

LogFileInfo LFRTvlRaw::open(const QString &path)
{
    close();
    LogFileInfo info;
    info.hasTimeTags = true;
    auto reader = std::make_unique<Tvl::Decode::ReaderTvlRaw>();
    reader->keepRecordBytes = true;
    reader->decodePackets = false;
    // Packets recorded before logging started or after it stopped are sent too.
    reader->decodeAll = true;
    // On failure the local reader is dropped and m_reader stays null, while hasTimeTags is already
    // set in the result.
    if (!reader->open(path))
        return info;
    for (const auto &entry : reader->configuration().devices.getDevices()) {
        const auto &port = entry.second.getPortProperties();
        RecordedPort recorded;
        recorded.ip = port.networkIp;
        recorded.portNumber = port.primaryPortNumber();
        recorded.connectionType = port.connectionType;
        recorded.name = entry.second.getName();
        recorded.portId = entry.first;
        info.recordedPorts.append(recorded);
    }
    m_reader = std::move(reader);
    info.opened = true;
    return info;
}

void LFRTvlRaw::close()
{
    if (m_reader)
        m_reader->close();
    m_reader.reset();
}

bool LFRTvlRaw::rewind()
{
    if (m_reader)
        m_reader->rewind();
    return true;
}

bool LFRTvlRaw::readNext(LogPacket &packet)
{
    packet.clear();
    packet.time = 0.0;
    if (!m_reader)
        return false;
    while (true) {
        Tvl::Decode::RawReadResult result;
        m_reader->readNext(result);
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            return false;
        const auto &record = m_reader->currentRecord();
        const QByteArray &bytes = m_reader->recordBytes();
        if (result.recordType != rawPacketRecord || bytes.isEmpty())
            continue;
        // The record may state more bytes than were read, so the smaller count bounds the payload:
        // length 120, 100 bytes held and a header of 40 give 60 bytes.
        const qint64 end = std::min<qint64>(record.length, bytes.size());
        if (record.headerSize <= 0 || end - record.headerSize < 1)
            continue;
        packet.portId = record.deviceId;
        packet.time = record.packetTime;
        packet.bytes = bytes.mid(record.headerSize, static_cast<int>(end - record.headerSize));
        return true;
    }
}
