/*
 * Names, lists, reads and writes the corrections of a project, and carries them through a new
 * transducer list and through settings. parameters() hands out descriptors with a type and ids,
 * which value() and setValue() use to reach a plain member or an entry of one of the two maps.
 * Latencies are keyed by system and offsets by transducer, so the transducers of one system share
 * a latency. After load() the transducers carry a placeholder name until resetTransducers()
 * supplies the real ones.
 */
#include "project/Adjust.h"

#include "util/IniSettings.h"

#include <QSettings>

QString adjustParameterName(int type, bool laser)
{
    const QString kind = laser ? QStringLiteral("Laser") : QStringLiteral("Multibeam");
    switch (type) {
    case AdjustSvpOffset: return QStringLiteral("SVP Offset");
    case AdjustPositionLatency: return QStringLiteral("Position Latency");
    case AdjustMotionLatency: return QStringLiteral("Motion Latency");
    case AdjustMotionMisalignment: return QStringLiteral("Motion Misalignment");
    case AdjustSystemLatency: return kind + QStringLiteral(" Latency");
    case AdjustOffsetForward: return kind + QStringLiteral(" Offset Forward");
    case AdjustOffsetStarboard: return kind + QStringLiteral(" Offset Starboard");
    default: return QStringLiteral("???");
    }
}

QString adjustParameterUnit(int type)
{
    switch (type) {
    case AdjustSvpOffset: return QStringLiteral("m/s");
    case AdjustPositionLatency:
    case AdjustMotionLatency:
    case AdjustSystemLatency: return QStringLiteral("milliseconds");
    case AdjustMotionMisalignment: return QStringLiteral("deg");
    case AdjustOffsetForward:
    case AdjustOffsetStarboard: return QStringLiteral("m");
    default: return QStringLiteral("???");
    }
}

// Motion and system latency have no case of their own and take the default of 0 decimals, while
// position latency gets 2.
double adjustParameterDecimals(int type)
{
    switch (type) {
    case AdjustSvpOffset: return 1.0;
    case AdjustPositionLatency: return 2.0;
    case AdjustMotionMisalignment: return 1.0;
    case AdjustOffsetForward:
    case AdjustOffsetStarboard: return 3.0;
    default: return 0.0;
    }
}

std::vector<AdjustParameter> Adjust::parameters() const
{
    std::vector<AdjustParameter> list;
    const auto add = [&](int type, int32_t transducerId, int32_t systemId, const QString &name) {
        list.push_back({ name, transducerId, systemId, type });
    };
    // Laser data gets no sound velocity entry, so the list then starts with the position latency.
    if (!bLaserData)
        add(AdjustSvpOffset, -1, 0, adjustParameterName(AdjustSvpOffset, false));
    for (int type : { AdjustPositionLatency, AdjustMotionLatency, AdjustMotionMisalignment })
        add(type, -1, 0, adjustParameterName(type, bLaserData));
    int position = 1;
    for (const auto &[systemId, latency] : latencies) {
        Q_UNUSED(latency);
        QString name = adjustParameterName(AdjustSystemLatency, bLaserData);
        // The number is the place in the map's order, not the system id: systems 7 and 12 give
        // "Multibeam Latency1" and "Multibeam Latency2". A single system gets no number.
        if (latencies.size() > 1)
            name += QString::number(position);
        add(AdjustSystemLatency, -1, systemId, name);
        ++position;
    }
    for (const auto &[transducerId, entry] : transducers) {
        for (int type : { AdjustOffsetStarboard, AdjustOffsetForward }) {
            QString name = adjustParameterName(type, bLaserData);
            if (transducers.size() > 1)
                name += QStringLiteral(" - ") + entry.name;
            add(type, transducerId, entry.systemId, name);
        }
    }
    return list;
}

