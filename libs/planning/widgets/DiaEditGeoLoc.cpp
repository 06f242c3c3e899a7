/*
 * Shows one geo-locator in a form and builds a changed copy from it. The constructor creates the
 * widgets and fills those that need no definitions; setGeoLocator() then supplies the set-up and
 * meta definitions, fills the type and meta lists and decides which rows show. getGeoLocator()
 * starts from the kept copy and lays the widget values over it, with the enabled state of a widget
 * deciding whether its value counts. The geometry text leaves out the closing point, which the
 * "Close Geometry" box stands for instead. OK and Cancel just save settings, so the caller fetches
 * the result itself.
 */
#include "planning/widgets/DiaEditGeoLoc.h"

#include "math/OrientedBox2D.h"
#include "planning/geolocators/GLItems.h"
#include "planning/geolocators/GLMetaDef.h"
#include "planning/geolocators/GLSetup.h"
#include "planning/widgets/DiaCreateShape.h"
#include "planning/widgets/DialogGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpacerItem>
#include <QToolButton>

namespace Tvl::AppWidgets {

using Planning::DiaCreateShape;
using Planning::restoreDialogGeometry;
using Planning::saveDialogGeometry;

namespace {

const QString settingsGroup = QStringLiteral("DiaEditGeoLoc");
const QString formTitle = QStringLiteral("Geo Locator Properties");
// Entry i belongs to m_meta[i] and m_metaLabels[i], so the order here must follow that of the meta
// fields.
const uint64_t metaItems[GL::GeoLocator::metaCount] = {GL::ItemMetaField1, GL::ItemMetaField2,
    GL::ItemMetaField3, GL::ItemMetaField4, GL::ItemMetaField5};

// Borrows a temporary locator for its text formatting. The space and newline must match the
// separators that getGeoLocator() parses with, or the text would not read back as the same
// vertices.
QString geometryTextOf(const Math::PolyLine3D &shape)
{
    GL::GeoLocator holder;
    holder.setVertices(shape);
    return holder.geometryText(QStringLiteral(" "), QStringLiteral("\n"), 3);
}

// The enabled state is more than looks: getGeoLocator() checks it to decide whether to use the
// value of the control.
void showRow(QLabel *label, QWidget *control, bool visible, bool enabled)
{
    label->setVisible(visible);
    label->setEnabled(enabled);
    control->setVisible(visible);
    control->setEnabled(enabled);
}

} // namespace

DiaEditGeoLoc::DiaEditGeoLoc(
    const GL::GeoLocator &locator, bool addMode, const QString &sourceText, QWidget *parent)
    : QDialog(parent)
    , m_locator(locator)
    , m_addMode(addMode)
    , m_sourceText(sourceText)
{
    buildForm();
    // Comes after buildForm(), so the saved window geometry is applied to the finished form and
    // not overridden by its set-up.
    restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    connect(m_createShape, &QToolButton::clicked, this, &DiaEditGeoLoc::createShape);
    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int) { onTypeChanged(); });
    fillControls();
}

DiaEditGeoLoc::~DiaEditGeoLoc() = default;

