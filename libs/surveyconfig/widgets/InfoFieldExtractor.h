#pragma once

#include <QObject>
#include <QString>
#include <QVector>

namespace Tvl::SurveyConfig {
class ComputationSettings;
class EsProcessingSettings;
class SurveyConfiguration;
class SvpProfile;
class SystemBase;
class Vehicle;
namespace Devices {
class Device;
}
} // namespace Tvl::SurveyConfig

namespace Tvl::SurveyConfigWidgets {

struct InfoField
{
    QString name;
    QString value;
};

// One item of a survey configuration as label/value texts for the configuration report.
class InfoFieldExtractor : public QObject
{
    Q_OBJECT

public:
    // Ids are resolved in the configuration, which must outlive the extractor.
    explicit InfoFieldExtractor(const SurveyConfig::SurveyConfiguration &configuration);

    QVector<InfoField> getVehicleInfo(const SurveyConfig::Vehicle &vehicle);
    QVector<InfoField> getOffsetLocationInfo(const SurveyConfig::Vehicle &vehicle);
    QVector<InfoField> getComputationInfo(const SurveyConfig::ComputationSettings &settings);
    QVector<InfoField> getDeviceInfo(const SurveyConfig::Devices::Device &device);
    QVector<InfoField> getSystemInfo(const SurveyConfig::SystemBase &system);
    QVector<InfoField> getEchoSounderInfo(const SurveyConfig::EsProcessingSettings &settings);
    QVector<InfoField> getSvpProfileInfo(const SurveyConfig::SvpProfile &profile);

private:
    void add(const QString &name, const QString &value);
    QString sourceText(int id) const;

    const SurveyConfig::SurveyConfiguration &m_configuration;
    QVector<InfoField> m_fields;
};

} // namespace Tvl::SurveyConfigWidgets