// Looks ids up with find, so a descriptor whose system or transducer has since gone reads as 0 and
// adds no entry.
double Adjust::value(const AdjustParameter &parameter) const
{
    switch (parameter.type) {
    case AdjustSvpOffset: return dSvpOffset;
    case AdjustPositionLatency: return dPositionLatency;
    case AdjustMotionLatency: return dMruLatency;
    case AdjustMotionMisalignment: return dMruMisAlignment;
    case AdjustSystemLatency: {
        const auto it = latencies.find(parameter.systemId);
        return it == latencies.end() ? 0.0 : it->second;
    }
    case AdjustOffsetForward:
    case AdjustOffsetStarboard: {
        const auto it = transducers.find(parameter.transducerId);
        if (it == transducers.end())
            return 0.0;
        return parameter.type == AdjustOffsetForward ? it->second.offset.x : it->second.offset.y;
    }
    default: return 0.0;
    }
}

// The map cases use operator[], which inserts an entry for an unknown id; ids taken from a current
// parameters() list only change existing ones. The system id comes before the transducer id here,
// the reverse of their order in AdjustParameter, and a swap would still compile.
void Adjust::setValue(int type, int32_t systemId, int32_t transducerId, double v)
{
    switch (type) {
    case AdjustSvpOffset: dSvpOffset = v; break;
    case AdjustPositionLatency: dPositionLatency = v; break;
    case AdjustMotionLatency: dMruLatency = v; break;
    case AdjustMotionMisalignment: dMruMisAlignment = v; break;
    case AdjustSystemLatency: latencies[systemId] = v; break;
    case AdjustOffsetForward: transducers[transducerId].offset.x = v; break;
    case AdjustOffsetStarboard: transducers[transducerId].offset.y = v; break;
    default: break;
    }
}

void Adjust::setValue(const AdjustParameter &parameter, double v)
{
    setValue(parameter.type, parameter.systemId, parameter.transducerId, v);
}

// Measures against zero, not against earlier values: a correction set back to 0 no longer reports
// its group. An offset counts for two groups, so an offset alone gives 2 | 4 = 6, and a sound
// velocity offset with a system latency gives 1 | 4 = 5.
int Adjust::changedGroups() const
{
    bool offsets = false;
    for (const auto &entry : transducers) {
        const Tvl::Math::Point3D &o = entry.second.offset;
        offsets = offsets || o.x != 0.0 || o.y != 0.0 || o.z != 0.0;
    }
    bool anyLatency = false;
    for (const auto &entry : latencies)
        anyLatency = anyLatency || entry.second != 0.0;
    int groups = 0;
    if (dSvpOffset != 0.0)
        groups |= GroupSoundVelocity;
    if (dPositionLatency != 0.0 || dMruLatency != 0.0 || dMruMisAlignment != 0.0 || offsets)
        groups |= GroupNavigation;
    if (offsets || anyLatency)
        groups |= GroupSensors;
    return groups;
}

void Adjust::resetTransducers(const std::vector<TransducerRef> &list, bool laser)
{
    bLaserData = laser;
    const std::map<int32_t, Transducer> oldTransducers = std::move(transducers);
    const std::map<int32_t, double> oldLatencies = std::move(latencies);
    // A moved-from map is valid but its content is unspecified, so both are cleared before being
    // filled again.
    transducers.clear();
    latencies.clear();
    for (const TransducerRef &ref : list) {
        Transducer entry;
        entry.name = ref.name;
        entry.systemId = ref.systemId;
        const auto old = oldTransducers.find(ref.transducerId);
        // An offset survives only if the transducer id still belongs to the same system; otherwise
        // it restarts at 0. The name is taken from the new list in either case.
        if (old != oldTransducers.end() && old->second.systemId == ref.systemId)
            entry.offset = old->second.offset;
        transducers[ref.transducerId] = entry;
        // The latency follows the system id alone, so it is kept even when the system's
        // transducers have changed. Several transducers of one system write the same value again.
        const auto latency = oldLatencies.find(ref.systemId);
        latencies[ref.systemId] = latency == oldLatencies.end() ? 0.0 : latency->second;
    }
}

