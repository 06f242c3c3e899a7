#include "OusterSetupWidget.h"

#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

DriverPlugin &plugin()
{
    static DriverPlugin ouster(
        QStringLiteral("OrvixDrv_Ouster.dll"), DriverFolder::programFolder());
    return ouster;
}

// The file dialog answered by the test, and the failure box counted.
class ScriptedOusterSetupWidget : public OusterSetupWidget
{
public:
    QString answer;
    QString askedCaption;
    QString askedStart;
    QString askedFilter;
    int failures = 0;

protected:
    QString chooseFile(const QString &caption, const QString &start, const QString &filter) override
    {
        askedCaption = caption;
        askedStart = start;
        askedFilter = filter;
        return answer;
    }
    void showReadFailure() override { ++failures; }
};

QByteArray metadata(int beams, bool withNames = true)
{
    QJsonObject top;
    if (withNames) {
        top.insert(QStringLiteral("prod_line"), QStringLiteral("OS-1-128"));
        top.insert(QStringLiteral("prod_sn"), QStringLiteral("991937000062"));
    }
    QJsonArray azimuths;
    QJsonArray altitudes;
    for (int i = 0; i < beams; ++i) {
        azimuths.append(i % 4 == 0 ? 4.23 : -1.24);
        altitudes.append(21.0 - i * 0.35);
    }
    if (beams > 0) {
        top.insert(QStringLiteral("beam_azimuth_angles"), azimuths);
        top.insert(QStringLiteral("beam_altitude_angles"), altitudes);
    }
    top.insert(QStringLiteral("lidar_origin_to_beam_origin_mm"), 15.806);
    return QJsonDocument(top).toJson();
}

class OusterSetupWidgetTest : public testing::Test
{
protected:
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_folder;
    SurveyConfiguration m_configuration;
    ScriptedOusterSetupWidget m_widget;
};

TEST(OrvixDriverOusterTest, UdpLaserScannerWithOnlyADecoderAndASetupWidget)
{
    ASSERT_TRUE(plugin().isValid()) << plugin().errorString().toStdString();
    DriverInterface *d = plugin().driverInterface();
    QPluginLoader loader(plugin().filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.Ouster"));
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(),
        QStringLiteral("OrvixDriverOuster"));
    EXPECT_EQ(d->getName(), QStringLiteral("Ouster Laser Scanner"));
    EXPECT_EQ(d->getDescription(),
        QStringLiteral("This driver reads data from various Ouster models Laser scanners. Please "
                       "Control the laser with the build in web pages."));
    EXPECT_EQ(d->getDeviceType(), 5);
    const sDriverSettings settings = d->getDefaultDeviceSettings();
    EXPECT_EQ(settings.leadingValue, 1);
    EXPECT_EQ(settings.timeTagMethod, 2);
    EXPECT_EQ(settings.useCheckSum, 0);
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, std::set<qint32>{ 7502 });
    EXPECT_EQ(port.networkIp, QStringLiteral("0.0.0.0"));
    EXPECT_EQ(port.networkFlags, 0u);
    const auto systems = d->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].name, QStringLiteral("Ouster Scanner"));
    EXPECT_EQ(systems[0].systemKind, 8);
    EXPECT_TRUE(systems[0].primary);
    const DriverRuntime runtime = d->createInstance(settings);
    ASSERT_NE(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 151);
    EXPECT_EQ(runtime.packetizer, nullptr);
    EXPECT_EQ(runtime.portControl, nullptr);
    EXPECT_EQ(runtime.worker, nullptr);
    EXPECT_EQ(runtime.port, nullptr);
    EXPECT_EQ(d->createOnlineWidget(settings), nullptr);

    sDriverSettings stored = settings;
    std::unique_ptr<ISetupWidget> widget(d->createSetupWidget(1, &stored, SurveyConfiguration()));
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(dynamic_cast<OusterSetupWidget *>(widget.get()), nullptr);
}

