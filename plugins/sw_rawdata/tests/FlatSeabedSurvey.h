#pragma once

// A recording over a flat seabed for the whole-chain tests and the benchmark: one vessel at
// rest, heading north, with GNSS antenna, motion sensor and multibeam head all at its
// reference point; a survey configuration in UTM zone 31N and a raw file of simulator
// sentences (positions with motion at 10 Hz, flat-bottom pings at 10 Hz in between).

#include "data/ObservationTypes.h"
#include "decode/decoders/TvlSimuSentences.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "math/CRSDef.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cmath>

namespace FlatSeabedSurvey {

// 2021-06-09 12:00:00 UTC.
constexpr double startTime = 1623240000.0;
// The Sunday before, where SBET's week seconds count from.
constexpr double sbetWeekStart = 1622937600.0;
constexpr double latitude = 52.0;
constexpr double longitude = 3.5;
constexpr double soundVelocity = 1500.0;
constexpr int deviceId = 1;
constexpr int decoderKind = 115;
// The vessel's reference point, where every sensor sits.
constexpr int referenceOffsetId = 10;

// A GNSS receiver and a motion sensor (pitch, roll, heading and heave) at the vessel's reference
// point, fed by slot 0 of the device.
inline Tvl::SurveyConfig::SystemPositioning gnss(int id, const QString &name, int device)
{
    Tvl::SurveyConfig::SystemPositioning positioning;
    positioning.setId(id);
    positioning.setName(name);
    positioning.setOffsetId(referenceOffsetId);
    positioning.setCoordinateMode(Tvl::SurveyConfig::SystemPositioning::CoordinatesGeographic);
    positioning.setDeviceId(device);
    positioning.setSlotId(0);
    return positioning;
}

inline Tvl::SurveyConfig::SystemMotion motionSensor(int id, const QString &name, int device)
{
    Tvl::SurveyConfig::SystemMotion motion;
    motion.setId(id);
    motion.setName(name);
    motion.setObservationsEnabled(true, true, true, true);
    motion.setOffsetId(referenceOffsetId);
    motion.setDeviceId(device);
    motion.setSlotId(0);
    return motion;
}

inline Tvl::SurveyConfig::SurveyConfiguration configuration()
{
    using namespace Tvl::SurveyConfig;
    constexpr int vehicleId = 1;
    constexpr int positioningId = 2;
    constexpr int motionId = 3;
    constexpr int multibeamId = 4;
    constexpr int referenceId = referenceOffsetId;

    SurveyConfiguration config;
    config.geodeticSettings = GeodeticSettings(Tvl::Math::CRSDef(32631));
    Devices::Device simulator;
    simulator.setId(deviceId);
    simulator.setName(QStringLiteral("Simulator"));
    simulator.setState(1);
    config.devices.insertOrReplace(simulator);
    Vehicle vehicle;
    vehicle.setId(vehicleId);
    vehicle.setName(QStringLiteral("Ship"));
    vehicle.setType(eVehicleType::Vessel);
    vehicle.getOffsets().append(OffsetLocation(
        vehicleId, referenceId, QStringLiteral("Reference"), Tvl::Math::Point3D(0, 0, 0)));

    vehicle.getSystems().append(gnss(positioningId, QStringLiteral("GNSS"), deviceId).clone());
    vehicle.getSystems().append(
        motionSensor(motionId, QStringLiteral("Motion"), deviceId).clone());

    SystemMultibeam multibeam(MbeManufacturerGeneric, MbeModelGenericCombined);
    multibeam.setName(QStringLiteral("Multibeam"));
    multibeam.getTransducer(0).setOffsetId(referenceId);
    multibeam.setId(multibeamId);
    multibeam.setDeviceId(deviceId);
    multibeam.setSlotId(0);
    multibeam.renumberObservations();
    vehicle.getSystems().append(multibeam.clone());
    config.vehicles.append(vehicle);

    ComputationSettings computation;
    computation.setId(7);
    computation.VehicleID = vehicleId;
    computation.positioning.PositionSystemID = positioningId;
    computation.positioning.PositionType = 1;
    computation.positioning.PitchRollSystemID = motionId;
    computation.positioning.HeadingSystemID = motionId;
    computation.height.HeightMode = 1;
    computation.height.HeaveObsID = 0;
    computation.height.DraftMode = 1;
    computation.height.ManualDraft = 0.0;
    computation.posQuality.OverallEnabled = false;
    config.computationSettings.push_back(computation);

    EsProcessingSettings settings;
    settings.resetToDefaults(SystemKindMultibeam);
    settings.setId(multibeamId);
    settings.disableAllBlocking();
    settings.SvpUsage = 1;
    config.esProcessingSettings.push_back(settings);

    // One velocity throughout: the rays are straight.
    SvpProfile profile;
    profile.setEntries({ SvpEntry(0.0, soundVelocity), SvpEntry(1000.0, soundVelocity) });
    config.svpProfiles.addProfile(profile, true);
    return config;
}

inline bool writeConfiguration(const QString &path)
{
    return configuration().saveToFile(path);
}

// Navigation every 0.1 s from startTime, pings from 1.05 s on, and navigation 1 s past the
// last ping. The beams of a ping span swathWidth across a seabed depth below the head.
inline bool writeRawFile(
    const QString &path, int pings, int beams, double swathWidth, double depth)
{
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.openFile(path, true))
        return false;
    const int fixes = pings + 21;
    bool ok = true;
    const auto write = [&](double time, const QString &sentence) {
        ok = ok
            && writer.writeRawPacket(deviceId, 0, decoderKind, time, time - startTime,
                   sentence.toLatin1())
                > 0;
    };
    for (int k = 0; k < fixes && ok; ++k) {
        const double time = startTime + 0.1 * k;
        write(time,
            Tvl::Decode::writeSimuSentence(time, longitude, latitude, 0.0, 4, 0.0, 0.0, 0.0, 0.0));
        const int ping = k - 10;
        if (ping >= 0 && ping < pings) {
            const double pingTime = time + 0.05;
            write(pingTime,
                Tvl::Decode::writeMbeSentence(pingTime, quint32(ping + 1), beams, soundVelocity,
                    swathWidth, depth, 40.0, 3));
        }
    }
    writer.close();
    return ok;
}

