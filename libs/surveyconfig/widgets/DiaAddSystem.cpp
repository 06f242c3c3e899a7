#include "surveyconfig/widgets/DiaAddSystem.h"

#include "surveyconfig/widgets/PageIcons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using OrvixShared::DriverSystemDef;

DiaAddSystem::DiaAddSystem(const QList<DriverSystemDef> &definitions, const QString &name, QWidget *parent)
    : QDialog(parent), m_definitions(definitions)
{
    buildForm();
    m_edtName->setText(name);
    connect(m_cmbType, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaAddSystem::onTypeChanged);
    for (int i = 0; i < m_definitions.size(); ++i)
        m_cmbType->addItem(systemKindIcon(m_definitions.at(i).systemKind), m_definitions.at(i).name, i);
    if (m_cmbType->count() > 0) {
        m_cmbType->setCurrentIndex(0);
        onTypeChanged();
    }
    m_edtName->selectAll();
    m_edtName->setFocus();
}

DiaAddSystem::~DiaAddSystem() = default;

void DiaAddSystem::buildForm()
{
    setObjectName(QStringLiteral("DiaAddSystem"));
    setWindowTitle(tr("Add New System"));
    setWindowIcon(QIcon(QStringLiteral(":/images/NewSystem.png")));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Add a new system to the Device."), this);
    intro->setObjectName(QStringLiteral("lbIntro"));
    layout->addWidget(intro);
    auto *group = new QGroupBox(tr("New System"), this);
    group->setObjectName(QStringLiteral("gbNewSystem"));
    auto *grid = new QGridLayout(group);
    auto *lbType = new QLabel(tr("Type:"), group);
    lbType->setObjectName(QStringLiteral("lbType"));
    m_cmbType = new QComboBox(group);
    m_cmbType->setObjectName(QStringLiteral("cmbType"));
    auto *lbName = new QLabel(tr("Name:"), group);
    lbName->setObjectName(QStringLiteral("lbName"));
    m_edtName = new QLineEdit(group);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_lbSlot = new QLabel(tr("Slot:"), group);
    m_lbSlot->setObjectName(QStringLiteral("lbSlot"));
    m_cmbSlot = new QComboBox(group);
    m_cmbSlot->setObjectName(QStringLiteral("cmbSlot"));
    m_cmbSlot->setEditable(true);
    grid->addWidget(lbType, 0, 0);
    grid->addWidget(m_cmbType, 0, 1);
    grid->addWidget(lbName, 1, 0);
    grid->addWidget(m_edtName, 1, 1);
    grid->addWidget(m_lbSlot, 2, 0);
    grid->addWidget(m_cmbSlot, 2, 1);
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaAddSystem::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaAddSystem::reject);
    layout->addWidget(buttons);
    setTabOrder(m_cmbType, m_edtName);
    setTabOrder(m_edtName, m_cmbSlot);
}

const DriverSystemDef *DiaAddSystem::currentDefinition() const
{
    const int index = m_cmbType->currentIndex() >= 0 ? m_cmbType->currentData().toInt() : -1;
    return index >= 0 && index < m_definitions.size() ? &m_definitions.at(index) : nullptr;
}

void DiaAddSystem::onTypeChanged()
{
    m_cmbSlot->clear();
    const DriverSystemDef *definition = currentDefinition();
    if (!definition)
        return;
    for (const DriverSystemDef::Channel &channel : definition->channels)
        m_cmbSlot->addItem(QIcon(), QStringLiteral("%1 [%2]").arg(channel.name).arg(channel.id), channel.id);
    if (m_cmbSlot->count() > 0)
        m_cmbSlot->setCurrentIndex(0);
    const bool slotShown = definition->channelMode != DriverSystemDef::NoChannels;
    m_lbSlot->setVisible(slotShown);
    m_cmbSlot->setVisible(slotShown);
}

int DiaAddSystem::getSystemKind() const
{
    const DriverSystemDef *definition = currentDefinition();
    return definition ? definition->systemKind : 0;
}

int DiaAddSystem::getSlotId() const
{
    const DriverSystemDef *definition = currentDefinition();
    if (!definition || definition->channelMode == DriverSystemDef::NoChannels)
        return 0;
    const QString text = m_cmbSlot->currentText();
    for (int i = 0; i < m_cmbSlot->count(); ++i) {
        if (m_cmbSlot->itemText(i) == text)
            return m_cmbSlot->itemData(i).toInt();
    }
    return text.toInt();
}

QString DiaAddSystem::getSystemName() const
{
    return m_edtName->text();
}

} // namespace Tvl::SurveyConfigWidgets
