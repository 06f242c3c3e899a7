#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QVector>

namespace Tvl::Decode::Ouster {

// What the decoder takes from an Ouster sensor's JSON metadata: product, serial number and
// the angles of every beam, kept with the document so that it can live in the settings.
class OusterSetup
{
public:
    OusterSetup();
    explicit OusterSetup(const QVariantMap &settings);
    virtual ~OusterSetup();
    OusterSetup(const OusterSetup &) = default;
    OusterSetup &operator=(const OusterSetup &) = default;

    void reset();
    // A 128-beam sensor, file name "<default>".
    void setDefaults();
    // False for a document that is no JSON; the set-up is then empty.
    bool parseJson(const QString &fileName, const QByteArray &bytes);
    bool fromSettings(const QVariantMap &settings);
    // "JSONFile" and "JSONContent".
    QVariantMap toSettings() const;
    // False, keeping the set-up, when the file cannot be read.
    bool loadFile(const QString &fileName);

    QString productLine() const { return m_productLine; }
    QString serialNumber() const { return m_serialNumber; }
    QString fileName() const { return m_fileName; }
    QByteArray jsonContent() const { return m_jsonContent; }
    int beamCount() const { return m_beamAzimuthAngles.size(); }
    const QVector<double> &beamAzimuthAngles() const { return m_beamAzimuthAngles; }
    const QVector<double> &beamAltitudeAngles() const { return m_beamAltitudeAngles; }

private:
    QByteArray m_jsonContent;
    QString m_productLine;
    QString m_serialNumber;
    QString m_fileName;
    QVector<double> m_beamAzimuthAngles;
    QVector<double> m_beamAltitudeAngles;
};

} // namespace Tvl::Decode::Ouster
