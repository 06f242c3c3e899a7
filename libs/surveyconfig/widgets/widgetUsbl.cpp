/*
 * Builds the edit page of a USBL system and moves its values between a SystemUsbl item and the
 * controls through the copy m_system. setItem fills the controls and notes in the m_shown members
 * what they displayed; storeItem compares with these notes, so that a stored value the controls
 * cannot show exactly is not replaced by what they show instead. The slot list depends on the
 * system's id in the configuration, and so it is filled only once m_system has been loaded.
 */
#include "surveyconfig/widgets/widgetUsbl.h"

#include "acquisition/drivers/DriverConfiguration.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/PageForm.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

QComboBox *namedCombo(QWidget *parent, const char *name, bool editable = false)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(editable);
    // Typed text must not turn into an entry, because storeItem searches the entries to tell a
    // listed value from a typed one.
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// The entry of a value, or the first one; the index shown.
int selectOrFirst(QComboBox *combo, int value)
{
    // Lets a caller tell a fallback from a later choice: a value of 7 without an entry shows row 0
    // and returns 0.
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : 0);
    return combo->currentIndex();
}

} // namespace

widgetUsbl::widgetUsbl(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    buildForm();
    m_monitor.addWidget(this);
    // The entry data are the stored codes and do not follow the row order: code 2 is at row 1 and
    // code 1 at row 2, so rows and codes must not be mixed.
    m_cmbHorRef->addItem(tr("Reported By System"), 0);
    m_cmbHorRef->addItem(tr("True North"), 2);
    m_cmbHorRef->addItem(tr("Vehicle Forward Axis"), 1);
    m_cmbHorRef->addItem(tr("Observed Usbl Ref Bearing"), 3);
    m_cmbStabilized->addItem(tr("Reported By System"), 0);
    m_cmbStabilized->addItem(tr("Not Stabilized (Vessel Frame)"), 1);
    m_cmbStabilized->addItem(tr("Pitch-Roll Stabilized (World Frame)"), 2);
    // Gives the eight entries 0.00 to 315.00. The data are doubles, as setItem searches them with
    // the heading offset of the system.
    for (int degrees = 0; degrees < 360; degrees += 45)
        m_cmbHeadingOffset->addItem(QString::number(degrees, 'f', 2), double(degrees));
    // clicked is sent for the user's clicks and not for setChecked, which is why setItem sets the
    // enabled state itself.
    connect(m_cbHeadingOffset, &QCheckBox::clicked, this,
        [this] { m_cmbHeadingOffset->setEnabled(m_cbHeadingOffset->isChecked()); });
}

widgetUsbl::~widgetUsbl() = default;