TEST_F(OusterSetupWidgetTest, NewDeviceShowsNothingAndStoresBothKeysEmpty)
{
    sDriverSettings settings;
    m_widget.load(1, &settings, m_configuration);
    EXPECT_TRUE(m_widget.productLabel()->text().isEmpty());
    EXPECT_TRUE(m_widget.serialLabel()->text().isEmpty());
    EXPECT_EQ(m_widget.beamsLabel()->text(), QStringLiteral("0"));
    EXPECT_TRUE(m_widget.jsonView()->toPlainText().isEmpty());
    settings.detailedSettings.insert(QStringLiteral("Other"), 3);
    m_widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings.size(), 2);
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("JSONFile")).toString(), QString());
    EXPECT_TRUE(settings.detailedSettings.value(QStringLiteral("JSONContent")).toByteArray().isEmpty());
    bool ok = false;
    m_widget.validate(ok);
    EXPECT_TRUE(ok);
}

TEST_F(OusterSetupWidgetTest, ChosenMetadataFileShowsItsBeamsAndIsStoredWhole)
{
    const QByteArray bytes = metadata(128);
    const QString path = writeFile(QStringLiteral("os1.json"), bytes);
    m_widget.answer = path;
    m_widget.browseButton()->click();
    EXPECT_EQ(m_widget.askedCaption, QStringLiteral("Open Project File"));
    EXPECT_EQ(m_widget.askedFilter, QStringLiteral("Ouster Scanner Configuration file (*.json)"));
    EXPECT_EQ(m_widget.askedStart, QStringLiteral("<Not loaded>"));
    EXPECT_EQ(m_widget.failures, 0);
    EXPECT_EQ(m_widget.beamsLabel()->text(), QStringLiteral("128"));
    EXPECT_EQ(m_widget.productLabel()->text(), QStringLiteral("OS-1-128"));
    EXPECT_EQ(m_widget.serialLabel()->text(), QStringLiteral("991937000062"));
    EXPECT_EQ(m_widget.fileLine()->text(), path);

    sDriverSettings settings;
    settings.detailedSettings.insert(QStringLiteral("Other"), 3);
    m_widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings.size(), 2);
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("JSONFile")).toString(), path);
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("JSONContent")).toByteArray(), bytes);

    // Reopened on the stored device, without the file.
    ASSERT_TRUE(QFile::remove(path));
    ScriptedOusterSetupWidget reopened;
    reopened.load(1, &settings, m_configuration);
    EXPECT_EQ(reopened.fileLine()->text(), path);
    EXPECT_EQ(reopened.beamsLabel()->text(), QStringLiteral("128"));
    EXPECT_EQ(reopened.jsonView()->toPlainText().toUtf8(), bytes);
}

TEST_F(OusterSetupWidgetTest, MetadataWithoutNamesOrBeamsLoadsEmpty)
{
    m_widget.answer = writeFile(QStringLiteral("bare.json"), metadata(0, false));
    m_widget.browseButton()->click();
    EXPECT_EQ(m_widget.failures, 0);
    EXPECT_TRUE(m_widget.productLabel()->text().isEmpty());
    EXPECT_TRUE(m_widget.serialLabel()->text().isEmpty());
    EXPECT_EQ(m_widget.beamsLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(m_widget.fileLine()->text(), m_widget.answer);
}

TEST_F(OusterSetupWidgetTest, CancelOrUnreadableFileLeavesTheForm)
{
    m_widget.answer = writeFile(QStringLiteral("os1.json"), metadata(64));
    m_widget.browseButton()->click();
    ASSERT_EQ(m_widget.beamsLabel()->text(), QStringLiteral("64"));
    const QString shownFile = m_widget.fileLine()->text();
    const QString shownJson = m_widget.jsonView()->toPlainText();

    m_widget.answer.clear();
    m_widget.browseButton()->click();
    EXPECT_EQ(m_widget.failures, 0);
    EXPECT_EQ(m_widget.askedStart, shownFile);

    for (const QString &bad : { writeFile(QStringLiteral("text.json"), "not json {"),
             m_folder.filePath(QStringLiteral("missing.json")) }) {
        m_widget.answer = bad;
        m_widget.browseButton()->click();
    }
    EXPECT_EQ(m_widget.failures, 2);
    EXPECT_EQ(m_widget.fileLine()->text(), shownFile);
    EXPECT_EQ(m_widget.beamsLabel()->text(), QStringLiteral("64"));
    EXPECT_EQ(m_widget.jsonView()->toPlainText(), shownJson);
}

} // namespace