void DiaEditGeoLoc::buildForm()
{
    setObjectName(settingsGroup);
    setWindowTitle(tr("Geo Locator Properties"));
    setAccessibleDescription(formTitle);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/GeoLocatorProperties.png")));
    setSizeGripEnabled(true);

    auto *outer = new QGridLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *group = new QGroupBox(tr("Geo Locator Properties"), this);
    group->setObjectName(QStringLiteral("gbEdit"));
    outer->addWidget(group, 0, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttons, 1, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaEditGeoLoc::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaEditGeoLoc::reject);

    auto *groupLayout = new QGridLayout(group);
    groupLayout->setSpacing(6);
    groupLayout->setContentsMargins(11, 11, 11, 11);
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    groupLayout->addLayout(grid, 0, 0);

    // Both helpers parent their widgets to the group box, which therefore deletes them.
    const auto label = [&](const char *name, const QString &text, int row) {
        auto *l = new QLabel(text, group);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, row, 0);
        return l;
    };
    const auto combo = [&](const QString &name, const QString &toolTip) {
        auto *c = new QComboBox(group);
        c->setObjectName(name);
        // Editable, so that a value outside the list can be shown and typed. setEditText(), used
        // throughout for the meta fields, has an effect only on an editable combo box.
        c->setEditable(true);
        c->setMaxVisibleItems(20);
        c->setToolTip(toolTip);
        return c;
    };

    label("lbDescription", tr("Description:"), 0);
    m_description = new QLineEdit(group);
    m_description->setObjectName(QStringLiteral("edtDescription"));
    m_description->setToolTip(tr("Enter name of Geo Locator here"));
    grid->addWidget(m_description, 0, 1, 1, 3);

    m_typeLabel = label("lbType", tr("Type:"), 1);
    m_type = combo(QStringLiteral("cmbType"), tr("Select the type"));
    grid->addWidget(m_type, 1, 1, 1, 3);

    m_dateTimeLabel = label("lbDateTime", tr("Date / Time:"), 2);
    m_dateTime = new QDateTimeEdit(group);
    m_dateTime->setObjectName(QStringLiteral("dateTimeEdit"));
    // The field works in local time; fillControls() converts to it and getGeoLocator() converts
    // back to UTC.
    m_dateTime->setTimeSpec(Qt::LocalTime);
    m_dateTime->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    m_dateTime->setToolTip(tr("Fill in date and time"));
    grid->addWidget(m_dateTime, 2, 1, 1, 3);

    // The meta rows start at grid row 3 and the offsets sit at fixed row 9, so there is room for
    // six meta fields before the rows would overlap.
    for (int i = 0; i < GL::GeoLocator::metaCount; ++i) {
        const QString number = QString::number(i + 1);
        m_metaLabels[i] = new QLabel(tr("Meta%1:").arg(number), group);
        m_metaLabels[i]->setObjectName(QStringLiteral("lbMeta") + number);
        grid->addWidget(m_metaLabels[i], 3 + i, 0);
        m_meta[i] = combo(QStringLiteral("cmbMeta") + number, tr("Fill In Meta field %1 here").arg(number));
        grid->addWidget(m_meta[i], 3 + i, 1, 1, 3);
    }

    const auto offsetSpin = [&](const char *name, double step) {
        auto *s = new QDoubleSpinBox(group);
        s->setObjectName(QLatin1String(name));
        s->setDecimals(3);
        // The range has to be set before a value is: a spin box clamps to its range, and the
        // default range ends just below 100. Three decimals also mean that a value such as 1.23456
        // is held as 1.235.
        s->setRange(-100000000000.0, 1000000000000.0);
        s->setSingleStep(step);
        return s;
    };
    const QString notRecalculated = tr("MP/dX are not recalculated automatically!");
    const QString useFunction = tr("You can use function \"Recalculate Line Offsets\" for this.");
    m_deltaXLabel = label("lbDX", tr("Mean %1X:").arg(QChar(0x0394)), 9);
    m_deltaX = offsetSpin("spDX", 1.0);
    // This text is HTML, so the translated parts are escaped; the quotes in the function hint
    // would otherwise go in as raw markup characters. The MP tooltip below is plain text and needs
    // no escaping.
    m_deltaX->setToolTip(QStringLiteral("<html><head/><body><p>") + notRecalculated.toHtmlEscaped()
        + QStringLiteral("</p><p>") + useFunction.toHtmlEscaped()
        + QStringLiteral("</p></body></html>"));
    grid->addWidget(m_deltaX, 9, 1, 1, 3);
    m_mpLabel = label("lbMP", tr("Mean MP:"), 10);
    m_mp = offsetSpin("spMP", 10.0);
    m_mp->setToolTip(notRecalculated + QStringLiteral("\n ") + useFunction);
    grid->addWidget(m_mp, 10, 1, 1, 3);

    label("lbGeometry", tr("Geometry:"), 11);
    m_geometry = new QPlainTextEdit(group);
    m_geometry->setObjectName(QStringLiteral("teGeometry"));
    m_geometry->setToolTip(
        tr("<html><head/><body><p>One vertex (X, Y, Z) per line, space separated. </p></body></html>"));
    grid->addWidget(m_geometry, 11, 1, 1, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 12, 0);

    m_visible = new QCheckBox(tr("Visible"), group);
    m_visible->setObjectName(QStringLiteral("cbVisible"));
    m_visible->setChecked(true);
    m_visible->setToolTip(
        tr("<html><head/><body><p>Toggle visible/not visible in views</p></body></html>"));
    grid->addWidget(m_visible, 13, 0);
    m_closeGeometry = new QCheckBox(tr("Close Geometry"), group);
    m_closeGeometry->setObjectName(QStringLiteral("cbCloseGeometry"));
    m_closeGeometry->setChecked(true);
    m_closeGeometry->setToolTip(tr("<html><head/><body><p>When checked an extra point identical to "
                                   "start point will be added to the geometry</p></body></html>"));
    grid->addWidget(m_closeGeometry, 13, 1);
    m_createShape = new QToolButton(group);
    m_createShape->setObjectName(QStringLiteral("btnCreateShape"));
    m_createShape->setIcon(QIcon(QStringLiteral(":/Resources/CircleStar.png")));
    m_createShape->setToolTip(tr("Create Geometry by shape template"));
    grid->addWidget(m_createShape, 13, 3);

    // Each call links just one pair, so the chain must run without a gap from the first field to
    // the last. A new field has to be linked to both of its neighbours.
    setTabOrder(m_description, m_type);
    setTabOrder(m_type, m_dateTime);
    setTabOrder(m_dateTime, m_meta[0]);
    for (int i = 1; i < GL::GeoLocator::metaCount; ++i)
        setTabOrder(m_meta[i - 1], m_meta[i]);
    setTabOrder(m_meta[GL::GeoLocator::metaCount - 1], m_deltaX);
    setTabOrder(m_deltaX, m_mp);
    setTabOrder(m_mp, m_geometry);
    setTabOrder(m_geometry, m_createShape);
    setTabOrder(m_createShape, m_visible);
    setTabOrder(m_visible, m_closeGeometry);
}

