/*
 * Asks the user which planned lines to cut, at which area and in which way, and keeps the answers
 * between sessions. The constructor builds the widgets, fills the combo boxes, restores the saved
 * choices and then enables what fits them, in that order. The widgets themselves hold the state:
 * the getters read them directly, so a caller must ask while the dialog still exists. accept()
 * refuses unusable choices and keeps the dialog open. The list of planned lines is held by
 * reference and must outlive the dialog.
 */
#include "lineplanning/DiaClipLines.h"

#include "lineplanning/GeoLocatorHandling.h"
#include "planning/widgets/DialogGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Used for the dialog geometry as well as for the choices, so a changed name loses both.
const QString settingsGroup = QStringLiteral("DiaClipLines");

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Rows are found by their stored data, not by position. A value that is no longer in the list,
// such as the id of a deleted line, falls back to the first row.
void selectData(QComboBox *combo, int value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

DiaClipLines::DiaClipLines(int selectedCount, const Tvl::Planning::PlannedLineList &lines,
    QWidget *parent, GeoLocatorHandling *geoLocators)
    : QDialog(parent)
    , m_lines(lines)
{
    setObjectName(QStringLiteral("DiaClipLines"));
    setWindowTitle(tr("Area Clip"));
    setAccessibleDescription(tr("Line Planning"));
    resize(464, 723);

    auto *layout = new QVBoxLayout(this);
    auto *selection = new QGroupBox(tr("Line Selection"), this);
    auto *selectionLayout = new QVBoxLayout(selection);
    m_allLines = named(new QRadioButton(tr("All Lines"), selection), QStringLiteral("rbAllLines"));
    m_selectedLines = named(
        new QRadioButton(tr("Only Selected Lines"), selection), QStringLiteral("rbSelectedLines"));
    selectionLayout->addWidget(m_allLines);
    selectionLayout->addWidget(m_selectedLines);
    layout->addWidget(selection);

    auto *area = new QGroupBox(tr("Area for Clipping"), this);
    auto *areaLayout = new QGridLayout(area);
    m_useGeoLocator
        = named(new QRadioButton(tr("Use Geo Locator:"), area), QStringLiteral("rbGeoLoc"));
    m_geoLocator = named(new QComboBox(area), QStringLiteral("cmbGeoLocator"));
    m_usePlannedLine
        = named(new QRadioButton(tr("Use Planned Line:"), area), QStringLiteral("rbPlannedLine"));
    m_plannedLine = named(new QComboBox(area), QStringLiteral("cmbPlannedLine"));
    areaLayout->addWidget(m_useGeoLocator, 0, 0);
    areaLayout->addWidget(m_geoLocator, 0, 1);
    areaLayout->addWidget(m_usePlannedLine, 1, 0);
    areaLayout->addWidget(m_plannedLine, 1, 1);
    areaLayout->setColumnStretch(1, 1);
    layout->addWidget(area);

    auto *mode = new QGroupBox(tr("Clip Mode"), this);
    auto *modeLayout = new QVBoxLayout(mode);
    m_clipInside = named(new QRadioButton(tr("Clip Inside (keep outside, split lines)"), mode),
        QStringLiteral("rbClipInside"));
    m_clipOutside = named(
        new QRadioButton(tr("Clip Outside (keep inside)"), mode), QStringLiteral("rbClipOutside"));
    m_removeAll = named(
        new QCheckBox(tr("Remove lines completely outside"), mode), QStringLiteral("cbRemoveAll"));
    modeLayout->addWidget(m_clipInside);
    modeLayout->addWidget(m_clipOutside);
    modeLayout->addWidget(m_removeAll);
    layout->addWidget(mode);

    auto *options = new QGroupBox(tr("Options"), this);
    auto *optionsLayout = new QGridLayout(options);
    m_makeCopy = named(new QCheckBox(tr("Copy to new lines, keep orignal lines"), options),
        QStringLiteral("cbMakeCopy"));
    m_suffix = named(new QLineEdit(options), QStringLiteral("edtNameSuffix"));
    optionsLayout->addWidget(m_makeCopy, 0, 0, 1, 2);
    optionsLayout->addWidget(new QLabel(tr("Name Suffix:"), options), 1, 0);
    optionsLayout->addWidget(m_suffix, 1, 1);
    layout->addWidget(options);
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);

    QWidget *order[] = { m_allLines, m_selectedLines, m_geoLocator, m_clipOutside, m_clipInside,
        m_useGeoLocator, m_usePlannedLine, m_plannedLine, m_makeCopy, m_suffix };
    // Each call links one pair of neighbours, so the array order is the order in which Tab walks
    // through the widgets.
    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaClipLines::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaClipLines::reject);
    // The casts give the list one common element type. The clicked signal fires on user action and
    // not on setChecked(), which is why the constructor calls updateEnabled() itself after the
    // settings are loaded.
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(m_useGeoLocator),
             static_cast<QAbstractButton *>(m_usePlannedLine),
             static_cast<QAbstractButton *>(m_makeCopy),
             static_cast<QAbstractButton *>(m_clipInside),
             static_cast<QAbstractButton *>(m_clipOutside) })
        connect(button, &QAbstractButton::clicked, this, &DiaClipLines::updateEnabled);

    fillCombos(geoLocators ? *geoLocators : GeoLocatorHandling::instance());
    m_selectedLines->setText(
        m_selectedLines->text() + QStringLiteral(" (") + QString::number(selectedCount) + ")");
    // Must come before loadSettings(), which looks at this enabled state to decide whether the
    // saved choice of selected lines can be used.
    m_selectedLines->setEnabled(selectedCount > 0);
    loadSettings();
    updateEnabled();
}

