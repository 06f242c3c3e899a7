/*
 * Declares a plug-in driver of device type 8 that offers the full driver interface but returns an
 * empty system list whatever the settings, so a search for a primary system finds nothing.
 */
#pragma once

#include "surveyconfig/widgets/tests/fakedrivers/FakeDriverBase.h"

#include <QObject>

// Marks no system as its primary one.
class FakeNoKindDriver : public QObject, public FakeDriverBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.FakeNoKind" FILE "OrvixDrv_FakeNoKind.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    QString getName() const override { return QStringLiteral("Fake Kindless Driver"); }
    int getDeviceType() const override { return 8; }
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &) const override
    {
        return {};
    }
};