void DiaEditGeoLoc::fillControls()
{
    const QString suffix
        = m_sourceText.isEmpty() ? QString() : QStringLiteral(" ") + m_sourceText;
    if (m_addMode) {
        setWindowTitle(tr("Add Geo Locator") + suffix);
        setWindowIcon(QIcon(QStringLiteral(":/Resources/GeoMarkerNew.png")));
    } else {
        setWindowTitle(tr("Geo Locator Properties") + QStringLiteral(" - ID:")
            + QString::number(m_locator.id()) + suffix);
    }
    m_dateTime->setDateTime(m_locator.time().toLocalTime());
    m_description->setText(m_locator.description());
    m_visible->setChecked(m_locator.isVisible());

    Math::PolyLine3D shape = m_locator.shape();
    // Read before the closing point is removed below, since the shape no longer tells afterwards.
    const bool closed = shape.isClosed();
    if (m_addMode) {
        // A new locator takes the choice from the last accepted dialog, but needs more than two
        // points for it: with two points the box stays clear. An existing locator shows its own
        // state.
        const bool stored
            = QSettings().value(settingsGroup + QStringLiteral("/closeGeometry"), false).toBool();
        m_closeGeometry->setChecked(stored && shape.count() > 2);
    } else {
        m_closeGeometry->setChecked(closed);
    }
    // A closed triangle A, B, C, A becomes three lines of text and a ticked box, and
    // getGeoLocator() puts the second A back. The kept copy is opened too, so that it agrees with
    // the text.
    if (closed)
        shape.removeLast();
    m_locator.setVertices(shape);
    m_geometry->setPlainText(geometryTextOf(shape));

    m_deltaX->setValue(m_locator.meanDeltaX());
    m_mp->setValue(m_locator.meanMp());
    m_description->selectAll();
    m_description->setFocus();
    // Pending events run here, still inside the constructor and before setGeoLocator() can have
    // been called. Handlers must therefore cope with null set-up and definitions, as
    // onTypeChanged() does.
    QCoreApplication::processEvents();
}

// The pointers are kept and used again when the type changes or the result is read, so both
// objects must outlive the use of this dialog.
void DiaEditGeoLoc::setGeoLocator(
    bool showVisible, const GL::GLSetup *setup, const GL::GLMetaDef *metaDef)
{
    m_visible->setVisible(showVisible);
    m_visible->setEnabled(showVisible);
    m_setup = setup;
    m_metaDef = metaDef;
    // The lists need both objects. With either one missing they stay unfilled and isItemShown()
    // lets each row through.
    if (m_setup && m_metaDef) {
        fillTypes();
        fillMetaFields();
    }
    // fillTypes() blocks the type signal, so the handler is called by hand. It comes after
    // fillMetaFields() because, in the modes that tie meta values to the type, its texts replace
    // those set there.
    onTypeChanged();
    updateItemVisibility();
}