// Starts from a default object, so nothing of the previous state remains and absent keys give
// zeros and no transducers.
void Adjust::load(QSettings &settings)
{
    *this = Adjust();
    dSvpOffset = settings.value(QStringLiteral("Adjust/SvpOffset"), 0.0).toDouble();
    dPositionLatency = settings.value(QStringLiteral("Adjust/PositionLatency"), 0.0).toDouble();
    dMruLatency = settings.value(QStringLiteral("Adjust/MruLatency"), 0.0).toDouble();
    dMruMisAlignment = settings.value(QStringLiteral("Adjust/MruMisAlignment"), 0.0).toDouble();
    bLaserData = settings.value(QStringLiteral("Adjust/LaserData"), false).toBool();
    const int count = settings.value(QStringLiteral("Adjust/TransducerCount"), 0).toInt();
    // The count comes from the file: only the entries that are there are walked, each of them
    // up to the count, also past one whose line was lost.
    settings.beginGroup(QStringLiteral("Adjust"));
    // childKeys() returns names relative to the open group, hence the prefix without "Adjust/".
    // The group has to be closed again before the loop, whose keys carry the full path.
    const std::vector<int> present = Tvl::Util::numberedNames(
        settings.childKeys(), QStringLiteral("Transducer"), QStringLiteral("-TransducerID"));
    settings.endGroup();
    for (const int n : present) {
        // With a count of 2, entry 3 is skipped even if its keys are present.
        if (n < 1 || n > count)
            continue;
        const QString prefix = QStringLiteral("Adjust/Transducer") + QString::number(n);
        const int32_t systemId = settings.value(prefix + QStringLiteral("-SystemID"), 0).toInt();
        const int32_t transducerId
            = settings.value(prefix + QStringLiteral("-TransducerID"), 0).toInt();
        // Missing or unreadable ids read as 0, so an entry needs both ids above 0 to be taken.
        if (systemId <= 0 || transducerId <= 0)
            continue;
        Transducer entry;
        // The name is not among the saved keys; resetTransducers() replaces this placeholder.
        entry.name = QStringLiteral("?");
        entry.systemId = systemId;
        entry.offset = Tvl::Math::Point3D(
            settings.value(prefix + QStringLiteral("-OffsetFwd"), 0.0).toDouble(),
            settings.value(prefix + QStringLiteral("-OffsetStbd"), 0.0).toDouble(), 0.0);
        transducers[transducerId] = entry;
        // Each transducer entry carries the latency of its system. If entries of one system
        // differ, the one read last wins.
        latencies[systemId] = settings.value(prefix + QStringLiteral("-Latency"), 0.0).toDouble();
    }
}

// Writes entries numbered from 1 without removing older ones. After saving 3 transducers and then
// 2 into the same settings, the keys of entry 3 remain, and the count of 2 makes load() pass over
// them.
void Adjust::save(QSettings &settings) const
{
    settings.setValue(QStringLiteral("Adjust/SvpOffset"), dSvpOffset);
    settings.setValue(QStringLiteral("Adjust/PositionLatency"), dPositionLatency);
    settings.setValue(QStringLiteral("Adjust/MruLatency"), dMruLatency);
    settings.setValue(QStringLiteral("Adjust/MruMisAlignment"), dMruMisAlignment);
    settings.setValue(QStringLiteral("Adjust/LaserData"), bLaserData);
    settings.setValue(
        QStringLiteral("Adjust/TransducerCount"), static_cast<int>(transducers.size()));
    int n = 1;
    for (const auto &[transducerId, entry] : transducers) {
        const QString prefix = QStringLiteral("Adjust/Transducer") + QString::number(n);
        // A system without a latency entry is written as 0, the same value that value() reports
        // for it.
        const auto latency = latencies.find(entry.systemId);
        settings.setValue(prefix + QStringLiteral("-SystemID"), entry.systemId);
        settings.setValue(prefix + QStringLiteral("-TransducerID"), transducerId);
        settings.setValue(prefix + QStringLiteral("-Latency"),
            latency == latencies.end() ? 0.0 : latency->second);
        // Only x and y are stored; load() sets z to 0.
        settings.setValue(prefix + QStringLiteral("-OffsetFwd"), entry.offset.x);
        settings.setValue(prefix + QStringLiteral("-OffsetStbd"), entry.offset.y);
        ++n;
    }
}
