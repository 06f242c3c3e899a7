#include "displays/alerts/DiaSetupAlertWidget.h"

#include "widgets/combos/QCheckComboBox.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>

DiaSetupAlertWidget::DiaSetupAlertWidget(const AlertDisplaySettings &settings,
    const QVector<Tvl::OrvixShared::AlertStatusEntry> &alerts,
    const std::map<int, QString> &typeNames, QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DiaSetupAlertWidget"));
    resize(475, 296);
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")));
    setSizeGripEnabled(true);
    setWindowTitle(tr("Setup Alert Display"));

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_3"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *group = new QGroupBox(tr("Visible Alerts"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QGridLayout(group);
    groupLayout->setObjectName(QStringLiteral("gridLayout_2"));
    groupLayout->setSpacing(6);
    groupLayout->setContentsMargins(11, 11, 11, 11);
    m_showAll = new QRadioButton(tr("Show All Alerts"), group);
    m_showAll->setObjectName(QStringLiteral("rbShowAll"));
    m_showSelected = new QRadioButton(tr("Show Only Selected Alerts:"), group);
    m_showSelected->setObjectName(QStringLiteral("rbShowSelected"));
    auto *frame = new QFrame(group);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    auto *frameLayout = new QGridLayout(frame);
    frameLayout->setObjectName(QStringLiteral("gridLayout"));
    frameLayout->setSpacing(6);
    const QMargins styleMargins = frameLayout->contentsMargins();
    frameLayout->setContentsMargins(30, 0, styleMargins.right(), styleMargins.bottom());
    m_alerts = new Tvl::Widgets::QCheckComboBox(frame);
    m_alerts->setObjectName(QStringLiteral("cmbAlerts"));
    m_alerts->setEditable(false);
    m_alerts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frameLayout->addWidget(m_alerts, 0, 0);
    groupLayout->addWidget(m_showAll, 0, 0);
    groupLayout->addWidget(m_showSelected, 1, 0);
    groupLayout->addWidget(frame, 2, 0);
    outer->addWidget(group, 0, 0);
    auto *note = new QLabel(tr("Note: Alerts can be defined in the Alert Setup dialog."), this);
    note->setObjectName(QStringLiteral("label"));
    outer->addWidget(note, 1, 0);
    outer->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttons, 3, 0);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_showAll, &QRadioButton::clicked, this, &DiaSetupAlertWidget::updateEnabling);
    connect(m_showSelected, &QRadioButton::clicked, this, &DiaSetupAlertWidget::updateEnabling);

    m_alerts->insertSelectAllItems(tr("<Show All>"), tr("<Show None>"));
    m_alerts->setNoneSelectedText(tr("<All Hidden>"));
    m_alerts->setAllSelectedText(tr("<All Visible>"));
    int number = 0;
    for (const Tvl::OrvixShared::AlertStatusEntry &entry : alerts) {
        const auto type = typeNames.find(entry.type);
        const QString typeName = type != typeNames.end() ? type->second : QStringLiteral("??");
        ++number;
        m_alerts->addItemWithLabel(
            QStringLiteral("%1 %2 - %3").arg(number).arg(entry.name, typeName),
            QString::number(number), entry.id);
    }
    if (settings.showAll)
        m_alerts->checkAll();
    else
        m_alerts->setCheckedItemIdSet(settings.selectedAlerts);

    (settings.showAll ? m_showAll : m_showSelected)->setChecked(true);
    updateEnabling();
}

DiaSetupAlertWidget::~DiaSetupAlertWidget() = default;

AlertDisplaySettings DiaSetupAlertWidget::settings() const
{
    AlertDisplaySettings result;
    result.showAll = m_showAll->isChecked();
    result.selectedAlerts = m_alerts->checkedItemIdSet();
    return result;
}

void DiaSetupAlertWidget::updateEnabling()
{
    m_alerts->setEnabled(m_showSelected->isChecked());
}
