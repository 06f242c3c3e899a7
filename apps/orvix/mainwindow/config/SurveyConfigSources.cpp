#include "mainwindow/config/SurveyConfigSources.h"

#include "acquisition/drivers/DriverConfiguration.h"
#include "decode/files/FileTypes.h"
#include "decode/qinsy/QINSyXMLReader.h"
#include "decode/registry/ReaderFactory.h"
#include "geodesy/UtmZone.h"
#include "mainwindow/templates/SurveyConfigTemplateList.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/ObservationDef.h"
#include "surveyconfig/svp/SvpProfile.h"

#include <cmath>

using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::SurveyConfiguration_Ptr;

namespace SurveyConfigSources {

namespace {

void keepSettingsInStep(SurveyConfiguration &configuration)
{
    configuration.syncComputationSettings();
    configuration.syncDredgeSettings();
    configuration.syncEsProcessingSettings();
}

} // namespace

QString builtInTemplateName()
{
    return QStringLiteral("Empty Survey Vessel.xml");
}

std::vector<SurveyConfigTemplate> templateChoices(const QString &folder)
{
    std::vector<SurveyConfigTemplate> choices;
    SurveyConfigTemplate builtIn;
    builtIn.path = builtInTemplateName();
    builtIn.picture = QPixmap(QStringLiteral(":/Orvix/Resources/Orvix.png"));
    builtIn.description = QStringList { QStringLiteral(
        "Survey Configuration with a single vessel. No I/O devices.") };
    choices.push_back(builtIn);
    SurveyConfigTemplateList list;
    list.load(folder);
    choices.insert(choices.end(), list.entries().begin(), list.entries().end());
    return choices;
}

SurveyConfiguration_Ptr create(const QString &templatePath, double latitude, double longitude)
{
    SurveyConfiguration_Ptr configuration;
    if (templatePath == builtInTemplateName()) {
        Tvl::SurveyConfig::Creator creator;
        configuration = std::make_shared<SurveyConfiguration>(
            creator.createConfiguration(QStringLiteral("Tarvelin Explorer")));
    } else {
        configuration = std::make_shared<SurveyConfiguration>();
        if (!configuration->loadFromFile(templatePath))
            return nullptr;
        configuration->filePath.clear();
    }
    const int epsg = Tvl::GDALWrapper::utmEpsgForPosition(latitude, longitude);
    configuration->geodeticSettings = Tvl::SurveyConfig::GeodeticSettings(Tvl::Math::CRSDef(epsg));
    return configuration;
}

SurveyConfiguration_Ptr importRawFile(const QString &path)
{
    const std::unique_ptr<Tvl::Decode::IRawDataReader> reader
        = Tvl::Decode::createRawDataReaderForPath(path, false);
    if (!reader || !reader->open(path))
        return nullptr;
    SurveyConfiguration_Ptr configuration;
    reader->readConfiguration(configuration, nullptr);
    reader->close();
    if (!configuration)
        return nullptr;
    if (configuration->devices.isEmpty())
        Tvl::OrvixShared::addDeviceForFileType(
            *configuration, false, Tvl::Decode::detectFileType(path));
    if (configuration->svpProfiles.count() == 0)
        configuration->svpProfiles.profiles().push_back(Tvl::SurveyConfig::SvpProfile());
    keepSettingsInStep(*configuration);
    return configuration;
}

SurveyConfiguration_Ptr importDbSetup(const QString &path)
{
    Tvl::Decode::QINSyXMLReader reader;
    if (!reader.read(path))
        return nullptr;
    SurveyConfiguration_Ptr configuration
        = reader.toSurveyConfiguration().value<SurveyConfiguration_Ptr>();
    if (!configuration)
        return nullptr;
    Tvl::OrvixShared::addDeviceForFileType(*configuration, false, 0);
    return configuration;
}

bool calibrateObservation(
    SurveyConfiguration &configuration, qint32 observationId, double value, double scale)
{
    Tvl::SurveyConfig::ObservationDef *observation = configuration.getObservation(observationId);
    if (!observation)
        return false;
    bool changed = false;
    if (observation->getCMinusO() != value) {
        observation->setCMinusO(value);
        changed = true;
    }
    const int type = observation->getObsType();
    if (type >= 1 && type <= 4 && std::abs(scale) != 1.0)
        scale = scale < 0.0 ? -1.0 : 1.0;
    if (observation->getScaleFactor() != scale) {
        observation->setScaleFactor(scale);
        changed = true;
    }
    return changed;
}

} // namespace SurveyConfigSources
