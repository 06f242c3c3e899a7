#include "logging/DiaLogFileNameFormat.h"

#include "acquisition/timing/ClockAccess.h"
#include "lineplanning/LinePlanningHandling.h"
#include "util/FilePaths.h"
#include "util/widgets/IUserPrompt.h"
#include "widgets/forms/WidgetModificationMonitor.h"
#include "widgets/grid/GridCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using LogFileNameFormat::NameDef;
using LogFileNameFormat::NameDefField;

namespace {

const QString settingsGroup = QStringLiteral("DiaLogFileNameFormat");
const QString geometryKey = QStringLiteral("Geometry");
const QString separatorTip = QStringLiteral("Text that seperates the fields");
constexpr int typeColumn = 0;
constexpr int formatColumn = 1;
constexpr int userTextKind = 6;

DiaLogFileNameFormat::PreviewSource defaultPreview()
{
    DiaLogFileNameFormat::PreviewSource source;
    source.now = &Tvl::OrvixShared::currentClockTime;
    source.lineName = [] { return LinePlanningHandling::instance().activeLineName(1); };
    return source;
}

} // namespace

DiaLogFileNameFormat::DiaLogFileNameFormat(const QString &settingsText, const QString &vehicleName,
    int sequenceNumber, bool readOnly, std::shared_ptr<Tvl::Util::IUserPrompt> prompt,
    QWidget *parent)
    : DiaLogFileNameFormat(settingsText, vehicleName, sequenceNumber, readOnly, std::move(prompt),
        defaultPreview(), parent)
{ }

DiaLogFileNameFormat::DiaLogFileNameFormat(const QString &settingsText, const QString &vehicleName,
    int sequenceNumber, bool readOnly, std::shared_ptr<Tvl::Util::IUserPrompt> prompt,
    PreviewSource preview, QWidget *parent)
    : QDialog(parent)
    , m_previewSequence(sequenceNumber)
    , m_readOnly(readOnly)
    , m_previewVehicleName(vehicleName)
    , m_prompt(std::move(prompt))
    , m_preview(std::move(preview))
{
    for (const LogFileNameFormat::NameDefField_Ptr &field : NameDef::allFieldKinds().fields) {
        m_kindNames << field->displayName();
        m_kindNumbers << field->fieldType();
    }
    buildForm();
    const QString title = tr("Log File Name Format");
    if (m_readOnly) {
        setWindowTitle(tr("View ") + title + tr(" [Read Only]"));
        m_buttons->button(QDialogButtonBox::Ok)->hide();
        m_buttons->button(QDialogButtonBox::Cancel)->hide();
        m_warning->setText(tr("NOTE: ONLY USER DEFINED CAN BE EDITED!"));
    } else {
        setWindowTitle(tr("Edit ") + title);
        m_buttons->button(QDialogButtonBox::Close)->hide();
        m_warning->hide();
    }
    loadDefinition(settingsText);

    QSettings settings;
    settings.beginGroup(settingsGroup);
    restoreGeometry(settings.value(geometryKey).toByteArray());

    // The monitor's argument is what it watches, not its parent.
    m_monitor = new Tvl::Widgets::WidgetModificationMonitor(this);
    m_monitor->setParent(this);
    connect(m_monitor, &Tvl::Widgets::WidgetModificationMonitor::OnWidgetModified, this,
        [this] { updatePreview(); });
}

DiaLogFileNameFormat::~DiaLogFileNameFormat() = default;

