/*
 * Lets the user edit bar check settings in a form and hands the result back through settings().
 * The constructor builds the form, fills the system and source lists from the configuration and
 * then copies the given values in. Each source entry carries a typed key, a kind and sometimes a
 * second key as item data, and settings() reads the choice from that data, not from the visible
 * text. The waterline field can be edited only while the manual source is selected.
 */
#include "tools/DiaBarCheckSetup.h"

#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

namespace Tools {

namespace {

// The typed key sits under Qt::UserRole, the role addItem fills, so the extra roles start one
// above it.
constexpr int roleKind = Qt::UserRole + 1;
constexpr int roleSecondKey = Qt::UserRole + 2;

} // namespace

DiaBarCheckSetup::DiaBarCheckSetup(const sBarCheckSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent)
    : QDialog(parent)
    , m_configuration(configuration)
{
    buildForm();
    fillSystems(settings.ESSystemID);
    fillSources(settings.RefSourceID);
    // The fields clamp and round what they are given: with two decimals, a TideValue of 1.234
    // leaves settings() as 1.23 even if the user changes nothing.
    m_spBarDepth->setValue(settings.BarDepth);
    m_spWaterline->setValue(settings.TideValue);
    m_spTimeSpan->setValue(settings.TimeSpan);
    m_cbTrack->setChecked(settings.TrackData);
    m_cbShowLegend->setChecked(settings.ShowLegend);
    // Called once by hand because the signal is connected only afterwards. Filling the list
    // changes its index, and those changes need no reaction.
    updateEnabledStates();
    connect(m_cmbRefSource, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaBarCheckSetup::updateEnabledStates);
}

DiaBarCheckSetup::~DiaBarCheckSetup() = default;

void DiaBarCheckSetup::buildForm()
{
    setObjectName(QStringLiteral("DiaBarCheckSetup"));
    setWindowTitle(tr("Setup Bar Check"));
    resize(477, 500);
    setSizeGripEnabled(true);
    auto *outer = new QGridLayout(this);
    // Returns the grid inside the new box. Widgets created with the dialog as parent move into the
    // box when this grid takes them.
    auto group = [this, outer](const char *name, const QString &title, int row) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(QString::fromLatin1(name));
        outer->addWidget(box, row, 0);
        return new QGridLayout(box);
    };
    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    QGridLayout *setup = group("gbSetup", tr("Setup"), 0);
    setup->addWidget(label("lbESSystem", tr("E/S System:")), 0, 0);
    m_cmbSystem = new QComboBox(this);
    m_cmbSystem->setObjectName(QStringLiteral("cmbSystem"));
    m_cmbSystem->setToolTip(tr("Select the single- or multibeam system you wish to calibrate"));
    setup->addWidget(m_cmbSystem, 0, 1);
    setup->addWidget(label("lbBarDepth", tr("Bar Depth:")), 1, 0);
    m_spBarDepth = new QDoubleSpinBox(this);
    m_spBarDepth->setObjectName(QStringLiteral("spBarDepth"));
    m_spBarDepth->setDecimals(2);
    // Wider than the 0 to 999 of the main window: a larger depth accepted here is cut to 999 by
    // DiaBarCheck::refreshLabels.
    m_spBarDepth->setRange(0.0, 9999.0);
    m_spBarDepth->setValue(5.0);
    m_spBarDepth->setToolTip(
        tr("Enter the distance the bar or plate hangs below the water surface"));
    setup->addWidget(m_spBarDepth, 1, 1);

    QGridLayout *wl = group("gbWL", tr("Waterline Height"), 1);
    wl->addWidget(label("lbSource", tr("Source:")), 0, 0);
    m_cmbRefSource = new QComboBox(this);
    m_cmbRefSource->setObjectName(QStringLiteral("cmbRefSource"));
    m_cmbRefSource->setToolTip(
        tr("Select system or method to obtain the absolute height of the water surface"));
    wl->addWidget(m_cmbRefSource, 0, 1);
    m_lbWaterline = label("lbWaterline", tr("Value:"));
    wl->addWidget(m_lbWaterline, 1, 0);
    m_spWaterline = new QDoubleSpinBox(this);
    m_spWaterline->setObjectName(QStringLiteral("spWaterline"));
    m_spWaterline->setDecimals(2);
    m_spWaterline->setRange(-99999.0, 99999.0);
    m_spWaterline->setValue(5.0);
    m_spWaterline->setToolTip(tr("Enter manual water surface height"));
    wl->addWidget(m_spWaterline, 1, 1);

