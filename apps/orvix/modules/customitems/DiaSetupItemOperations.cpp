#include "modules/customitems/DiaSetupItemOperations.h"

#include "modules/customitems/WidgetItemOperations.h"

#include "surveyconfig/SurveyConfiguration.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QSettings>
#include <QTabWidget>

namespace CustomItems {

namespace {

const QString settingsGroup = QStringLiteral("DiaSetupItemOperations");

} // namespace

DiaSetupItemOperations::DiaSetupItemOperations(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent)
    : QDialog(parent)
    , m_configuration(configuration)
{
    setObjectName(QStringLiteral("DiaSetupItemOperations"));
    resize(647, 600);
    setWindowTitle(tr("Extra Items"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/Items.png")));
    setSizeGripEnabled(true);
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->setTabPosition(QTabWidget::North);
    layout->addWidget(m_tabs, 0, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons, 1, 0);

    auto addTab = [this](const char *tabName, const QString &text, const char *editorName) {
        auto *tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(tabName));
        auto *tabLayout = new QGridLayout(tab);
        tabLayout->setSpacing(6);
        auto *editor = new WidgetItemOperations(tab);
        editor->setObjectName(QString::fromLatin1(editorName));
        tabLayout->addWidget(editor, 0, 0);
        m_tabs->addTab(tab, text);
        return editor;
    };
    m_posCompare = addTab("tabPosCompare", tr("Pos Compare"), "widgetPosCompare");
    m_generic = addTab("tabGenericItem", tr("Generic Item"), "widgetGenericItem");
    m_keyMap = addTab("tabKeyMap", tr("Key Mapping"), "widgetKeyMap");
    // Range markers and no-go areas have no run-time operation, so their tabs never show.

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaSetupItemOperations::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaSetupItemOperations::reject);
    for (WidgetItemOperations *editor : { m_posCompare, m_generic, m_keyMap })
        connect(editor, &WidgetItemOperations::itemCountChanged, this,
            &DiaSetupItemOperations::updateTabText);
    m_posCompare->setup(1, configuration);
    m_generic->setup(2, configuration);
    m_keyMap->setup(3, configuration);

    QSettings settings;
    settings.beginGroup(settingsGroup);
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    m_tabs->setCurrentIndex(settings.value(QStringLiteral("SelectedTabIndex"), 0).toInt());
}

DiaSetupItemOperations::~DiaSetupItemOperations() = default;

void DiaSetupItemOperations::updateTabText(int count)
{
    auto *editor = qobject_cast<QWidget *>(sender());
    const int index = editor ? m_tabs->indexOf(editor->parentWidget()) : -1;
    if (index < 0)
        return;
    QString text = m_tabs->tabText(index);
    const int bracket = text.indexOf(QLatin1Char('('));
    if (bracket >= 0)
        text.truncate(bracket);
    if (count > 0)
        text += QStringLiteral("(%1)").arg(count);
    m_tabs->setTabText(index, text);
}

Tvl::SurveyConfig::CustomItemSettingsCollection DiaSetupItemOperations::customItems() const
{
    Tvl::SurveyConfig::CustomItemSettingsCollection merged = m_configuration.customItems;
    merged.applyEdits(
        { m_posCompare->collection(), m_generic->collection(), m_keyMap->collection() });
    return merged;
}

void DiaSetupItemOperations::accept()
{
    const Tvl::SurveyConfig::CustomItemSettingsCollection items = customItems();
    for (const auto &idAndItem : items.getItemMap()) {
        if (idAndItem.second.name.isEmpty()) {
            showError(tr("Each item must have a valid name, empty name is not allowed."));
            return;
        }
    }
    saveSettings();
    QDialog::accept();
}

void DiaSetupItemOperations::reject()
{
    saveSettings();
    QDialog::reject();
}

void DiaSetupItemOperations::showError(const QString &message)
{
    QMessageBox::critical(this, QString(), message);
}

void DiaSetupItemOperations::saveSettings()
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("SelectedTabIndex"), m_tabs->currentIndex());
}

} // namespace CustomItems
