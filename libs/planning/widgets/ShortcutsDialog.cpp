#include "planning/widgets/ShortcutsDialog.h"

#include "util/IniSettings.h"
#include "util/widgets/ShortcutKeys.h"
#include "widgets/grid/GridCtrl.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Tvl::AppWidgets {

namespace {

const QString keyGeometry = QStringLiteral("ShortCutsDialog/geometry");
const char *indexProperty = "Index";
constexpr int ColAction = 0;
constexpr int ColShortcut = 1;
constexpr int ColGlobal = 2;

// A key already used in the group; drawn here, as no picture of it is shipped.
QIcon noEntryIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 30, 30));
    painter.drawEllipse(1, 1, 14, 14);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 7, 8, 2);
    return QIcon(pixmap);
}

QIcon emptyIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

} // namespace

bool loadShortcutGroupList(ShortcutGroupList &list, const QString &path)
{
    bool found = false;
    for (ShortcutEntryGroup &group : list)
        found = group.load(path) || found;
    return found;
}

bool saveShortcutGroupList(const ShortcutGroupList &list, const QString &path, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings file(path, Tvl::Util::iniSettingsFormat());
    for (const ShortcutEntryGroup &group : list)
        group.write(file);
    return Tvl::Util::syncSettings(file, error);
}

QString shortcutsNotSavedText(const QString &path, const QString &reason)
{
    return QStringLiteral("The shortcuts were not saved to '%1': %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

ShortcutsDialog::ShortcutsDialog(
    ShortcutGroupList *shortcuts, const ShortcutGroupList *defaults, bool globalKeysAllowed, QWidget *parent)
    : QDialog(parent)
    , m_shortcuts(shortcuts)
    , m_defaults(defaults)
    , m_globalKeysAllowed(globalKeysAllowed)
    , m_notSet(tr("<Not Set>"))
{
    setObjectName(QStringLiteral("ShortcutsDialog"));
    setWindowTitle(tr("Customize Shortcuts"));
    setAccessibleDescription(tr("Customize Shortcuts"));

    m_comboTexts.append(m_notSet);
    m_comboData.emplace_back(QString());
    for (const QString &key : Tvl::Util::shortcutKeyTexts()) {
        m_comboTexts.append(key);
        m_comboData.emplace_back(key);
    }

    auto *groupSettings = new QGroupBox(tr("Shortcut Definitions"), this);
    groupSettings->setObjectName(QStringLiteral("groupSettings"));
    m_tabWidget = new QTabWidget(groupSettings);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    auto *butLoad = new QPushButton(tr("Load.."), groupSettings);
    butLoad->setObjectName(QStringLiteral("butLoad"));
    auto *butSave = new QPushButton(tr("Save As..."), groupSettings);
    butSave->setObjectName(QStringLiteral("butSave"));
    auto *butDefault = new QPushButton(tr("Defaults..."), groupSettings);
    butDefault->setObjectName(QStringLiteral("butDefault"));
    auto *row = new QHBoxLayout;
    row->addWidget(butLoad);
    row->addWidget(butSave);
    row->addWidget(butDefault);
    row->addStretch(1);
    auto *groupLayout = new QVBoxLayout(groupSettings);
    groupLayout->addWidget(m_tabWidget, 1);
    groupLayout->addLayout(row);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupSettings, 1);
    layout->addWidget(buttonBox);
    setTabOrder(butLoad, butSave);
    setTabOrder(butSave, butDefault);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &ShortcutsDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ShortcutsDialog::reject);
    connect(butDefault, &QPushButton::clicked, this, &ShortcutsDialog::loadDefaults);
    connect(butLoad, &QPushButton::clicked, this, &ShortcutsDialog::loadFromFile);
    connect(butSave, &QPushButton::clicked, this, &ShortcutsDialog::saveToFile);

    const QSettings settings;
    if (settings.contains(keyGeometry))
        restoreGeometry(settings.value(keyGeometry).toByteArray());
    rebuildIcons();
    fillTabs();
}