    QGridLayout *view = group("gbView", tr("View"), 2);
    view->addWidget(label("lbTimeSpan", tr("Time Span:")), 0, 0);
    auto *span = new QHBoxLayout;
    m_spTimeSpan = new QSpinBox(this);
    m_spTimeSpan->setObjectName(QStringLiteral("spTimeSpan"));
    // The lower limit of 1 keeps a zero or negative time span from leaving this form.
    m_spTimeSpan->setRange(1, 99999);
    m_spTimeSpan->setValue(30);
    span->addWidget(m_spTimeSpan);
    span->addWidget(label("lbSec", tr("seconds")));
    view->addLayout(span, 0, 1);
    m_cbShowLegend = new QCheckBox(tr("Show Legend"), this);
    m_cbShowLegend->setObjectName(QStringLiteral("cbShowLegend"));
    view->addWidget(m_cbShowLegend, 1, 0);
    m_cbTrack = new QCheckBox(tr("Track Data"), this);
    m_cbTrack->setObjectName(QStringLiteral("cbTrack"));
    m_cbTrack->setToolTip(tr("enable this option to track the time horizontally"));
    view->addWidget(m_cbTrack, 1, 1);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttons, 4, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DiaBarCheckSetup::fillSystems(int systemId)
{
    m_cmbSystem->clear();
    for (const Tvl::SurveyConfig::Vehicle &vehicle : m_configuration.vehicles) {
        for (const auto &system : vehicle.getSystems()) {
            // The same two kinds from which DiaBarCheck::applyConfiguration picks a system, so its
            // pick can be found in this list.
            if (system->getKind() == 4 || system->getKind() == 5)
                m_cmbSystem->addItem(system->getName(), system->getId());
        }
    }
    // Taken before the placeholder is added, which would raise the count to 1. With only the
    // placeholder the list is disabled, and settings() returns -1 as the system id.
    const bool any = m_cmbSystem->count() > 0;
    if (!any)
        m_cmbSystem->addItem(tr("<No Systems>"), -1);
    // An id that is not listed selects the first entry.
    const int index = m_cmbSystem->findData(systemId);
    m_cmbSystem->setCurrentIndex(index < 0 ? 0 : index);
    m_cmbSystem->setEnabled(any);
}

void DiaBarCheckSetup::fillSources(const std::string &typedKey)
{
    m_cmbRefSource->clear();
    // Manual has to stay at index 0, because an unknown key falls back to that index at the end of
    // this method.
    m_cmbRefSource->addItem(tr("<Manual Tide>"), QString());
    m_cmbRefSource->setItemData(0, sBarCheckSettings::Manual, roleKind);
    auto append = [this](const Tvl::Data::ItemId &item, int kind) {
        m_cmbRefSource->addItem(item.name, QString::fromLatin1(item.typedKey()));
        // addItem appends, so count() - 1 is the entry just added. Separators count as entries
        // too, so a separately kept counter would drift.
        m_cmbRefSource->setItemData(m_cmbRefSource->count() - 1, kind, roleKind);
    };
    Tvl::SurveyConfig::ItemCreator creator(m_configuration);
    bool separated = false;
    for (const Tvl::Data::ItemId &item : creator.createRawDataItems()) {
        if (item.itemType != 7)
            continue;
        // Added only before the first tide item. Without tide items the separator after the loop
        // is the only one, so two never stand side by side.
        if (!separated)
            m_cmbRefSource->insertSeparator(m_cmbRefSource->count());
        separated = true;
        append(item, sBarCheckSettings::Tide);
    }
    m_cmbRefSource->insertSeparator(m_cmbRefSource->count());
    // Kept in a variable because each item of type 702 searches the whole list again.
    const std::vector<Tvl::Data::ItemId> results
        = creator.createResultItems(true, true, true, true);
    for (const Tvl::Data::ItemId &item : results) {
        if (item.itemType != 702)
            continue;
        append(item, sBarCheckSettings::VehicleHeight);
        const QByteArray key = item.key();
        // The partner has the same key() but type 703, and may stand anywhere in the list.
        // DiaBarCheck::takeSourceValue subtracts its value from the first one. Without a partner
        // the role stays unset, settings() gives an empty second key and nothing is subtracted.
        const auto wl
            = std::find_if(results.begin(), results.end(), [&key](const Tvl::Data::ItemId &other) {
                  return other.itemType == 703 && other.key() == key;
              });
        if (wl != results.end())
            m_cmbRefSource->setItemData(
                m_cmbRefSource->count() - 1, QString::fromLatin1(wl->typedKey()), roleSecondKey);
    }
    const int index = m_cmbRefSource->findData(
        QString::fromStdString(typedKey), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_cmbRefSource->setCurrentIndex(index < 0 ? 0 : index);
}

void DiaBarCheckSetup::updateEnabledStates()
{
    // The field is disabled but not cleared: settings() still returns its number as TideValue,
    // which serves until a live value arrives.
    const bool manual = m_cmbRefSource->currentData(roleKind).toInt() == sBarCheckSettings::Manual;
    m_spWaterline->setEnabled(manual);
    m_lbWaterline->setEnabled(manual);
}

sBarCheckSettings DiaBarCheckSetup::settings() const
{
    sBarCheckSettings s;
    s.ESSystemID = m_cmbSystem->currentData().toInt();
    s.RefSourceID = m_cmbRefSource->currentData(Qt::UserRole).toString().toStdString();
    s.RefSource = m_cmbRefSource->currentData(roleKind).toInt();
    s.RefSourceID2 = m_cmbRefSource->currentData(roleSecondKey).toString().toStdString();
    s.BarDepth = m_spBarDepth->value();
    s.TideValue = m_spWaterline->value();
    s.TimeSpan = m_spTimeSpan->value();
    s.TrackData = m_cbTrack->isChecked();
    s.ShowLegend = m_cbShowLegend->isChecked();
    return s;
}

} // namespace Tools