DiaClipLines::~DiaClipLines() = default;

// Keeps m_shapes parallel to the rows of m_geoLocator, because clipArea() uses the row number as
// the index into m_shapes.
void DiaClipLines::fillCombos(GeoLocatorHandling &geoLocators)
{
    const Tvl::GL::GeoLocCollection collection = geoLocators.collectionWrapper()->copy();
    for (const Tvl::GL::GeoLocator &item : collection.items()) {
        const uint32_t vertices = item.shape().count();
        // Two points enclose no area. Such an item is left out of both the combo box and m_shapes,
        // so the two stay in step.
        if (vertices <= 2)
            continue;
        m_geoLocator->addItem(
            item.description() + QStringLiteral(" (") + QString::number(vertices) + tr(" pts)"),
            item.id());
        m_shapes.push_back(item.shape());
    }
    if (m_geoLocator->count() == 0) {
        // With this row the combo box counts one item while m_shapes stays empty, so the other
        // methods test m_shapes to learn whether there is an area.
        m_geoLocator->addItem(tr("<none>"), -1);
        m_geoLocator->setEnabled(false);
    }
    for (int k = 0; k < m_lines.count(); ++k)
        m_plannedLine->addItem(m_lines.lineAt(k)->name(), m_lines.lineAt(k)->id());
    if (m_plannedLine->count() == 0) {
        // Id 0 marks the placeholder; clipArea() looks up ids above 0 only.
        m_plannedLine->addItem(tr("<none>"), 0);
        m_plannedLine->setEnabled(false);
    }
}

