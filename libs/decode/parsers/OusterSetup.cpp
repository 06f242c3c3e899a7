#include "decode/parsers/OusterSetup.h"

#include "decode/parsers/ParserLog.h"
#include "util/TextFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Tvl::Decode::Ouster {

namespace {

// A 128-beam sensor's angles: the first and last beams and the two about the horizon as the
// factory metadata gives them, the beams between interpolated.
const double defaultAltitudes[128] = { 21.5, 21.18, 20.88, 20.56, 20.22, 19.94, 19.62, 19.29, 18.95,
    18.61, 18.27, 17.93, 17.59, 17.25, 16.91, 16.57, 16.23, 15.89, 15.55, 15.21, 14.87, 14.52,
    14.18, 13.84, 13.5, 13.16, 12.82, 12.48, 12.14, 11.8, 11.46, 11.12, 10.78, 10.44, 10.1, 9.76,
    9.42, 9.08, 8.74, 8.4, 8.06, 7.72, 7.38, 7.04, 6.7, 6.36, 6.02, 5.68, 5.34, 4.99, 4.65, 4.31,
    3.97, 3.63, 3.29, 2.95, 2.61, 2.27, 1.93, 1.59, 1.25, 0.91, 0.57, 0.23, -0.13, -0.47, -0.81,
    -1.15, -1.48, -1.82, -2.16, -2.5, -2.84, -3.18, -3.52, -3.86, -4.19, -4.53, -4.87, -5.21, -5.55,
    -5.89, -6.23, -6.56, -6.9, -7.24, -7.58, -7.92, -8.26, -8.6, -8.94, -9.27, -9.61, -9.95, -10.29,
    -10.63, -10.97, -11.31, -11.64, -11.98, -12.32, -12.66, -13, -13.34, -13.68, -14.02, -14.35,
    -14.69, -15.03, -15.37, -15.71, -16.05, -16.39, -16.72, -17.06, -17.4, -17.74, -18.08, -18.42,
    -18.76, -19.1, -19.43, -19.77, -20.11, -20.45, -20.78, -21.06, -21.34 };

const double defaultAzimuths[128] = { 4.32, 1.48, -1.37, -4.2, 4.3, 1.47, -1.39, -4.2, 4.3, 1.47,
    -1.39, -4.2, 4.3, 1.47, -1.39, -4.2, 4.29, 1.47, -1.39, -4.2, 4.29, 1.47, -1.39, -4.2, 4.29,
    1.47, -1.4, -4.2, 4.29, 1.47, -1.4, -4.2, 4.29, 1.47, -1.4, -4.2, 4.29, 1.46, -1.4, -4.2, 4.29,
    1.46, -1.4, -4.2, 4.28, 1.46, -1.4, -4.2, 4.28, 1.46, -1.4, -4.2, 4.28, 1.46, -1.4, -4.2, 4.28,
    1.46, -1.4, -4.2, 4.28, 1.46, -1.4, -4.2, 4.28, 1.46, -1.4, -4.21, 4.27, 1.46, -1.41, -4.21,
    4.27, 1.46, -1.41, -4.21, 4.27, 1.46, -1.41, -4.21, 4.27, 1.46, -1.41, -4.21, 4.27, 1.46, -1.41,
    -4.21, 4.26, 1.46, -1.41, -4.21, 4.26, 1.46, -1.41, -4.21, 4.26, 1.45, -1.41, -4.21, 4.26, 1.45,
    -1.41, -4.21, 4.26, 1.45, -1.42, -4.21, 4.26, 1.45, -1.42, -4.21, 4.25, 1.45, -1.42, -4.21,
    4.25, 1.45, -1.42, -4.21, 4.25, 1.45, -1.42, -4.21, 4.25, 1.45, -1.42, -4.21 };

QVector<double> numbers(const QJsonValue &value)
{
    QVector<double> out;
    for (const QJsonValue &element : value.toArray())
        out.push_back(element.toDouble());
    return out;
}

} // namespace

OusterSetup::OusterSetup() = default;

OusterSetup::OusterSetup(const QVariantMap &settings)
{
    fromSettings(settings);
}

OusterSetup::~OusterSetup() = default;

void OusterSetup::reset()
{
    *this = OusterSetup();
}

void OusterSetup::setDefaults()
{
    reset();
    m_productLine = QStringLiteral("OS1-128");
    m_serialNumber = QStringLiteral("N/A");
    m_fileName = QStringLiteral("<default>");
    m_beamAltitudeAngles
        = QVector<double>(std::begin(defaultAltitudes), std::end(defaultAltitudes));
    m_beamAzimuthAngles = QVector<double>(std::begin(defaultAzimuths), std::end(defaultAzimuths));
}

bool OusterSetup::parseJson(const QString &fileName, const QByteArray &bytes)
{
    reset();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(lcDecodeParsers) << "Parse failed";
        return false;
    }
    const QJsonObject top = document.object();
    m_productLine = top.value(QStringLiteral("prod_line")).toString();
    m_serialNumber = top.value(QStringLiteral("prod_sn")).toString();
    m_fileName = fileName;
    m_jsonContent = bytes;
    m_beamAltitudeAngles = numbers(top.value(QStringLiteral("beam_altitude_angles")));
    m_beamAzimuthAngles = numbers(top.value(QStringLiteral("beam_azimuth_angles")));
    return true;
}

bool OusterSetup::fromSettings(const QVariantMap &settings)
{
    return parseJson(settings.value(QStringLiteral("JSONFile")).toString(),
        settings.value(QStringLiteral("JSONContent")).toByteArray());
}

QVariantMap OusterSetup::toSettings() const
{
    return { { QStringLiteral("JSONFile"), m_fileName },
        { QStringLiteral("JSONContent"), m_jsonContent } };
}

bool OusterSetup::loadFile(const QString &fileName)
{
    QByteArray bytes;
    if (!Util::readFileBytes(bytes, fileName) || bytes.isEmpty())
        return false;
    return parseJson(fileName, bytes);
}

} // namespace Tvl::Decode::Ouster
