/*
 * Turns an area choice into a list of polygons and keeps the height and merge choices beside it.
 * The widgets are the only state that changes after construction: selectedPolygons reads them anew
 * at each call, and both updateControls and accept build on its result. The constructor creates
 * and connects the widgets, fills the two lists and only then restores the stored choices, because
 * these depend on what the lists offer. The choices are written back on OK and on Cancel, but an
 * OK without a polygon is refused and stores nothing.
 */
#include "gridtools/widgets/DiaFillGridLayer.h"

#include "widgets/combos/QCheckComboBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QSpacerItem>

#include <set>

namespace {
const char *Group = "DiaFillGridLayer";
} // namespace

DiaFillGridLayer::DiaFillGridLayer(const Tvl::Util::TvlGeometryCollection &areas, int32_t currentAreaId,
    const Tvl::GL::GeoLocCollection &geoLocators, const Tvl::Math::OrientedBox2D &visibleArea,
    QWidget *parent)
    : QDialog(parent)
    , m_areas(areas)
    , m_geoLocators(geoLocators)
    , m_visibleArea(visibleArea)
{
    setObjectName(QStringLiteral("DiaFillGridLayer"));
    resize(486, 523);
    setSizeGripEnabled(true);
    setModal(true);
    setWindowTitle(tr("Fill Grid Reference"));
    setAccessibleDescription(tr("FillRefGrid"));
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("Fill Grid Reference Layer cells with data."), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label, 0, 0);

    auto *areaGroup = new QGroupBox(tr("Area Selection"), this);
    areaGroup->setObjectName(QStringLiteral("groupBox_3"));
    auto *areaLayout = new QGridLayout(areaGroup);
    // The three area buttons share areaGroup as parent and the two height buttons share
    // heightGroup. Qt makes radio buttons with the same parent exclusive, so this gives two
    // independent choices without a QButtonGroup.
    m_visible = new QRadioButton(tr("Visible Chart View Area"), areaGroup);
    m_visible->setObjectName(QStringLiteral("rbVisibleArea"));
    m_visible->setChecked(true);
    m_selected = new QRadioButton(tr("Selected Area(s):"), areaGroup);
    m_selected->setObjectName(QStringLiteral("rbSelectedArea"));
    m_areaList = new Tvl::Widgets::QCheckComboBox(areaGroup);
    m_areaList->setObjectName(QStringLiteral("cmbSelectedAreas"));
    m_geoLoc = new QRadioButton(tr("Geo Locator(s):"), areaGroup);
    m_geoLoc->setObjectName(QStringLiteral("rbGeoLocator"));
    m_geoLocList = new Tvl::Widgets::QCheckComboBox(areaGroup);
    m_geoLocList->setObjectName(QStringLiteral("cmbGeoLocators"));
    areaLayout->addWidget(m_visible, 0, 0);
    areaLayout->addWidget(m_selected, 1, 0);
    areaLayout->addWidget(m_areaList, 1, 2);
    areaLayout->addWidget(m_geoLoc, 2, 0);
    areaLayout->addWidget(m_geoLocList, 2, 2);
    layout->addWidget(areaGroup, 1, 0);

    auto *heightGroup = new QGroupBox(tr("Height Input"), this);
    heightGroup->setObjectName(QStringLiteral("groupBox"));
    auto *heightLayout = new QGridLayout(heightGroup);
    m_single = new QRadioButton(tr("Single Value:"), heightGroup);
    m_single->setObjectName(QStringLiteral("rbHeightSingleValue"));
    m_single->setChecked(true);
    m_height = new QDoubleSpinBox(heightGroup);
    m_height->setObjectName(QStringLiteral("spHeight"));
    m_height->setDecimals(3);
    // Decimals and range have to be set before the stored height is put in: a QDoubleSpinBox
    // starts with 0 to 99.99, so a stored -12.345 would otherwise come back as 0.
    m_height->setRange(-10000000.0, 100000000.0);
    m_fromArea = new QRadioButton(tr("Use Height From Area Vertices"), heightGroup);
    m_fromArea->setObjectName(QStringLiteral("rbHeightFromArea"));
    heightLayout->addWidget(m_single, 0, 0);
    heightLayout->addWidget(m_height, 0, 1);
    heightLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    heightLayout->addWidget(m_fromArea, 1, 0);
    layout->addWidget(heightGroup, 2, 0);

    m_options = new QGroupBox(tr("Options"), this);
    m_options->setObjectName(QStringLiteral("gbTriangulation"));
    auto *optionLayout = new QGridLayout(m_options);
    m_merge = new QCheckBox(tr("Merge multiple areas"), m_options);
    m_merge->setObjectName(QStringLiteral("cbMergeAreas"));
    optionLayout->addWidget(m_merge, 0, 0);
    layout->addWidget(m_options, 3, 0);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons, 5, 0);
    setTabOrder(m_visible, m_selected);
    setTabOrder(m_selected, m_areaList);
    setTabOrder(m_areaList, m_geoLoc);
    setTabOrder(m_geoLoc, m_geoLocList);
    setTabOrder(m_geoLocList, m_fromArea);
    setTabOrder(m_fromArea, m_single);
    setTabOrder(m_single, m_height);
    setTabOrder(m_height, m_merge);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaFillGridLayer::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaFillGridLayer::reject);
    // Connected once all widgets exist, because updateControls touches both lists, the height box
    // and the options. setChecked does not emit clicked, so the restoring code below ends with its
    // own call of updateControls.
    for (QRadioButton *b : {m_geoLoc, m_selected, m_visible, m_fromArea, m_single})
        connect(b, &QRadioButton::clicked, this, &DiaFillGridLayer::updateControls);
    connect(m_geoLocList, &Tvl::Widgets::QCheckComboBox::checkedItemsChanged, this,
        &DiaFillGridLayer::updateControls);
    connect(m_areaList, &Tvl::Widgets::QCheckComboBox::checkedItemsChanged, this,
        &DiaFillGridLayer::updateControls);

    m_areaList->insertSelectAllItems(tr("<Select All>"), tr("<Select None>"));
    m_areaList->setNoneSelectedText(tr("<None Selected>"));
    m_areaList->setAllSelectedText(tr("<All Selected>"));
    for (const Tvl::Util::GeometryEntry &entry : m_areas.entries())
        m_areaList->addIconItem(QIcon(QStringLiteral(":/images/StarEmpty.png")), entry.name, entry.name, entry.id);
    // An id of -1 picks the last entry: with areas 4, 7 and 9 the area 9 gets checked. The test
    // for empty keeps back() away from an empty list.
    int32_t current = currentAreaId;
    if (current == -1 && !m_areas.isEmpty())
        current = m_areas.entries().back().id;
    m_areaList->setCheckedItemIds({current});

    m_geoLocList->insertSelectAllItems(tr("<Select All>"), tr("<Select None>"));
    m_geoLocList->setNoneSelectedText(tr("<None Selected>"));
    m_geoLocList->setAllSelectedText(tr("<All Selected>"));
    int offered = 0;
    for (const Tvl::GL::GeoLocator &item : m_geoLocators.items()) {
        // Points and lines enclose nothing to fill.
        if (item.shape().count() > 2) {
            m_geoLocList->addItemWithLabel(item.description(), item.description(), item.id());
            ++offered;
        }
    }
    m_geoLocList->checkAll();

    QSettings s;
    s.beginGroup(Group);
    restoreGeometry(s.value("geometry").toByteArray());
    // A stored area choice counts only while its list still has entries; otherwise the visible
    // area is taken, which needs no list. For the geo-locators, offered holds the number of shapes
    // with more than two points, not the size of the collection.
    if (s.value("AreaSelAreas", false).toBool() && !m_areas.isEmpty())
        m_selected->setChecked(true);
    else if (s.value("AreaGeoLoc", false).toBool() && offered > 0)
        m_geoLoc->setChecked(true);
    else
        m_visible->setChecked(true);
    // When the visible area is restored, the height starts as a single value, whatever height
    // choice was stored.
    if (s.value("HeightSingleValue", true).toBool() || m_visible->isChecked())
        m_single->setChecked(true);
    else
        m_fromArea->setChecked(true);
    m_merge->setChecked(s.value("MergeMultipleAreas", false).toBool());
    m_height->setValue(s.value("SingleHeight", 0.0).toDouble());
    // The key tells a selection saved as empty from one never saved: a count of 0 hands over an
    // empty list, while a missing key leaves all geo-locators checked. The item keys count from 1,
    // as saveSettings writes them.
    if (s.contains("GeLocSelCount")) {
        std::vector<int> ids;
        const int count = s.value("GeLocSelCount", 0).toInt();
        for (int i = 1; i <= count; ++i)
            ids.push_back(s.value(QStringLiteral("GeLocSel%1").arg(i), 0).toInt());
        m_geoLocList->setCheckedItemIds(ids);
    }
    s.endGroup();
    updateControls();
}