void DiaLogFileNameFormat::buildForm()
{
    setObjectName(QStringLiteral("DiaLogFileNameFormat"));
    setAccessibleDescription(QStringLiteral("File Name Formatting"));
    resize(569, 711);
    auto *layout = new QVBoxLayout(this);

    auto *definition = new QGroupBox(tr("Definition"), this);
    definition->setObjectName(QStringLiteral("gbDefi"));
    auto *form = new QFormLayout(definition);
    m_description = new QLineEdit(definition);
    m_description->setObjectName(QStringLiteral("edtDescription"));
    m_description->setReadOnly(true);
    form->addRow(tr("Description:"), m_description);
    m_useSeparator = new QCheckBox(tr("Seperator:"), definition);
    m_useSeparator->setObjectName(QStringLiteral("cbSeperator"));
    m_separator = new QComboBox(definition);
    m_separator->setObjectName(QStringLiteral("cmbSeperation"));
    m_separator->setEditable(true);
    form->addRow(m_useSeparator, m_separator);
    m_timeRef = new QComboBox(definition);
    m_timeRef->setObjectName(QStringLiteral("cmbTimeRef"));
    m_timeRef->addItem(tr("Use UTC Time"), true);
    m_timeRef->addItem(tr("Use Local Time"), false);
    form->addRow(tr("Time Reference:"), m_timeRef);
    m_splitSuffix = new QComboBox(definition);
    m_splitSuffix->setObjectName(QStringLiteral("cmbAddSplitNumber"));
    m_splitSuffix->addItem(tr("Add split number suffix"), true);
    m_splitSuffix->addItem(tr("NO split number suffix"), false);
    form->addRow(tr("Split Number Suffix:"), m_splitSuffix);
    for (QComboBox *combo : { m_separator, m_timeRef, m_splitSuffix })
        combo->setToolTip(separatorTip);
    layout->addWidget(definition);

    auto *fields = new QGroupBox(tr("Fields"), this);
    fields->setObjectName(QStringLiteral("gbFields"));
    auto *fieldsLayout = new QVBoxLayout(fields);
    auto *tools = new QHBoxLayout();
    auto tool = [this, fields, tools](const char *name, QStyle::StandardPixmap icon,
                    const QString &text, const QString &tip) {
        auto *button = new QToolButton(fields);
        button->setObjectName(QLatin1String(name));
        if (icon != QStyle::SP_CustomBase)
            button->setIcon(style()->standardIcon(icon));
        else
            button->setText(text);
        button->setToolTip(tip);
        tools->addWidget(button);
        return button;
    };
    m_add = tool("btnAdd", QStyle::SP_CustomBase, QStringLiteral("+"), tr("Add Field"));
    m_remove = tool("btnRemove", QStyle::SP_CustomBase, QStringLiteral("-"), tr("Remove Field"));
    m_up = tool("btnUp", QStyle::SP_ArrowUp, QString(), tr("Move Field Up"));
    m_down = tool("btnDown", QStyle::SP_ArrowDown, QString(), tr("Move Field Down"));
    m_default = tool(
        "btnDefault", QStyle::SP_FileDialogContentsView, QString(), tr("Clone From Default"));
    tools->addStretch();
    fieldsLayout->addLayout(tools);
    m_table = new Tvl::Widgets::GridCtrl(fields);
    m_table->setObjectName(QStringLiteral("tableFields"));
    m_table->horizontalHeader()->setMinimumSectionSize(31);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    fieldsLayout->addWidget(m_table);
    layout->addWidget(fields, 1);

    auto *preview = new QGroupBox(tr("Preview of File Name"), this);
    preview->setObjectName(QStringLiteral("gbPreview"));
    auto *previewLayout = new QVBoxLayout(preview);
    m_previewEdit = new QLineEdit(preview);
    m_previewEdit->setObjectName(QStringLiteral("edtPreview"));
    m_previewEdit->setReadOnly(true);
    m_previewEdit->setToolTip(tr("Shows how the file name will look"));
    previewLayout->addWidget(m_previewEdit);
    layout->addWidget(preview);

    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("lbWarning"));
    layout->addWidget(m_warning);
    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaLogFileNameFormat::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaLogFileNameFormat::reject);
    connect(m_up, &QToolButton::clicked, this, [this] {
        m_table->moveSelectedRowUp();
        updateButtons();
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        m_table->moveSelectedRowDown();
        updateButtons();
    });
    connect(m_add, &QToolButton::clicked, this, [this] {
        addField();
        updateButtons();
    });
    connect(m_remove, &QToolButton::clicked, this, [this] {
        m_table->removeSelectedRow();
        updateButtons();
    });
    connect(m_default, &QToolButton::clicked, this, [this] {
        chooseClone();
        updateButtons();
    });
    connect(m_table, qOverload<>(&Tvl::Widgets::GridCtrl::selectionChanged), this,
        &DiaLogFileNameFormat::updateButtons);
    connect(m_useSeparator, &QCheckBox::clicked, this, &DiaLogFileNameFormat::updateButtons);
    connect(m_table, &Tvl::Widgets::GridCtrl::cellEdited, this,
        [this](int row, int col, const QVariant &) { onCellEdited(row, col); });
}