void widgetUsbl::buildForm()
{
    setObjectName(QStringLiteral("widgetUsbl"));
    auto *layout = new QVBoxLayout(this);
    const auto group = [this, layout](const char *name, const QString &title) {
        return addGroupGrid(this, layout, name, title);
    };
    const auto label = [](QGridLayout *grid, int row, const QString &text) {
        grid->addWidget(new QLabel(text, grid->parentWidget()), row, 0);
    };

    QGridLayout *general = group("groupBox_3", tr("USBL System  - General"));
    QWidget *generalBox = general->parentWidget();
    m_edtName = new QLineEdit(generalBox);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_lbUsed = new QLabel(tr("State:"), generalBox);
    m_lbUsed->setObjectName(QStringLiteral("lbUsed"));
    m_cmbActive = namedCombo(generalBox, "cmbActive");
    m_cmbLocation = namedCombo(generalBox, "cmbLocation");
    m_spLatency = new Widgets::QDoubleSpinBoxEx(generalBox);
    m_spLatency->setObjectName(QStringLiteral("spLatency"));
    m_spLatency->setRange(-10000.0, 10000.0);
    m_spLatency->setDecimals(1);
    label(general, 0, tr("Name:"));
    general->addWidget(m_edtName, 0, 1, 1, 2);
    general->addWidget(m_lbUsed, 1, 0);
    general->addWidget(m_cmbActive, 1, 1, 1, 2);
    label(general, 2, tr("Reference Location:"));
    general->addWidget(m_cmbLocation, 2, 1, 1, 2);
    label(general, 3, tr("Latency:"));
    general->addWidget(m_spLatency, 3, 1);
    general->addWidget(new QLabel(tr("[msec]"), generalBox), 3, 2);

    QGridLayout *beacon = group("groupBox", tr("Beacon Properties"));
    QWidget *beaconBox = beacon->parentWidget();
    m_cmbSlotID = namedCombo(beaconBox, "cmbSlotID", true);
    m_cmbToLocation = namedCombo(beaconBox, "cmbToLocation");
    label(beacon, 0, tr("Slot ID:"));
    beacon->addWidget(m_cmbSlotID, 0, 1);
    label(beacon, 1, tr("Location:"));
    beacon->addWidget(m_cmbToLocation, 1, 1);
    auto *note = new QLabel(tr("Note: Slot ID is the beacon name, skip non-numerical (B) characters."), beaconBox);
    note->setObjectName(QStringLiteral("label"));
    note->setWordWrap(true);
    beacon->addWidget(note, 2, 0, 1, 2);

    QGridLayout *convention = group("groupBox_2", tr("USBL Data Convention"));
    QWidget *conventionBox = convention->parentWidget();
    m_cmbHorRef = namedCombo(conventionBox, "cmbHorRef");
    m_cbHeadingOffset = new QCheckBox(tr("Heading Offset:"), conventionBox);
    m_cbHeadingOffset->setObjectName(QStringLiteral("cbHeadingOffset"));
    m_cmbHeadingOffset = namedCombo(conventionBox, "cmbHeadingOffset", true);
    m_cmbStabilized = namedCombo(conventionBox, "cmbStabilized");
    label(convention, 0, tr("Heading Reference:"));
    convention->addWidget(m_cmbHorRef, 0, 1, 1, 2);
    convention->addWidget(m_cbHeadingOffset, 1, 0);
    convention->addWidget(m_cmbHeadingOffset, 1, 1);
    convention->addWidget(new QLabel(tr("[deg]"), conventionBox), 1, 2);
    label(convention, 2, tr("Pitch/Roll Corection:"));
    convention->addWidget(m_cmbStabilized, 2, 1, 1, 2);
    layout->addStretch();

    QWidget *order[] = { m_edtName, m_cmbActive, m_spLatency, m_cmbLocation, m_cmbSlotID,
        m_cmbToLocation, m_cmbHorRef, m_cbHeadingOffset, m_cmbHeadingOffset, m_cmbStabilized };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString widgetUsbl::pageTitle()
{
    return m_edtName->text();
}

void widgetUsbl::fillSlotList()
{
    const QSignalBlocker blocker(m_cmbSlotID);
    m_cmbSlotID->clear();
    QList<qint32> ids;
    QStringList names;
    const int mode = OrvixShared::systemChannels(ids, names, m_system.getId(), *m_configuration);
    // Mode 0 leaves a single disabled entry. The combo box is still made editable, since setItem
    // shows the stored slot number through setEditText, which needs a line edit.
    if (mode == 0) {
        m_cmbSlotID->addItem(tr("Not Used"), 0);
        m_cmbSlotID->setCurrentIndex(0);
        m_cmbSlotID->setEnabled(false);
        m_cmbSlotID->setEditable(true);
        return;
    }
    m_cmbSlotID->setEnabled(true);
    // Mode 2 limits the choice to the listed channels; in the other modes a number can be typed as
    // well.
    m_cmbSlotID->setEditable(mode != 2);
    // names may be shorter than ids, and the rest then show their number: ids 4 and 5 with the
    // single name "A" give the entries "A" and "5".
    for (int i = 0; i < ids.size(); ++i)
        m_cmbSlotID->addItem(i < names.size() ? names.at(i) : QString::number(ids.at(i)), ids.at(i));
}

void widgetUsbl::setItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemUsbl *>(item);
    if (!system)
        return;
    m_system = *system;
    m_monitor.setSuspended(true);
    fillActiveCombo(m_lbUsed, m_cmbActive, m_system.getState());
    fillKeptOffsetCombo(m_cmbLocation, m_system.getOffsetId());
    fillKeptOffsetCombo(m_cmbToLocation, m_system.getBeaconOffsetId());
    m_spLatency->setValue(m_system.getLatencyMs());
    m_edtName->setText(m_system.getName());
    m_cbHeadingOffset->setChecked(m_system.isHeadingOffsetUsed());
    // A listed offset such as 90 selects its entry; another one, say 12.346, is put in as the text
    // 12.35. The text shown is noted in either case for storeItem.
    const int offsetIndex = m_cmbHeadingOffset->findData(m_system.getHeadingOffset());
    if (offsetIndex >= 0)
        m_cmbHeadingOffset->setCurrentIndex(offsetIndex);
    else
        m_cmbHeadingOffset->setEditText(QString::number(m_system.getHeadingOffset(), 'f', 2));
    m_shownHeadingOffset = m_cmbHeadingOffset->currentText();
    fillSlotList();
    {
        const QSignalBlocker blocker(m_cmbSlotID);
        const int slotIndex = m_cmbSlotID->findData(m_system.getSlotId());
        // In a disabled list the stored number is shown in place of its only entry. In a list that
        // is not editable setEditText has no effect; there the text noted next keeps storeItem
        // from taking the displayed entry for a choice.
        if (slotIndex >= 0 && m_cmbSlotID->isEnabled())
            m_cmbSlotID->setCurrentIndex(slotIndex);
        else
            m_cmbSlotID->setEditText(QString::number(m_system.getSlotId()));
    }
    m_shownSlot = m_cmbSlotID->currentText();
    m_shownHorRef = selectOrFirst(m_cmbHorRef, m_system.getHeadingReference());
    m_shownStabilized = selectOrFirst(m_cmbStabilized, m_system.getStabilization());
    m_cmbHeadingOffset->setEnabled(m_cbHeadingOffset->isChecked());
    m_monitor.setSuspended(false);
}