// Returns copies, so the result does not depend on the dialog's lifetime. The visible area gives
// exactly one polygon; a list gives one for each checked id that is found in its collection, and
// other ids are skipped. An empty result can therefore only come from the lists.
std::vector<Tvl::Math::PolyLine3D> DiaFillGridLayer::selectedPolygons() const
{
    std::vector<Tvl::Math::PolyLine3D> polygons;
    if (m_visible->isChecked()) {
        Tvl::Math::PolyLine3D box = m_visibleArea.toPolyLine();
        // The outline is closed here so that its end meets its start; shapes from the lists are
        // passed on as they are stored.
        box.close();
        polygons.push_back(box);
    } else if (m_geoLoc->isChecked()) {
        for (int id : m_geoLocList->checkedItemIdSet()) {
            if (const Tvl::GL::GeoLocator *item = m_geoLocators.findById(id))
                polygons.push_back(item->shape());
        }
    } else if (m_selected->isChecked()) {
        for (int id : m_areaList->checkedItemIdSet()) {
            if (const Tvl::Util::GeometryEntry *entry = m_areas.findById(id))
                polygons.push_back(entry->line);
        }
    }
    return polygons;
}

bool DiaFillGridLayer::isHeightSingleValue() const
{
    return m_single->isChecked();
}

