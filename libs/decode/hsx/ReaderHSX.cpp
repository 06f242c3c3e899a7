/*
 * Replays a main file together with the companion of the same base name. readNext() first drains
 * the companion, which supplies the positions, and then the main file, whose own positions are
 * left out meanwhile. Both go through readGroup(), which filters, decodes and counts records until
 * something comes out. readConfiguration() works from the parsed headers alone and does not move
 * the read positions.
 */
#include "decode/hsx/ReaderHSX.h"

#include "decode/hsx/HSXConfigReader.h"
#include "decode/hsx/HSXDecoder.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/vehicle/VehicleUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace Tvl::Decode::Hsx {

namespace {

// Records of multibeam and single-beam soundings.
bool isSoundingKeyword(const QString &keyword)
{
    static const char *const soundings[] = { "RMB", "RMS", "SB2", "EC1", "EC2", "EC3" };
    return std::any_of(std::begin(soundings), std::end(soundings),
        [&keyword](const char *name) { return keyword == QLatin1String(name); });
}

} // namespace

ReaderHSX::ReaderHSX() = default;

ReaderHSX::~ReaderHSX() = default;

bool ReaderHSX::formatFlag(int) const
{
    return false;
}

int ReaderHSX::formatCapabilities() const
{
    return 7;
}

bool ReaderHSX::limitsConfigurationToSeenDevices() const
{
    return true;
}

bool ReaderHSX::open(const QString &path)
{
    close();
    // A companion of an earlier file must not be replayed with this one.
    m_companion.close();
    if (!m_main.open(path))
        return false;
    m_summary.clear();
    // Kept from the header once, as each decoder made later needs the same values.
    m_mainDate = m_main.header().date;
    m_headCount = m_main.header().headCount();
    const QFileInfo info(path);
    // Only the last suffix is replaced: "line.01.HSX" looks for "line.01.RAW".
    const QString companionPath
        = info.dir().filePath(info.completeBaseName() + QStringLiteral(".RAW"));
    // A file that is itself a companion looks for no other, or a .RAW file would find itself. The
    // companion takes the date of the main file, so that both share one time base. If it cannot be
    // opened, the main file is read alone.
    if (!m_main.isCompanion() && QFileInfo::exists(companionPath)
        && m_companion.open(companionPath))
        m_companionDate = m_mainDate;
    return true;
}

bool ReaderHSX::isOpen() const
{
    return m_main.isOpen();
}

// The summary is not cleared here and can still be read after closing.
void ReaderHSX::close()
{
    m_main.close();
    m_companion.close();
}

void ReaderHSX::rewind()
{
    m_summary.clear();
    if (!m_main.isOpen())
        return;
    m_main.rewind();
    if (m_companion.isOpen())
        m_companion.rewind();
}

RawReadSummary ReaderHSX::readSummary() const
{
    return m_summary;
}

int ReaderHSX::progressPercent() const
{
    // Follows the main file only, so it stands still while the companion is being read.
    return m_main.isOpen() ? m_main.progressPercent() : 0;
}

void ReaderHSX::readGroup(HSXLineFile &file, RawReadResult &result)
{
    // Tells which member is read and picks the date, while isCompanion() goes by the suffix. The
    // two differ when a companion file was opened as the main one: it is then filtered like a
    // companion but has the main date.
    const bool companion = &file == &m_companion;
    for (;;) {
        HSXGroup group = file.readGroup();
        result.status = group.isEmpty() ? RawReadResult::StatusEnd : RawReadResult::StatusRecord;
        if (group.isEmpty())
            return;
        const bool companionFile = file.isCompanion();
        auto &records = group.records;
        for (auto it = records.begin(); it != records.end();) {
            const QString keyword = it->first().left(3);
            // From a companion only positions and their quality are used. In the main file POS is
            // dropped while a companion is open, so that positions do not come twice.
            const bool drop = companionFile
                ? keyword != QLatin1String("RAW") && keyword != QLatin1String("POS")
                    && keyword != QLatin1String("QUA")
                : m_companion.isOpen() && keyword == QLatin1String("POS");
            it = drop ? records.erase(it) : it + 1;
        }
        if (records.empty())
            continue;
        // Unit and head count always come from the main header, but latencies and set-ups from the
        // header of the file being read.
        const HSXDecoder decoder(companion ? m_companionDate : m_mainDate,
            m_main.header().unitCode(), m_headCount, companionFile, file.header());
        result.items = decoder.decode(group);
        // Records that gave no items are counted too, before the loop moves on; dropped ones are
        // not.
        for (const auto &record : records) {
            const QString keyword = record.first().left(3);
            m_summary.addRecord(keyword, result.items, isSoundingKeyword(keyword));
        }
        if (!result.items.empty())
            return;
    }
}

void ReaderHSX::readNext(RawReadResult &result)
{
    result = RawReadResult();
    result.status = RawReadResult::StatusRecord;
    if (!m_main.isOpen()) {
        result.status = RawReadResult::StatusEnd;
        return;
    }
    // When the companion has nothing more to give, the items stay empty and the main file is read
    // in the same call, overwriting the end status. Bytes after the last line end keep atEnd()
    // false, and this covers that case as well.
    if (m_companion.isOpen() && !m_companion.atEnd())
        readGroup(m_companion, result);
    if (result.items.empty())
        readGroup(m_main, result);
}

void ReaderHSX::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *slotIds)
{
    // The caller always gets a configuration, an empty one if no file is open.
    configuration = std::make_shared<SurveyConfig::SurveyConfiguration>();
    if (!m_main.isOpen() || m_main.header().lines.isEmpty())
        return;
    const bool withCompanion = m_companion.isOpen();
    HSXConfigReader reader(withCompanion, *configuration);
    reader.buildFromHeader(m_main.header(), false);
    if (withCompanion)
        reader.buildFromHeader(m_companion.header(), true);
    // Has to follow both headers, because it removes what is unused and the companion may still
    // add systems.
    reader.finishVehicle(slotIds);
    reader.addSoundVelocityProfile(m_main.header());
    // The settings are made from the first vehicle, so without one there is nothing to build them
    // on.
    if (configuration->vehicles.isEmpty())
        return;
    const SurveyConfig::ComputationSettings_Ptr settings
        = SurveyConfig::VehicleUtils(configuration->vehicles.first())
              .createDefaultComputationSettings(withCompanion, 1);
    if (settings) {
        settings->height.ManualDraft = m_main.header().draft;
        configuration->computationSettings.push_back(*settings);
    }
}

} // namespace Tvl::Decode::Hsx
