#pragma once

#include "surveyconfig/PortProperties.h"

#include <QDialog>

#include <memory>

namespace Tvl::SurveyConfigWidgets {

class IOFactoryBase;
class IOPropertiesWidget;

// Edits one port record with the suite's port editor, offering only the connection kinds
// the caller allows. The caller reads ioProperties after OK; Cancel leaves its record alone.
class DiaSetupIOPort : public QDialog
{
    Q_OBJECT

public:
    // The factory lists the computer's adaptors and serial ports; without one the editor
    // gets no lists.
    DiaSetupIOPort(std::unique_ptr<IOFactoryBase> factory, const QString &title,
        QWidget *parent = nullptr);
    ~DiaSetupIOPort() override;

    // Snooping another device's port and the internal pseudo port are never offered.
    void setIOProperties(const SurveyConfig::Devices::sPortProperties &props, bool udp,
        bool serial, bool tcpClient, bool tcpServer);
    SurveyConfig::Devices::sPortProperties ioProperties() const;

private:
    std::unique_ptr<IOFactoryBase> m_factory;
    IOPropertiesWidget *m_editor = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
