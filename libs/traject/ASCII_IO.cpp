#include "traject/ASCII_IO.h"

#include "data/traject/Trajectory.h"
#include "data/traject/TrajectoryFormats.h"
#include "decode/formats/SeparatorRegExp.h"
#include "math/ScalarMath.h"
#include "traject/TextLines.h"
#include "traject/TrajectoryFieldTypes.h"
#include "traject/TrajectoryFill.h"
#include "util/MappedFile.h"
#include "util/MappedRecords.h"
#include "util/TimeConversion.h"
#include "util/TimeText.h"

#include <QDate>

namespace Tvl::Traject {

namespace {

constexpr qint64 endLength = 5000;
constexpr int dataTypeDate = 14;
constexpr int dataTypeTime = 15;

} // namespace

ASCII_IO::ASCII_IO()
    : m_file(std::make_unique<Util::MappedFile>())
{ }

ASCII_IO::ASCII_IO(const Decode::Fmt::FormatDef &format)
    : m_format(format)
    , m_file(std::make_unique<Util::MappedFile>())
{
    deriveFlags();
}

ASCII_IO::~ASCII_IO() = default;

QString ASCII_IO::fileSuffix() const
{
    return QStringLiteral("txt");
}

void ASCII_IO::deriveFlags()
{
    m_hasMotion = m_hasErrors = false;
    for (const Decode::Fmt::FieldDef &field : m_format.fields) {
        if (field.FieldType >= Pitch && field.FieldType <= Heave)
            m_hasMotion = true;
        if (field.FieldType >= PositionXError && field.FieldType <= PositionZError)
            m_hasErrors = true;
    }
}

void ASCII_IO::setImportSettings(const QVariantMap &settings)
{
    Decode::Fmt::FormatDef format;
    format.fromSettingsMap(settings, QString());
    m_format = format;
    deriveFlags();
}

void ASCII_IO::setUpdateRateLimit(double rateHz)
{
    m_minInterval = Fill::intervalForRate(rateHz);
}

QStringList ASCII_IO::split(const QString &line) const
{
    QString joined = m_format.Separator;
    if (m_format.Separator2Used)
        joined += m_format.Separator2;
    if (m_format.Separator3Used)
        joined += m_format.Separator3;
    const bool spacesOnly
        = !joined.isEmpty() && joined.trimmed().isEmpty() && !joined.contains(QLatin1Char('\t'));
    const auto behaviour = spacesOnly ? Qt::SkipEmptyParts : Qt::KeepEmptyParts;
    if (m_format.Separator2Used || m_format.Separator3Used)
        return line.split(Decode::Fmt::separatorRegExp(m_format), behaviour);
    const QChar separator
        = m_format.Separator.isEmpty() ? QLatin1Char(',') : m_format.Separator.at(0);
    return line.split(separator, behaviour);
}

void ASCII_IO::store(int observationType, double value)
{
    switch (observationType) {
    case Pitch:
        m_motion.pitch = float(value);
        break;
    case Roll:
        m_motion.roll = float(value);
        break;
    case Heading:
        m_motion.heading = float(value);
        break;
    case Heave:
        m_motion.heave = float(value);
        break;
    case PositionX:
        m_position.x = value;
        break;
    case PositionY:
        m_position.y = value;
        break;
    case PositionZ:
        m_position.z = float(value);
        break;
    case PositionQI:
        // A quality that is no qint16 counts as 0, like a number that does not read.
        m_position.quality = Math::checkedInteger<qint16>(value).value_or(0);
        break;
    case PositionXError:
        m_position.sigmaX = float(value);
        break;
    case PositionYError:
        m_position.sigmaY = float(value);
        break;
    case PositionZError:
        m_position.sigmaZ = float(value);
        break;
    default:
        break;
    }
}

bool ASCII_IO::parseLine(const QString &line)
{
    const QStringList parts = split(line);
    m_position = Position();
    m_motion = Motion();
    m_time = 0.0;
    if (m_format.fields.isEmpty() || parts.size() < m_format.fields.size())
        return false;
    bool ok = true;
    for (int i = 0; i < m_format.fields.size(); ++i) {
        const Decode::Fmt::FieldDef &field = m_format.fields[i];
        const QString &part = parts[i];
        if (field.isNumeric()) {
            const QString text
                = field.translateTable.name().isEmpty() ? part : field.translateTable.decode(part);
            // A number that does not read counts as 0.
            const double value
                = Math::scaleAndOffset(text.trimmed().toDouble(), field.CmO, field.ScaleFactor);
            store(field.FieldType, value);
        } else if (field.DataType == dataTypeDate) {
            QDate date = QDate::fromString(part.trimmed(), field.FormatString);
            if (!date.isValid()) {
                ok = false;
                continue;
            }
            m_time += Util::secondsFromDateAndTimeOfDay(date.year(), date.month(), date.day(), 0.0);
        } else if (field.DataType == dataTypeTime) {
            const double seconds = Util::parseTimeText(part.trimmed(), field.FormatString);
            if (seconds == Util::parseTimeTextFailed) {
                ok = false;
                continue;
            }
            m_time += seconds;
        }
    }
    m_position.time = m_motion.time = m_time;
    return ok;
}

FileInfo ASCII_IO::open(const QString &path, bool forReading)
{
    FileInfo info;
    info.sourceFormat = info.fileFormat = FormatUserAscii;
    close();
    if (!forReading || !m_file->open(path))
        return info;
    m_path = path;
    const TextLines lines(m_file->begin(), m_file->size());
    QString firstText, lastText;
    double start = 0.0, end = 0.0;
    bool firstFound = false, lastFound = false;
    lines.forEach([&](const TextLines::Line &line) {
        if (line.offset >= endLength)
            return false;
        if (parseLine(line.text)) {
            firstText = line.text;
            start = m_time;
            firstFound = true;
            return false;
        }
        return true;
    });
    const auto tail = lines.linesFrom(lines.size() - endLength);
    for (auto it = tail.rbegin(); it != tail.rend() && firstFound; ++it) {
        if (parseLine(it->text)) {
            lastText = it->text;
            end = m_time;
            lastFound = true;
            break;
        }
    }
    if (!firstFound || !lastFound)
        return info;
    info.valid = true;
    info.geographic = m_format.usesWgs84Option();
    info.relativeTimes = false;
    info.startTime = start;
    info.endTime = end;
    const qint64 meanLength = (firstText.size() + lastText.size()) / 2;
    info.positionCount = meanLength > 0 ? m_file->size() / meanLength : 0;
    info.motionCount = m_hasMotion ? info.positionCount : 0;
    return info;
}

void ASCII_IO::close()
{
    m_file->close();
}

bool ASCII_IO::isOpen() const
{
    return m_file->isOpen();
}

bool ASCII_IO::read(Trajectory &trajectory, double, double, Util::IProgress *progress)
{
    if (!isOpen())
        return false;
    Fill::begin(trajectory, m_path,
        m_format.usesWgs84Option() ? Trajectory::StateGeographic : Trajectory::StateProjected,
        FormatUserAscii);
    m_readError.clear();
    const TextLines lines(m_file->begin(), m_file->size());
    double lastStored = 0.0;
    bool cancelled = false;
    Util::MappedRecords walk(*m_file);
    bool whole = true;
    qint64 readTo = 0;
    lines.forEach([&](const TextLines::Line &line) {
        whole = walk.before(line.offset, trajectory.positions.size(), trajectory.motions.size());
        if (!whole)
            return false;
        readTo = line.offset + line.length;
        if (parseLine(line.text) && Fill::intervalPassed(m_time, lastStored, m_minInterval)) {
            m_position.secondHeight = m_position.z;
            m_position.flags = Fill::positionFlag | (m_hasErrors ? 0x40U : 0U);
            if (m_hasMotion)
                m_position.extra1 = m_motion.heave;
            trajectory.positions.push_back(m_position);
            if (m_hasMotion)
                trajectory.motions.push_back(m_motion);
            lastStored = m_time;
        }
        cancelled = Fill::reportProgress(progress, line.offset + line.length, lines.size());
        return !cancelled;
    });
    if (!whole || !walk.end(readTo))
        return Fill::endAtCut(trajectory, walk, m_path, m_readError);
    if (cancelled)
        return false;
    return Fill::finish(trajectory);
}

} // namespace Tvl::Traject