// An SBET file of positions at 10 Hz over [first, last] (seconds since 1970), all at one
// place, level and heading north; 17 little-endian doubles a record, angles in radians.
inline bool writeSbet(const QString &path, double lat, double lon, double first, double last)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    const int records = int(std::lround((last - first) * 10.0)) + 1;
    for (int i = 0; i < records; ++i) {
        const double values[17] = { first - sbetWeekStart + 0.1 * i, lat * M_PI / 180.0,
            lon * M_PI / 180.0, 0.0 };
        for (double v : values)
            out << v;
    }
    return out.status() == QDataStream::Ok;
}

// Bytes of one packet that padTheMappingSize appends.
constexpr qint64 paddingRecordSize = 30 + 65536;

// Appends 64 KiB packets of a device the configuration does not have to a raw file until it
// passes the size from which readers map it, written first to scratch. Where the 1001st of
// them starts, for a cut there; -1 when not written whole.
inline qint64 padPastTheMappingSize(const QString &raw, const QString &scratch)
{
    const qint64 thousandth = QFileInfo(raw).size() + 1000 * paddingRecordSize;
    const int records = int(Tvl::Decode::ReaderTvlRaw::mapThreshold / paddingRecordSize) + 16;
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.openFile(scratch, true))
        return -1;
    const QByteArray payload(65536, 'r');
    for (int i = 0; i < records; ++i) {
        if (writer.writeRawPacket(77, 0, 0, startTime + 5.0, 0.0, payload) != paddingRecordSize)
            return -1;
    }
    writer.close();
    QFile in(scratch);
    QFile out(raw);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::Append)
        || !in.seek(in.size() - records * paddingRecordSize))
        return -1;
    while (!in.atEnd()) {
        if (out.write(in.read(1 << 20)) <= 0)
            return -1;
    }
    return thousandth;
}

} // namespace FlatSeabedSurvey