void DiaEditGeoLoc::fillTypes()
{
    // Clearing and refilling would otherwise report index changes and run onTypeChanged() on a
    // half-filled list.
    const QSignalBlocker blocker(m_type);
    m_type->clear();
    // Type 0 gets a placeholder entry unless the definitions bring their own, so the list has
    // exactly one way to choose 0 from this step.
    if (!m_metaDef->findType(0))
        m_type->addItem(tr("<Unknown>"), 0);
    const int iconHeight = m_type->height() - 4;
    for (const auto &[key, type] : m_metaDef->types()) {
        Q_UNUSED(type);
        m_type->addItem(QIcon(m_metaDef->typePixmap(key, iconHeight)),
            m_metaDef->typeName(key, tr("Unknown")), key);
    }
    const int index = m_type->findData(m_locator.type(), Qt::UserRole, Qt::MatchExactly);
    if (index >= 0)
        m_type->setCurrentIndex(index);
    else
        m_type->setEditText(QString::number(m_locator.type()));
}

void DiaEditGeoLoc::fillMetaFields()
{
    // In both related modes the values come from the presets of the type, so the lists get no
    // suggestions and the fields just hold text.
    const int mode = m_setup->metaFieldMode();
    const bool related
        = mode == GL::GLSetup::MetaRelatedToType || mode == GL::GLSetup::MetaRelatedToTypeEditable;
    for (int i = 0; i < GL::GeoLocator::metaCount; ++i) {
        m_metaLabels[i]->setText(m_metaDef->metaFieldLabelAt(i) + QStringLiteral(":"));
        QComboBox *combo = m_meta[i];
        const QSignalBlocker blocker(combo);
        combo->clear();
        if (!related) {
            for (const QString &value : m_metaDef->fieldValues(i))
                combo->addItem(value, value);
        }
        QString text = m_locator.metaValue(i).toString();
        // An empty value takes the first suggestion: with "A" and "B" in the list, "" becomes "A".
        // In the related modes the list is empty and the text stays empty.
        if (text.isEmpty() && combo->count() > 0) {
            combo->setCurrentIndex(0);
            text = combo->itemText(0);
        }
        // Adding items selects the first one, so the locator's own value has to be written over
        // it. A value that is not in the list appears as free text.
        combo->setEditText(text);
    }
}

void DiaEditGeoLoc::onTypeChanged()
{
    if (!m_setup || !m_metaDef)
        return;
    const int mode = m_setup->metaFieldMode();
    if (mode != GL::GLSetup::MetaRelatedToType && mode != GL::GLSetup::MetaRelatedToTypeEditable)
        return;
    // The texts start empty and all fields are written below, so nothing is left over from the
    // previous type. A type with two presets fills the first two fields and clears the rest; a
    // type without a definition clears them all.
    QString texts[GL::GeoLocator::metaCount];
    if (const auto type = m_metaDef->findType(m_type->currentData().toInt())) {
        // Presets beyond the number of meta fields are ignored, which keeps the index inside
        // texts.
        const int presets = std::min<int>(type->presetValues.size(), GL::GeoLocator::metaCount);
        for (int i = 0; i < presets; ++i)
            texts[i] = type->presetValues.at(i);
    }
    for (int i = 0; i < GL::GeoLocator::metaCount; ++i)
        m_meta[i]->setEditText(texts[i]);
}

bool DiaEditGeoLoc::isItemShown(uint64_t item) const
{
    return !m_setup || !m_metaDef || m_setup->isInEditDialog(item);
}

// Runs from setGeoLocator(), after the pointers are set. The two offset rows are hidden when
// adding, and being disabled as well they keep the locator's own offsets in the result.
void DiaEditGeoLoc::updateItemVisibility()
{
    const bool type = isItemShown(GL::ItemType);
    showRow(m_typeLabel, m_type, type, type);
    // With MetaRelatedToType the fields can be seen but not edited; MetaRelatedToTypeEditable and
    // the other modes allow typing.
    const bool metaEditable = !m_setup || m_setup->metaFieldMode() != GL::GLSetup::MetaRelatedToType;
    for (int i = 0; i < GL::GeoLocator::metaCount; ++i) {
        const bool shown = isItemShown(metaItems[i]);
        showRow(m_metaLabels[i], m_meta[i], shown, shown && metaEditable);
    }
    const bool time = isItemShown(GL::ItemDateTime);
    showRow(m_dateTimeLabel, m_dateTime, time, time);
    const bool mp = !m_addMode && isItemShown(GL::ItemMeanMp);
    showRow(m_mpLabel, m_mp, mp, mp);
    const bool deltaX = !m_addMode && isItemShown(GL::ItemMeanDeltaX);
    showRow(m_deltaXLabel, m_deltaX, deltaX, deltaX);
}

