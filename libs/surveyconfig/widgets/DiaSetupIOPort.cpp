/*
 * Puts the port editor widget in a resizable dialog with OK and Cancel and passes port properties
 * in and out of it. The constructor fills the editor's adaptor and serial port lists, so they are
 * there before a caller hands over a record with setIOProperties. The dialog keeps no record of
 * its own: ioProperties asks the editor for its present state, whichever button closed the dialog,
 * so the caller has to check the result first.
 */
#include "surveyconfig/widgets/DiaSetupIOPort.h"

#include "surveyconfig/widgets/IOFactoryBase.h"
#include "surveyconfig/widgets/IOPropertiesWidget.h"

#include <QDialogButtonBox>
#include <QGridLayout>

namespace Tvl::SurveyConfigWidgets {

DiaSetupIOPort::DiaSetupIOPort(
    std::unique_ptr<IOFactoryBase> factory, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_factory(std::move(factory))
{
    setObjectName(QStringLiteral("DiaSetupIOPort"));
    resize(424, 197);
    setSizeGripEnabled(true);
    setWindowTitle(title);

    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    m_editor = new IOPropertiesWidget(this);
    m_editor->setObjectName(QStringLiteral("widgetIOProperties"));
    layout->addWidget(m_editor, 0, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons, 1, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Tests the member, because the parameter was moved from and is empty by now.
    if (m_factory) {
        m_editor->setUDPAdaptors(m_factory->getUDPAdaptors(true, true));
        m_editor->setAvailableSerialPorts(m_factory->getAvailableSerialPorts());
    }
}

// Defaulted here, where IOFactoryBase is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
DiaSetupIOPort::~DiaSetupIOPort() = default;

void DiaSetupIOPort::setIOProperties(const SurveyConfig::Devices::sPortProperties &props,
    bool udp, bool serial, bool tcpClient, bool tcpServer)
{
    m_editor->setIOProperties(props, udp, serial, tcpClient, tcpServer, false, false);
}

SurveyConfig::Devices::sPortProperties DiaSetupIOPort::ioProperties() const
{
    return m_editor->ioProperties();
}

} // namespace Tvl::SurveyConfigWidgets
