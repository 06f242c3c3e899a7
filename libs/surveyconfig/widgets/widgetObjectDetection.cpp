/*
 * Builds the page that picks one or two multibeam or laser systems and the limits for object
 * detection. setItem copies the item into m_settings, lists the systems of the configuration's
 * vehicles and notes in m_shown what the controls then display. storeItem compares several
 * controls with m_shown, so a stored value they could not show exactly survives when nobody edits
 * it, and then writes the whole copy back. setItem has to come first, since storeItem overwrites
 * the item with that copy.
 */
#include "surveyconfig/widgets/widgetObjectDetection.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemKind.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {
// Item data of the one shape entry; the stored shape is not compared with it on loading.
constexpr int kCable = 1;
} // namespace

widgetObjectDetection::widgetObjectDetection(
    SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    setObjectName(QStringLiteral("widgetObjectDetection"));
    resize(410, 367);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Object Detection"), this);
    group->setObjectName(QStringLiteral("gbCompH"));
    auto *grid = new QGridLayout(group);
    int row = 0;
    // Puts a caption and its field on the next grid row. The row counter is captured by reference,
    // so the order of the calls below is the order on the page.
    const auto addRow = [&](const char *labelName, const QString &text, QWidget *field,
                            const char *fieldName) {
        auto *label = new QLabel(text, group);
        label->setObjectName(QLatin1String(labelName));
        field->setObjectName(QLatin1String(fieldName));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    m_edtName = new QLineEdit(group);
    m_cmbMbe1 = new QComboBox(group);
    m_cmbMbe2 = new QComboBox(group);
    m_cmbShapeType = new QComboBox(group);
    m_spUsedPingCount = new QSpinBox(group);
    // A spin box pulls a value outside its range to the nearest limit, so a stored ping count of
    // 15 shows as 10.
    m_spUsedPingCount->setRange(1, 10);
    m_spMinHitCount = new QSpinBox(group);
    m_spMinHitCount->setRange(1, 999);
    m_spMinHitCount->setValue(5);
    m_spSize = new Widgets::QDoubleSpinBoxEx(group);
    m_spSize->setDecimals(2);
    m_spSize->setMinimum(0.01);
    m_spSize->setValue(1.0);
    m_spMinRange = new Widgets::QDoubleSpinBoxEx(group);
    m_spMinRange->setDecimals(2);
    m_spMinRange->setRange(0.0, 9999.0);
    m_spMinRange->setValue(1.0);
    addRow("label_2", tr("Name:"), m_edtName, "edtName");
    addRow("lbPos", tr("Mbe/Laser System 1:"), m_cmbMbe1, "cmbMbe1");
    addRow("lbHdg", tr("Mbe/Laser System 2:"), m_cmbMbe2, "cmbMbe2");
    addRow("lbPRH", tr("Shape Type:"), m_cmbShapeType, "cmbShapeType");
    addRow("lbPRH_2", tr("Combined Ping Count:"), m_spUsedPingCount, "spUsedPingCount");
    addRow("lbHeightMode", tr("Minimum Hit Count:"), m_spMinHitCount, "spMinHitCount");
    addRow("label_3", tr("Approx. Object Size:"), m_spSize, "spSize");
    addRow("label", tr("Minimum Range:"), m_spMinRange, "spMinRange");
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
    layout->addStretch();
    QWidget *order[] = { m_edtName, m_cmbMbe1, m_cmbMbe2, m_cmbShapeType, m_spUsedPingCount,
        m_spMinHitCount, m_spSize };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

widgetObjectDetection::~widgetObjectDetection() = default;

QString widgetObjectDetection::pageTitle()
{
    // Reads the edit box rather than m_settings, so the title follows a name that is not stored
    // yet.
    return tr(" Object Detection") + QStringLiteral(" - ") + m_edtName->text();
}

void widgetObjectDetection::setItem(ConfigBase *item)
{
    auto *settings = dynamic_cast<ObjectDetectionSettings *>(item);
    // The cast gives null for a null item or one of another type; the page then stays as it was.
    if (!settings)
        return;
    m_settings = *settings;
    m_edtName->setText(m_settings.getName());
    {
        // Clearing and refilling a combo box moves its current index. The blockers hold those
        // signals back until both selections are made.
        const QSignalBlocker first(m_cmbMbe1);
        const QSignalBlocker second(m_cmbMbe2);
        m_cmbMbe1->clear();
        m_cmbMbe2->clear();
        m_cmbMbe2->addItem(tr("<Not Used>"), 0);
        for (const Vehicle &vehicle : m_configuration->vehicles) {
            for (const SystemBase_Ptr &system : vehicle.getSystems()) {
                if (system->getKind() != SystemKindMultibeam && system->getKind() != SystemKindLaser)
                    continue;
                QString text = system->getName();
                // The suffix changes only the text. Selection goes by id, so an inactive system
                // can still be chosen and found again.
                if (!system->isEnabled())
                    text += tr("[Not Active]");
                m_cmbMbe1->addItem(text, system->getId());
            }
        }
        // A pair needs two systems; with fewer, the second list offers nothing but its first
        // entry.
        if (m_cmbMbe1->count() >= 2) {
            for (int i = 0; i < m_cmbMbe1->count(); ++i)
                m_cmbMbe2->addItem(m_cmbMbe1->itemText(i), m_cmbMbe1->itemData(i));
        }
        // findData returns -1 for an id that is not listed, which leaves the box without a
        // selection.
        m_cmbMbe1->setCurrentIndex(m_cmbMbe1->findData(m_settings.SystemID1));
        m_cmbMbe2->setCurrentIndex(m_cmbMbe2->findData(m_settings.SystemID2));
    }
    m_spSize->setValue(m_settings.Size);
    // The box holds whole numbers: 5.7 hits show as 5, and 5.7 stays in m_settings unless the box
    // is changed.
    m_spMinHitCount->setValue(static_cast<int>(std::trunc(m_settings.MinimumHits)));
    m_spUsedPingCount->setValue(m_settings.UsedPingCount);
    m_spMinRange->setValue(m_settings.MinimumRange);
    {
        const QSignalBlocker blocker(m_cmbShapeType);
        m_cmbShapeType->clear();
        m_cmbShapeType->addItem(tr("Cable"), kCable);
        m_cmbShapeType->setCurrentIndex(0);
    }
    // Taken after the boxes are filled, so it holds the values as clamped and truncated by them,
    // not the stored ones.
    m_shown = { m_cmbMbe1->currentIndex(), m_cmbMbe2->currentIndex(), m_spUsedPingCount->value(),
        m_spMinHitCount->value() };
}

void widgetObjectDetection::storeItem(ConfigBase *item)
{
    auto *settings = dynamic_cast<ObjectDetectionSettings *>(item);
    if (!settings)
        return;
    m_settings.setName(m_edtName->text());
    // A system no list shows any more, a hit count with a fraction, a ping count out of the
    // box's range and an unknown shape stay as stored until the user changes them.
    const bool firstChanged = m_cmbMbe1->currentIndex() != m_shown.system1;
    if (firstChanged)
        m_settings.SystemID1 = m_cmbMbe1->currentIndex() >= 0 ? m_cmbMbe1->currentData().toInt() : 0;
    // A change of the first system also settles the second anew, because the two must differ. With
    // 3 and 7 stored, switching the first to 7 stores 0 for the second; switching it back to 3
    // stores 7 again, as the second box still shows it.
    if (firstChanged || m_cmbMbe2->currentIndex() != m_shown.system2) {
        const int second = m_cmbMbe2->currentIndex() >= 0 ? m_cmbMbe2->currentData().toInt() : 0;
        m_settings.SystemID2 = second == m_settings.SystemID1 ? 0 : second;
    }
    m_settings.Size = m_spSize->value();
    if (m_spMinHitCount->value() != m_shown.minimumHits)
        m_settings.MinimumHits = m_spMinHitCount->value();
    if (m_spUsedPingCount->value() != m_shown.pingCount)
        m_settings.UsedPingCount = m_spUsedPingCount->value();
    m_settings.MinimumRange = m_spMinRange->value();
    // setItem selects index 0 whatever shape is stored, so that index does not count as a choice.
    if (m_cmbShapeType->currentIndex() != 0)
        m_settings.ShapeType = m_cmbShapeType->currentData().toInt();
    *settings = m_settings;
    // The next store must compare with this one. If 5 was shown, 8 stored and 5 typed again, the
    // old record would see no change and leave 8 in place.
    m_shown = { m_cmbMbe1->currentIndex(), m_cmbMbe2->currentIndex(), m_spUsedPingCount->value(),
        m_spMinHitCount->value() };
}

void widgetObjectDetection::updateControls() { }

// Edits need no reaction here, as storeItem reads the controls itself.
void widgetObjectDetection::onWidgetChanged(QWidget *) { }

} // namespace Tvl::SurveyConfigWidgets