GL::GeoLocator DiaEditGeoLoc::getGeoLocator() const
{
    // Starting from the copy carries over what has no widget here. The dialog itself is not
    // changed, so createShape() can call this in the middle of editing.
    GL::GeoLocator result = m_locator;
    result.setDescription(m_description->text());
    result.setGeometryFromText(m_geometry->toPlainText(), QStringLiteral(" "),
        QStringLiteral("\t"), QStringLiteral("\n"));
    result.setTime(m_dateTime->dateTime().toUTC());
    // A disabled meta field gives an empty string, not its earlier value. currentText() returns
    // what stands in the edit field, so typed text counts as well as a chosen item.
    for (int i = 0; i < GL::GeoLocator::metaCount; ++i)
        result.setMetaValue(i, m_meta[i]->isEnabled() ? m_meta[i]->currentText() : QString());
    // A disabled offset is skipped and so keeps its exact value, without the rounding of the spin
    // box.
    if (m_deltaX->isEnabled())
        result.setMeanDeltaX(m_deltaX->value());
    if (m_mp->isEnabled())
        result.setMeanMp(m_mp->value());
    if (m_addMode)
        result.setId(0);
    // Without definitions, or with the type row disabled, the type becomes 0. In the same way a
    // locator whose "Visible" box is not offered comes back visible.
    result.setType(m_metaDef && m_type->isEnabled() ? m_type->currentData().toInt() : 0);
    result.setVisible(m_visible->isEnabled() ? m_visible->isChecked() : true);
    Math::PolyLine3D shape = result.shape();
    // Acts only where shape and box disagree, so a closing point typed by hand is not added twice.
    // Points A, B, C with the box ticked gain a second A; A, B, C, A with the box clear lose it.
    // Two points or fewer are left as they are.
    if (shape.count() > 2 && shape.isClosed() != m_closeGeometry->isChecked()) {
        if (m_closeGeometry->isChecked())
            shape.close();
        else
            shape.removeLast();
        result.setVertices(shape);
    }
    return result;
}

void DiaEditGeoLoc::createShape()
{
    // Uses the form as it stands, so the new shape is centred on geometry that was typed but not
    // yet accepted.
    const GL::GeoLocator current = getGeoLocator();
    Math::Point3D centre = Math::OrientedBox2D(current.shape(), true).center();
    centre.z = 0.0;
    DiaCreateShape creator(centre, this);
    if (creator.exec() != QDialog::Accepted)
        return;
    // Works after exec() because creator lives until the end of this method and its widgets still
    // hold the inputs.
    const Math::PolyLine3D shape = creator.createShape();
    if (shape.isEmpty())
        return;
    showGeometry(shape);
}

// Takes a copy because it may drop the last point. It changes just the text and the box; m_locator
// stays as it was, and getGeoLocator() reads the new vertices from the text.
void DiaEditGeoLoc::showGeometry(Math::PolyLine3D shape)
{
    const bool closed = shape.isClosed();
    if (closed)
        shape.removeLast();
    m_geometry->setPlainText(geometryTextOf(shape));
    m_closeGeometry->setChecked(closed);
}

void DiaEditGeoLoc::accept()
{
    saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    // This is the key that fillControls() reads in add mode. It is written after editing an
    // existing locator too, so that choice carries over to the next new one.
    if (m_closeGeometry->isEnabled())
        settings.setValue(QStringLiteral("closeGeometry"), m_closeGeometry->isChecked());
    settings.setValue(QStringLiteral("LastDescription"), m_description->text());
    QDialog::accept();
}

void DiaEditGeoLoc::reject()
{
    saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    // Cancelling removes the description that accept() saves, so it does not outlast a cancelled
    // dialog. The saved "closeGeometry" choice stays.
    settings.remove(QStringLiteral("LastDescription"));
    QDialog::reject();
}

} // namespace Tvl::AppWidgets