// Needs filled combo boxes, since the saved ids are searched among their rows. On first use the
// dialog offers all lines, keeping the inside, a planned line as area, and copies with the suffix.
void DiaClipLines::loadSettings()
{
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("Geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    selectData(m_plannedLine, settings.value(QStringLiteral("SelectedLineID"), 0).toInt());
    selectData(m_geoLocator, settings.value(QStringLiteral("SelectedGeoLocatorID"), 0).toInt());
    // A saved choice of selected lines gives way to all lines when nothing is selected now.
    const bool all = settings.value(QStringLiteral("AllSelected"), true).toBool();
    (all || !m_selectedLines->isEnabled() ? m_allLines : m_selectedLines)->setChecked(true);
    const bool outside = settings.value(QStringLiteral("ClipOutside"), true).toBool();
    (outside ? m_clipOutside : m_clipInside)->setChecked(true);
    m_removeAll->setChecked(settings.value(QStringLiteral("ClipOutsideRemoveAll"), false).toBool());
    // A saved geo locator choice gives way to the planned line when no usable shape was found.
    const bool geoLocator = settings.value(QStringLiteral("UseGeoLocator"), false).toBool();
    (geoLocator && !m_shapes.empty() ? m_useGeoLocator : m_usePlannedLine)->setChecked(true);
    m_makeCopy->setChecked(settings.value(QStringLiteral("MakeCopy"), true).toBool());
    m_suffix->setText(
        settings.value(QStringLiteral("NameSuffix"), QStringLiteral("_Clipped")).toString());
}

// The keys must match those in loadSettings(). Ids are stored instead of rows, so a choice
// survives a changed list order.
void DiaClipLines::writeSettings() const
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("Geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("SelectedLineID"), m_plannedLine->currentData().toInt());
    settings.setValue(QStringLiteral("SelectedGeoLocatorID"), m_geoLocator->currentData().toInt());
    settings.setValue(QStringLiteral("AllSelected"), m_allLines->isChecked());
    settings.setValue(QStringLiteral("ClipOutside"), m_clipOutside->isChecked());
    settings.setValue(QStringLiteral("ClipOutsideRemoveAll"), m_removeAll->isChecked());
    settings.setValue(QStringLiteral("UseGeoLocator"), m_useGeoLocator->isChecked());
    settings.setValue(QStringLiteral("MakeCopy"), m_makeCopy->isChecked());
    settings.setValue(QStringLiteral("NameSuffix"), m_suffix->text());
}

void DiaClipLines::updateEnabled()
{
    m_geoLocator->setEnabled(m_useGeoLocator->isChecked() && !m_shapes.empty());
    m_plannedLine->setEnabled(m_usePlannedLine->isChecked() && m_lines.count() > 0);
    m_suffix->setEnabled(m_makeCopy->isChecked());
    // This only greys the box out. Its tick stays, so code that reads it must also look at the
    // clip mode.
    m_removeAll->setEnabled(m_clipOutside->isChecked());
}

int DiaClipLines::clipMode() const
{
    // Tested first, because the remove box may still be ticked from before the mode was changed.
    if (m_clipInside->isChecked())
        return 0;
    return m_removeAll->isChecked() ? 2 : 1;
}

bool DiaClipLines::allLines() const
{
    return m_allLines->isChecked();
}

bool DiaClipLines::makeCopy() const
{
    return m_makeCopy->isChecked();
}

QString DiaClipLines::nameSuffix() const
{
    return m_suffix->text();
}

Tvl::Math::PolyLine3D DiaClipLines::clipArea() const
{
    if (m_usePlannedLine->isChecked()) {
        const int id = m_plannedLine->currentData().toInt();
        const Tvl::Planning::PlannedLine *line = id > 0 ? m_lines.findLine(id) : nullptr;
        return line ? line->geometry().toPolyLine(false) : Tvl::Math::PolyLine3D();
    }
    // The bounds test also covers the placeholder: its row is 0 while m_shapes has size 0, so the
    // result is an empty area.
    const int index = m_geoLocator->currentIndex();
    return index >= 0 && size_t(index) < m_shapes.size() ? m_shapes[size_t(index)]
                                                         : Tvl::Math::PolyLine3D();
}

// Both refusals return before QDialog::accept(), so the dialog stays open and nothing is saved
// until the choices are usable.
void DiaClipLines::accept()
{
    if (clipArea().isEmpty()) {
        QMessageBox::critical(
            this, tr("Clip Area"), tr("No valid area selection. Please change selection."));
        return;
    }
    // The inside test keeps a greyed-out but still ticked remove box from blocking a valid choice.
    // With the mode that keeps the inside, removing and copying exclude each other.
    if (!m_clipInside->isChecked() && m_removeAll->isChecked() && m_makeCopy->isChecked()) {
        QMessageBox::critical(this, tr("Clip Area"),
            tr("You have selected to remove lines that lie completely outside the area AND "
               "making a copy.\nThis combination is not possible."));
        return;
    }
    writeSettings();
    QDialog::accept();
}

// Choices are kept on cancel too. Escape and the window's close button also end up here, as
// QDialog routes them to reject().
void DiaClipLines::reject()
{
    writeSettings();
    QDialog::reject();
}