ShortcutsDialog::~ShortcutsDialog() = default;

ShortcutEntryGroup *ShortcutsDialog::groupOf(int id)
{
    for (ShortcutEntryGroup &group : *m_shortcuts) {
        if (group.id() == id)
            return &group;
    }
    return nullptr;
}

Tvl::Widgets::GridCtrl *ShortcutsDialog::table(int index) const
{
    return qobject_cast<Tvl::Widgets::GridCtrl *>(m_tabWidget->widget(index));
}

void ShortcutsDialog::rebuildIcons()
{
    m_icons.clear();
    int maxId = -1;
    for (const ShortcutEntryGroup &group : *m_shortcuts)
        maxId = std::max(maxId, group.id());
    m_icons.resize(static_cast<size_t>(maxId + 1));
    const QIcon used = noEntryIcon();
    const QIcon free = emptyIcon(16);
    for (const ShortcutEntryGroup &group : *m_shortcuts) {
        QSet<QString> keys;
        for (const ShortcutEntry &entry : group.entries()) {
            if (!entry.keys.isEmpty())
                keys.insert(entry.keys);
        }
        std::vector<QIcon> &icons = m_icons[static_cast<size_t>(group.id())];
        for (const QString &text : m_comboTexts)
            icons.push_back(keys.contains(text) ? used : free);
    }
}

void ShortcutsDialog::fillTabs()
{
    if (m_tabWidget->count() == 0) {
        for (int i = 0; i < static_cast<int>(m_shortcuts->size()); ++i) {
            auto *grid = new Tvl::Widgets::GridCtrl(m_tabWidget);
            grid->setProperty(indexProperty, i);
            m_tabWidget->addTab(grid, (*m_shortcuts)[static_cast<size_t>(i)].title());
            // Queued: the cell's editor has finished before the table is changed.
            connect(grid, &Tvl::Widgets::GridCtrl::cellEdited, this,
                [this, grid](int r, int c, const QVariant &v) { onCellEdited(grid, r, c, v); },
                Qt::QueuedConnection);
        }
        m_tabWidget->setCurrentIndex(-1);
    }
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        if (const ShortcutEntryGroup *group = groupOf(i))
            fillTab(i, *group);
    }
}

void ShortcutsDialog::fillTab(int index, const ShortcutEntryGroup &group)
{
    Tvl::Widgets::GridCtrl *grid = table(index);
    const QSignalBlocker blocker(grid);
    QStringList labels { tr("Action"), tr("Shortcut") };
    if (m_globalKeysAllowed)
        labels.append(tr("Global Key"));
    const std::vector<ShortcutEntry> &entries = group.entries();
    grid->resetTable(static_cast<int>(entries.size()), labels);
    const std::vector<QIcon> &icons = m_icons[static_cast<size_t>(group.id())];
    for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
        const ShortcutEntry &entry = entries[static_cast<size_t>(row)];
        grid->setCellText(row, ColAction, entry.text, true);
        const QIcon icon = entry.action && !entry.action->icon().isNull() ? entry.action->icon() : emptyIcon(32);
        grid->setCellIcon(row, ColAction, icon);
        grid->setCellComboBox(row, ColShortcut, entry.keys, m_comboTexts, m_comboData, icons, false);
        if (m_globalKeysAllowed)
            grid->setCellBool(row, ColGlobal, tr("No"), tr("YES"), entry.global, entry.keys.isEmpty());
    }
    grid->refreshAll();
}

