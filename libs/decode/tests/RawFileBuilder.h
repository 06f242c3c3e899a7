/*
 * Supplies the inputs of raw-file tests: a configuration with one device per id, its XML packed as
 * a configuration block, and a file opened with its header in place. start comes first on a
 * writer, since the header leads the file. readAll and writeAll go round the writer and move whole
 * files as plain bytes.
 */
#pragma once

#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// A survey configuration with NMEA devices, and raw files written through the writer.
namespace RawFileBuilder {

// The devices differ in id and name only; driver name and time tag method are shared.
inline Tvl::SurveyConfig::SurveyConfiguration configurationWithDevices(
    std::initializer_list<int> deviceIds, int timeTagMethod = 2)
{
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    for (int id : deviceIds) {
        Tvl::SurveyConfig::Devices::Device device;
        device.setId(id);
        device.setName(QStringLiteral("GNSS %1").arg(id));
        device.setDllName(QStringLiteral("OrvixDrv_NMEA.dll"));
        Tvl::SurveyConfig::Devices::sDriverSettings settings;
        settings.timeTagMethod = timeTagMethod;
        device.setDriverSettings(settings);
        configuration.devices.insertOrReplace(device);
    }
    return configuration;
}

inline QByteArray configurationBlock(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    QByteArray xml;
    configuration.saveToByteArray(xml);
    return Tvl::Decode::compressConfigurationBlock(xml);
}

// Opens a raw file whose header carries the sequence number.
inline bool start(Tvl::Decode::FileWriterTvl &writer, const QString &path, int sequenceNumber)
{
    if (!writer.openFile(path, true))
        return false;
    Tvl::Decode::TvlFileHeader header;
    header.sequenceNumber = sequenceNumber;
    // A header written only in part counts as failure.
    return writer.writeHeader(header) == Tvl::Decode::TvlFileHeader::size;
}

// An unreadable path and an empty file give the same empty array.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate leaves no tail of a longer former file.
inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace RawFileBuilder