void widgetUsbl::storeItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemUsbl *>(item);
    if (!system)
        return;
    if (keptOffsetChoice(m_cmbLocation))
        m_system.setOffsetId(m_cmbLocation->currentData().toInt());
    if (keptOffsetChoice(m_cmbToLocation))
        m_system.setBeaconOffsetId(m_cmbToLocation->currentData().toInt());
    m_system.setLatency(keptSeconds(m_spLatency, m_system.getLatency()));
    m_system.setName(m_edtName->text());
    storeActiveCombo(&m_system, m_cmbActive);
    // A stored value the lists lack stays until an entry is chosen.
    if (m_cmbHorRef->currentIndex() != m_shownHorRef || m_cmbHorRef->findData(m_system.getHeadingReference()) >= 0)
        m_system.setHeadingReference(m_cmbHorRef->currentData().toInt());
    // With a stored code of 7, say, findData gives -1 and the code stays while the row is still
    // the fallback; a listed code is written from the current row either way.
    if (m_cmbStabilized->currentIndex() != m_shownStabilized
        || m_cmbStabilized->findData(m_system.getStabilization()) >= 0)
        m_system.setStabilization(m_cmbStabilized->currentData().toInt());

    bool used = m_cbHeadingOffset->isChecked();
    const QString offsetText = m_cmbHeadingOffset->currentText();
    double offset = m_system.getHeadingOffset();
    // The text shown at load stands for the stored offset, digits beyond the two shown too.
    if (offsetText != m_shownHeadingOffset) {
        // A listed text takes the data of its entry and other text is parsed: 30 gives 30.0, and
        // text that is no number gives 0, which the next check handles.
        const int entry = m_cmbHeadingOffset->findText(offsetText);
        offset = entry >= 0 ? m_cmbHeadingOffset->itemData(entry).toDouble() : offsetText.toDouble();
    }
    // An offset of zero counts as unused. With the box ticked, 0.00 chosen and 90 in the copy, the
    // flag becomes false and the offset stays 90.
    if (used && offset == 0.0) {
        used = false;
        offset = m_system.getHeadingOffset();
    }
    m_system.setHeadingOffsetUsed(used);
    m_system.setHeadingOffset(offset);

    // A slot the list cannot show (no driver here) stays as stored.
    const QString slotText = m_cmbSlotID->currentText();
    if (m_cmbSlotID->isEnabled() && slotText != m_shownSlot) {
        // The text of an entry may be a name, so its data supply the slot; a typed 17 without an
        // entry is converted itself, and text that is no whole number becomes 0.
        const int entry = m_cmbSlotID->findText(slotText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        m_system.setSlotId(entry >= 0 ? m_cmbSlotID->itemData(entry).toInt() : slotText.toInt());
    }
    *system = m_system;
}

} // namespace Tvl::SurveyConfigWidgets