double DiaFillGridLayer::singleHeight() const
{
    return m_height->value();
}

bool DiaFillGridLayer::isMergeAreas() const
{
    return m_merge->isChecked();
}

bool DiaFillGridLayer::isVisibleArea() const
{
    return m_visible->isChecked();
}

void DiaFillGridLayer::updateControls()
{
    m_areaList->setEnabled(m_selected->isChecked());
    m_geoLocList->setEnabled(m_geoLoc->isChecked());
    m_height->setEnabled(m_single->isChecked());
    // Merging needs two polygons or more, so the selection is built just to count it. The visible
    // area gives one and so disables the options.
    const bool several = selectedPolygons().size() >= 2;
    m_options->setEnabled(several);
    // Unchecked as well as disabled, so that isMergeAreas does not report true for a single
    // polygon. The tick is not remembered: going from three areas to one and back to two leaves it
    // off.
    if (!several && m_merge->isChecked())
        m_merge->setChecked(false);
}

void DiaFillGridLayer::saveSettings()
{
    QSettings s;
    s.beginGroup(Group);
    s.setValue("geometry", saveGeometry());
    // The visible area has no key of its own; it is implied when both flags are false.
    s.setValue("AreaSelAreas", m_selected->isChecked());
    s.setValue("AreaGeoLoc", m_geoLoc->isChecked());
    s.setValue("HeightSingleValue", m_single->isChecked());
    s.setValue("SingleHeight", m_height->value());
    s.setValue("MergeMultipleAreas", m_merge->isChecked());
    const std::set<int> ids = m_geoLocList->checkedItemIdSet();
    // The count limits what the constructor reads: after saving five ids and later two, GeLocSel3
    // to GeLocSel5 stay in the settings but are ignored.
    s.setValue("GeLocSelCount", int(ids.size()));
    int i = 1;
    for (int id : ids)
        s.setValue(QStringLiteral("GeLocSel%1").arg(i++), id);
    s.endGroup();
}

void DiaFillGridLayer::accept()
{
    if (selectedPolygons().empty()) {
        QMessageBox::critical(this, QString(), tr("No Areas are selected."));
        return;
    }
    saveSettings();
    QDialog::accept();
}

void DiaFillGridLayer::reject()
{
    // QDialog::reject hides the dialog but leaves its widgets alive, so the choices can still be
    // read afterwards.
    QDialog::reject();
    saveSettings();
}