void DiaLogFileNameFormat::loadDefinition(const QString &settingsText)
{
    const NameDef definition(settingsText);
    m_separator->clear();
    m_separator->addItem(QStringLiteral("<UnderScore>"), QStringLiteral("_"));
    m_separator->addItem(QStringLiteral("<Dash>"), QStringLiteral("-"));
    m_separator->addItem(QStringLiteral("<Space Dash Space>"), QStringLiteral(" - "));
    m_separator->addItem(QStringLiteral("<Space>"), QStringLiteral(" "));
    int index = m_separator->findData(definition.separator);
    if (index < 0 && !definition.separator.isEmpty()) {
        m_separator->addItem(definition.separator, definition.separator);
        index = m_separator->count() - 1;
    }
    m_separator->setCurrentIndex(std::max(index, 0));
    m_splitSuffix->setCurrentIndex(m_splitSuffix->findData(definition.addSplitNumberSuffix));
    m_timeRef->setCurrentIndex(m_timeRef->findData(definition.useUTC));
    m_description->setText(definition.description);
    m_useSeparator->setChecked(!definition.separator.isEmpty());
    rebuildTable(definition);
    updateButtons();
    if (m_readOnly) {
        for (QWidget *widget : std::initializer_list<QWidget *> { m_add, m_default, m_down,
                 m_remove, m_up, m_useSeparator, m_separator, m_timeRef, m_splitSuffix, m_table })
            widget->setEnabled(false);
    }
    updatePreview();
}

void DiaLogFileNameFormat::rebuildTable(const NameDef &definition)
{
    const QSignalBlocker blocker(m_table);
    m_table->resetTable(static_cast<int>(definition.fields.size()), { tr("Type"), tr("Format") });
    for (int row = 0; row < definition.fields.size(); ++row)
        setRow(row, *definition.fields.at(row));
}

void DiaLogFileNameFormat::setRow(int row, const NameDefField &field)
{
    std::vector<QVariant> kinds;
    for (int kind : m_kindNumbers)
        kinds.emplace_back(kind);
    m_table->setCellComboBox(row, typeColumn, field.fieldType(), m_kindNames, kinds);
    const NameDefField::FormatChoices choices = field.formatChoices();
    if (!choices.isEmpty()) {
        QStringList labels;
        std::vector<QVariant> formats;
        for (const auto &choice : choices) {
            labels << choice.first;
            formats.emplace_back(choice.second);
        }
        m_table->setCellComboBox(row, formatColumn, field.format(), labels, formats);
    } else {
        m_table->setCellText(row, formatColumn, field.format(), field.fieldType() != userTextKind);
    }
}

NameDef DiaLogFileNameFormat::collectDefinition() const
{
    NameDef definition;
    definition.description = m_description->text();
    if (m_useSeparator->isChecked()) {
        const int shown = m_separator->findText(m_separator->currentText());
        definition.separator
            = shown >= 0 ? m_separator->itemData(shown).toString() : m_separator->currentText();
    }
    definition.userDef = !m_readOnly;
    definition.useUTC = m_timeRef->currentData().toBool();
    definition.addSplitNumberSuffix = m_splitSuffix->currentData().toBool();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        LogFileNameFormat::NameDefField_Ptr field
            = LogFileNameFormat::createField(m_table->cellData(row, typeColumn).toInt());
        field->setFormat(m_table->cellData(row, formatColumn).toString());
        definition.fields.append(field);
    }
    return definition;
}

