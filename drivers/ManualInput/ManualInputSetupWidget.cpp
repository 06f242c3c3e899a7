#include "drivers/ManualInput/ManualInputSetupWidget.h"

#include "drivers/ManualInput/DiaItems.h"
#include "drivers/ManualInput/ManualInputResources.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/ItemTypeNames.h"
#include "surveyconfig/systems/SystemUsbl.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const double updateRates[] = { 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 20 };

} // namespace

ManualInputSetupWidget::ManualInputSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_apply(new QRadioButton(tr("Use Apply Button"), this))
    , m_noApply(new QRadioButton(tr("Immediately Apply New input"), this))
    , m_follow(nullptr)
    , m_rate(new QComboBox(this))
    , m_visible(new Tvl::Widgets::QCheckComboBox(this))
    , m_fontHeightBox(new QCheckBox(tr("Custom Font Height:"), this))
    , m_fontHeight(new QSpinBox(this))
    , m_message([this](const QString &text) {
        QMessageBox::critical(this, QString(), text, QMessageBox::Ok);
    })
{
    registerManualInputResources();
    setWindowTitle(tr("Manual Input"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/hand.png")));
    resize(489, 679);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    auto *method = new QGroupBox(tr("Input Method"), this);
    auto *methodLayout = new QVBoxLayout(method);
    m_apply->setObjectName(QStringLiteral("rbApply"));
    m_noApply->setObjectName(QStringLiteral("rbNoApply"));
    methodLayout->addWidget(m_apply);
    methodLayout->addWidget(m_noApply);
    m_apply->setChecked(true);
    grid->addWidget(method, 0, 0);

    auto *entry = new QGroupBox(tr("Data Entry"), this);
    auto *entryLayout = new QVBoxLayout(entry);
    auto *tabs = new QTabWidget(entry);
    tabs->setObjectName(QStringLiteral("tabWidget"));
    entryLayout->addWidget(tabs);
    const char *tabNames[] = { "Line 1", "Line 2", "Others" };
    const char *suffixes[] = { "1", "2", "Others" };
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(tabs);
        auto *layout = new QVBoxLayout(page);
        Line &line = m_lines[i];
        line.byText = new QRadioButton(tr("By Text"), page);
        line.byText->setObjectName(QStringLiteral("rbByText") + QLatin1String(suffixes[i]));
        line.byCombo = new QRadioButton(tr("By Selection"), page);
        line.byCombo->setObjectName(QStringLiteral("rbByCombo") + QLatin1String(suffixes[i]));
        line.items = new QPushButton(tr("Items..."), page);
        line.items->setObjectName(QStringLiteral("btnItems") + QLatin1String(suffixes[i]));
        auto *selection = new QHBoxLayout;
        selection->addWidget(line.byCombo);
        selection->addWidget(line.items);
        selection->addStretch();
        layout->addWidget(line.byText);
        layout->addLayout(selection);
        if (i == 1) {
            m_follow = new QCheckBox(tr("Read Only, Follow Line 1 Selection"), page);
            m_follow->setObjectName(QStringLiteral("cbLine2Follow"));
            m_follow->setToolTip(tr("When selected the selection will value Line 1 selection, "
                                    "note that number of items should be identical."));
            layout->addWidget(m_follow);
        }
        layout->addStretch();
        tabs->addTab(page, tr(tabNames[i]));
        line.byText->setChecked(true);
        connect(line.items, &QPushButton::clicked, this, [this, i] { editList(i); });
        connect(line.byText, &QRadioButton::clicked, this, &ManualInputSetupWidget::updateEnabling);
        connect(line.byCombo, &QRadioButton::clicked, this, &ManualInputSetupWidget::updateEnabling);
    }
    grid->addWidget(entry, 1, 0);

    auto *various = new QGroupBox(tr("Various"), this);
    auto *variousLayout = new QGridLayout(various);
    m_rate->setObjectName(QStringLiteral("cmbUpdateRate"));
    m_visible->setObjectName(QStringLiteral("cmbVisibleItems"));
    m_visible->setToolTip(tr("Select which items should be hidden (limited to USBL items)"));
    m_fontHeightBox->setObjectName(QStringLiteral("cbFontHeight"));
    m_fontHeight->setObjectName(QStringLiteral("spFontHeight"));
    m_fontHeight->setMinimum(5);
    m_fontHeight->setValue(10);
    variousLayout->addWidget(new QLabel(tr("Update Rate:"), various), 0, 0);
    variousLayout->addWidget(m_rate, 0, 1);
    variousLayout->addWidget(new QLabel(tr("Show Items:"), various), 1, 0);
    variousLayout->addWidget(m_visible, 1, 1);
    variousLayout->addWidget(m_fontHeightBox, 2, 0);
    variousLayout->addWidget(m_fontHeight, 2, 1);
    grid->addWidget(various, 2, 0);
    grid->setRowStretch(3, 1);
    connect(m_fontHeightBox, &QCheckBox::clicked, this, &ManualInputSetupWidget::updateEnabling);

    // The controls of "Various" are made first; Tab still runs from the top down.
    const QList<QWidget *> tabOrder = { m_apply, m_noApply, tabs, m_lines[0].byText,
        m_lines[0].byCombo, m_lines[0].items, m_lines[1].byText, m_lines[1].byCombo,
        m_lines[1].items, m_follow, m_lines[2].byText, m_lines[2].byCombo, m_lines[2].items,
        m_fontHeightBox, m_fontHeight, m_rate, m_visible };
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    updateEnabling();
}

ManualInputSetupWidget::~ManualInputSetupWidget() = default;

void ManualInputSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    ManualInputSettings s;
    if (settings)
        s.fromSettingsMap(settings->detailedSettings);
    ManualInputSettings::ValueList *lists[] = { &s.valueList1, &s.valueList2, &s.valueListOthers };
    const bool byCombo[] = { s.useValueComboBox1, s.useValueComboBox2, s.useValueComboBoxOthers };
    for (int i = 0; i < 3; ++i) {
        if (lists[i]->isEmpty())
            *lists[i] = ManualInputSettings::defaultValueList();
        m_lists[i] = *lists[i];
        (byCombo[i] ? m_lines[i].byCombo : m_lines[i].byText)->setChecked(true);
    }
    m_follow->setChecked(s.value2FollowsValue1);

    m_visible->clear();
    m_visible->insertSelectAllItems(tr("<Select All>"), tr("<Select None>"));
    m_visible->setNoneSelectedText(tr("<All Hidden>"));
    m_visible->setAllSelectedText(tr("<All Visible>"));
    const Tvl::SurveyConfig::SystemUsbl usbl;
    for (const auto &observation : usbl.getObservations()) {
        const int type = observation.getObsType();
        if (!Tvl::Decode::isManualInputType(type))
            continue;
        const QString name = Tvl::SurveyConfig::observationTypeName(type);
        m_visible->addItemWithLabel(name, name, type);
    }
    m_visible->checkAll();
    m_visible->setUncheckedItemIdSet(s.hiddenItems);

    (s.useApplyButton ? m_apply : m_noApply)->setChecked(true);
    m_fontHeightBox->setChecked(s.fontHeight != 0);
    if (s.fontHeight != 0)
        m_fontHeight->setValue(s.fontHeight);

    m_rate->clear();
    for (double rate : updateRates)
        m_rate->addItem(QString::number(rate, 'f', 1) + QStringLiteral(" Hz"), rate);
    const int match = m_rate->findData(s.updateFrequency);
    m_rate->setCurrentIndex(match > 0 ? match : 0);
    updateEnabling();
}

