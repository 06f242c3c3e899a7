/*
 * Declares a Qt plug-in driver of device type 53 that takes its default port and settings from the
 * shared base and supplies its own systems and set-up widget.
 */
#pragma once

#include "surveyconfig/widgets/tests/fakedrivers/FakeDriverBase.h"

#include <QObject>

// Set-up dialog, decoding, serial and TCP, checksum; a position system with two channels.
class FakeFullDriver : public QObject, public FakeDriverBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.FakeFull" FILE "OrvixDrv_FakeFull.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    QString getName() const override { return QStringLiteral("Fake Full Driver"); }
    int getDeviceType() const override { return 53; }
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    // The settings are only read during this call; edits return through the widget's store().
    Tvl::OrvixShared::ISetupWidget *createSetupWidget(int deviceId,
        Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
};