void DiaLogFileNameFormat::addField()
{
    NameDef definition = collectDefinition();
    const int selected = m_table->selectedRow();
    if (selected >= 0) {
        m_table->duplicateSelectedRow();
        return;
    }
    if (!definition.fields.isEmpty()) {
        definition.addField(*definition.fields.last());
    } else {
        const NameDef fallback = LogFileNameFormat::predefinedDefinitions(false).first();
        definition.addField(*fallback.fields.last());
    }
    rebuildTable(definition);
}

void DiaLogFileNameFormat::chooseClone()
{
    QDialog chooser(this);
    chooser.setWindowTitle(tr("Clone from Default"));
    chooser.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(&chooser);
    auto *combo = new QComboBox(&chooser);
    for (const NameDef &definition : LogFileNameFormat::predefinedDefinitions(false))
        combo->addItem(definition.description);
    layout->addWidget(combo);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &chooser);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    if (chooser.exec() == QDialog::Accepted)
        cloneFrom(combo->currentIndex());
}

void DiaLogFileNameFormat::cloneFrom(int predefinedIndex)
{
    const QList<NameDef> definitions = LogFileNameFormat::predefinedDefinitions(false);
    if (predefinedIndex < 0 || predefinedIndex >= definitions.size())
        return;
    NameDef copy = definitions.at(predefinedIndex);
    copy.userDef = true;
    copy.description = tr("User Defined");
    loadDefinition(copy.toSettingsString());
}

void DiaLogFileNameFormat::onCellEdited(int row, int col)
{
    if (col == typeColumn) {
        const QSignalBlocker blocker(m_table);
        const LogFileNameFormat::NameDefField_Ptr field
            = LogFileNameFormat::createField(m_table->cellData(row, typeColumn).toInt());
        setRow(row, *field);
    }
    updatePreview();
}

void DiaLogFileNameFormat::updateButtons()
{
    m_separator->setEnabled(m_useSeparator->isChecked() && !m_readOnly);
    const int row = m_table->selectedRow();
    if (!m_readOnly) {
        m_up->setEnabled(row > 0);
        m_down->setEnabled(row != -1 && row < m_table->rowCount() - 1);
        m_remove->setEnabled(row != -1);
    }
    updatePreview();
}

QString DiaLogFileNameFormat::previewText() const
{
    LogFileNameFormat::NameContext context;
    context.sequenceNumber = static_cast<unsigned int>(std::max(m_previewSequence, 0));
    context.startTime = m_preview.now();
    context.creationTime = context.startTime + 60.0;
    context.vehicleName = m_previewVehicleName;
    context.plannedLineName = m_preview.lineName();
    return collectDefinition().makeFileName(context, 1) + QStringLiteral(".tvlraw");
}

void DiaLogFileNameFormat::updatePreview()
{
    m_previewEdit->setText(previewText());
}

void DiaLogFileNameFormat::accept()
{
    const NameDef definition = collectDefinition();
    updatePreview();
    if (definition.fields.isEmpty()) {
        m_prompt->inform(QMessageBox::Critical, QString(),
            tr("No Fields Defined, the file name will be invalid.\nPlease define at least one "
               "field."));
        return;
    }
    const QString illegal = Tvl::Util::invalidFileNameChars(m_previewEdit->text());
    if (!illegal.isEmpty()) {
        m_prompt->inform(QMessageBox::Critical, QString(),
            tr("The created definition contains characters that would make the file name "
               "illegal for windows, please fix it.")
                + QLatin1Char('\n') + tr("Illegal are: ") + illegal);
        return;
    }
    for (int row = 0; row < definition.fields.size(); ++row) {
        const NameDefField &field = *definition.fields.at(row);
        if (field.fieldType() == userTextKind && field.format().isEmpty()) {
            m_prompt->inform(QMessageBox::Critical, QString(),
                tr("Empty user defined field found at row %1. This is not allowed, please fill "
                   "it.")
                    .arg(row + 1));
            return;
        }
    }
    storeGeometry();
    QDialog::accept();
}

void DiaLogFileNameFormat::reject()
{
    storeGeometry();
    QDialog::reject();
}

void DiaLogFileNameFormat::storeGeometry() const
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(geometryKey, QDialog::saveGeometry());
}