ManualInputSettings ManualInputSetupWidget::gather() const
{
    ManualInputSettings s;
    s.useTrueHeading = true;
    s.updateFrequency = m_rate->currentData().toDouble();
    s.useApplyButton = m_apply->isChecked();
    s.fontHeight = m_fontHeightBox->isChecked() ? m_fontHeight->value() : 0;
    s.useValueComboBox1 = m_lines[0].byCombo->isChecked();
    s.useValueComboBox2 = m_lines[1].byCombo->isChecked();
    s.useValueComboBoxOthers = m_lines[2].byCombo->isChecked();
    s.valueList1 = m_lists[0];
    s.valueList2 = m_lists[1];
    s.valueListOthers = m_lists[2];
    s.value2FollowsValue1 = m_follow->isChecked();
    s.hiddenItems = m_visible->uncheckedItemIdSet();
    return s;
}

void ManualInputSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings)
        settings->detailedSettings = gather().toSettingsMap();
}

void ManualInputSetupWidget::validate(bool &bContinue)
{
    const ManualInputSettings s = gather();
    QString problem;
    if (m_visible->checkedItemIdSet().empty()) {
        problem = tr("All items are hidden, this is not possible because then the system will not "
                     "update. At least one item should be visible.");
    } else if (s.value2FollowsValue1) {
        if (!s.useValueComboBox1)
            problem = tr("'Read Only, Follow Line 1 Selection' is selected but this can only be "
                         "used when Line 1 uses 'By Selection'.");
        else if (s.useValueComboBox2 && s.valueList2.size() != s.valueList1.size())
            problem = tr("'Read Only, Follow Line 1 Selection' is selected but Line 1 and Line 2 "
                         "have a different number of items.");
        else if (!s.useValueComboBox2)
            problem = tr("'Read Only, Follow Line 1 Selection' is selected but this can only be "
                         "used when Line 2 uses 'By Selection'.");
    }
    bContinue = problem.isEmpty();
    if (!bContinue && m_message)
        m_message(problem);
}

void ManualInputSetupWidget::updateEnabling()
{
    m_fontHeight->setEnabled(m_fontHeightBox->isChecked());
    for (const Line &line : m_lines)
        line.items->setEnabled(line.byCombo->isChecked());
}

void ManualInputSetupWidget::editList(int index)
{
    DiaItems dialog(m_lists[index], this);
    if (dialog.exec() == QDialog::Accepted)
        m_lists[index] = dialog.result();
}