void ShortcutsDialog::onCellEdited(Tvl::Widgets::GridCtrl *grid, int row, int column, const QVariant &value)
{
    if (column != ColShortcut)
        return;
    ShortcutEntryGroup *group = groupOf(grid->property(indexProperty).toInt());
    if (!group || row < 0 || row >= static_cast<int>(group->entries().size()))
        return;
    ShortcutEntry &entry = group->entries()[static_cast<size_t>(row)];
    const QString keys = value.toString();
    if (keys == entry.keys)
        return;
    if (!entry.name.isEmpty() && !keys.isEmpty()) {
        for (const ShortcutEntry &other : group->entries()) {
            if (other.name != entry.name && other.keys == keys) {
                showWarning(tr("Shortcut already used by '") + other.text + tr("'. ")
                    + tr("Please select a unique shortcut."));
                const QSignalBlocker blocker(grid);
                grid->setCellComboBox(row, ColShortcut, entry.keys, m_comboTexts, m_comboData,
                    m_icons[static_cast<size_t>(group->id())], false);
                grid->refreshRow(row);
                return;
            }
        }
    }
    entry.keys = keys;
    rebuildIcons();
    const QSignalBlocker blocker(grid);
    if (m_globalKeysAllowed) {
        const bool global = !keys.isEmpty() && grid->cellData(row, ColGlobal).toBool();
        grid->setCellBool(row, ColGlobal, tr("No"), tr("YES"), global, keys.isEmpty());
    }
    const std::vector<QIcon> &icons = m_icons[static_cast<size_t>(group->id())];
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setCellComboBox(r, ColShortcut, group->entries()[static_cast<size_t>(r)].keys,
            m_comboTexts, m_comboData, icons, false);
    grid->refreshAll();
}

void ShortcutsDialog::copyTablesInto(ShortcutGroupList &list) const
{
    if (&list != m_shortcuts)
        list = *m_shortcuts;
    for (ShortcutEntryGroup &group : list) {
        const Tvl::Widgets::GridCtrl *grid = table(group.id());
        std::vector<ShortcutEntry> &entries = group.entries();
        for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
            ShortcutEntry &entry = entries[static_cast<size_t>(row)];
            if (grid && row < grid->rowCount()) {
                entry.keys = grid->cellData(row, ColShortcut).toString();
                entry.global = m_globalKeysAllowed && grid->cellData(row, ColGlobal).toBool();
            } else if (!m_globalKeysAllowed) {
                entry.global = false;
            }
        }
    }
}

void ShortcutsDialog::accept()
{
    copyTablesInto(*m_shortcuts);
    writeGeometry();
    QDialog::accept();
}

void ShortcutsDialog::reject()
{
    writeGeometry();
    QDialog::reject();
}

void ShortcutsDialog::writeGeometry()
{
    QSettings().setValue(keyGeometry, saveGeometry());
}

void ShortcutsDialog::loadDefaults()
{
    if (!askYesNo(tr("Load defaults?")))
        return;
    *m_shortcuts = *m_defaults;
    rebuildIcons();
    fillTabs();
}

void ShortcutsDialog::loadFromFile()
{
    const QString file = chooseOpenFile(shortcutKeysFile(QString()));
    if (file.isEmpty())
        return;
    loadShortcutGroupList(*m_shortcuts, file);
    rebuildIcons();
    fillTabs();
}

void ShortcutsDialog::saveToFile()
{
    const QString file = chooseSaveFile(shortcutKeysFile(QString()));
    if (file.isEmpty())
        return;
    ShortcutGroupList copy;
    copyTablesInto(copy);
    QString error;
    if (!saveShortcutGroupList(copy, file, &error))
        QMessageBox::critical(this, windowTitle(), shortcutsNotSavedText(file, error));
}

bool ShortcutsDialog::askYesNo(const QString &text)
{
    return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void ShortcutsDialog::showWarning(const QString &text)
{
    QMessageBox::warning(this, windowTitle(), text);
}

QString ShortcutsDialog::chooseOpenFile(const QString &start)
{
    return QFileDialog::getOpenFileName(this, tr("Open Shortcuts File"), start, tr("Shortcut Files (*.ini)"));
}

QString ShortcutsDialog::chooseSaveFile(const QString &start)
{
    return QFileDialog::getSaveFileName(
        this, tr("Select a file name to export the shortcuts to"), start, tr("Shortcut Files (*.ini)"));
}

} // namespace Tvl::AppWidgets
