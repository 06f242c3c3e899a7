#include "decode/decoders/T20Records7k.h"

#include <QByteArray>
#include <QDebug>

#include <algorithm>

namespace Tvl::Decode {

namespace {

constexpr qint64 traceSamplesOffset = 40;
constexpr qint64 detectionsOffset = 48;
constexpr qint64 detectionSize = 32;
constexpr quint32 bottomDetectionBit = 1u << 1;

qint32 encodingOf(quint32 bitsPerSample)
{
    switch (bitsPerSample) {
    case 8:
        return 1;
    case 16:
        return 3;
    case 32:
        return 7;
    default:
        return 0;
    }
}

} // namespace

const T20Header7k *matchingT20Header7k(
    const T20Headers7k &headers, const Record7k &record, quint32 pingNumber)
{
    const QByteArray name = QByteArray::number(record.recordType) + " decoding,";
    const auto it = headers.find(record.systemEnumerator);
    if (it == headers.end()) {
        qDebug() << name.constData() << "System enum" << record.systemEnumerator << "not found";
        return nullptr;
    }
    if (it->second.pingNumber() != pingNumber) {
        qDebug() << name.constData() << "PingNumber not matching, need 10000 first!!";
        return nullptr;
    }
    return &it->second;
}

bool readT20Trace7k(const Record7k &record, T20Trace7k &trace)
{
    Util::ByteReader body = record.body();
    trace.pingNumber = body.u32();
    body.seek(8);
    trace.soundVelocity = body.f32();
    body.seek(16);
    trace.sampleRate = body.f32();
    body.seek(24);
    const float startTime = body.f32();
    const quint32 bitsPerSample = body.u32();
    body.seek(36);
    const quint32 count = body.u32();
    if (!body.ok())
        return false;
    // A sample of any width takes at least one byte, so the count is bounded by the record
    // even for a width that is not read.
    const quint64 sampleBytes = std::max<quint64>(1, (quint64(bitsPerSample) + 7) / 8);
    if (quint64(count) * sampleBytes > quint64(body.remaining()))
        return false;

    trace.firstSample = rounded7k(double(startTime) * double(trace.sampleRate));
    trace.sampleEncoding = encodingOf(bitsPerSample);
    trace.samples.assign(count, 0.0f);
    body.seek(traceSamplesOffset);
    for (float &sample : trace.samples) {
        switch (trace.sampleEncoding) {
        case 1:
            sample = body.i8();
            break;
        case 3:
            sample = body.u16();
            break;
        case 7:
            sample = float(body.u32());
            break;
        default:
            break;
        }
    }
    return body.ok();
}

const T20Header7k *decodeT20Trace7k(
    const Record7k &record, const T20Headers7k &headers, T20Trace7k &trace)
{
    Util::ByteReader body = record.body();
    const quint32 pingNumber = body.u32();
    if (!body.ok())
        return nullptr;
    const T20Header7k *header = matchingT20Header7k(headers, record, pingNumber);
    if (!header || !readT20Trace7k(record, trace))
        return nullptr;
    return header;
}

std::shared_ptr<Data::RawDataSbe> decodeT20Bathymetry7k(const Record7k &record,
    const T20Headers7k &headers, const SurveyConfig::Devices::DecoderPacket &packet)
{
    Util::ByteReader body = record.body();
    const quint32 pingNumber = body.u32();
    if (!body.ok())
        return nullptr;
    const T20Header7k *header = matchingT20Header7k(headers, record, pingNumber);
    if (!header)
        return nullptr;

    body.seek(8);
    const quint32 count = body.u32();
    body.seek(16);
    const float soundVelocity = body.f32();
    body.seek(40);
    const float recordDraft = body.f32();
    if (!body.ok()
        || quint64(count) * detectionSize + detectionsOffset > quint64(record.bodySize()))
        return nullptr;

    // The last flagged detection counts.
    float bottom = 0.0f;
    float intensity = 0.0f;
    for (quint32 k = count; k-- > 0;) {
        const qint64 start = detectionsOffset + qint64(k) * detectionSize;
        body.seek(start + 24);
        if (body.u32() & bottomDetectionBit) {
            body.seek(start);
            bottom = body.f32();
            body.seek(start + 8);
            intensity = body.f32();
            break;
        }
    }
    if (!body.ok())
        return nullptr;

    double draft = recordDraft;
    double draftOffset = 0.0;
    if (header->draft() != 0.0f || header->draftOffset() != 0.0f) {
        draft = header->draft();
        draftOffset = header->draftOffset();
    }

    auto sounding = std::make_shared<Data::RawDataSbe>();
    sounding->getSource() = { packet.deviceId, qint32(record.systemEnumerator) };
    sounding->setDecodedTime(header->decodedTime());
    sounding->setTimeTag(header->timeTag());
    sounding->setPingNumber(pingNumber);
    sounding->setDraft(draft);
    sounding->setDepth(draft - draftOffset + double(bottom));
    sounding->setIntensity(intensity);
    sounding->setSoundVelocity(soundVelocity);
    return sounding;
}

} // namespace Tvl::Decode
