/*
 * Gathers the limits and the area code for a boulder search and hands them out through
 * parameters(). The constructor builds the controls with built-in values, then restoreSettings()
 * lays the stored choices over them and applyEnableRule() brings the two optional limits in line
 * with their check boxes. The widgets hold all the state: parameters() reads them afresh, and
 * saveSettings() stores what parameters() returns. accept() checks the limits and can keep the
 * dialog open, while reject() stores the choices unchecked.
 */
#include "areas/DiaBoulderDetection.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString key(const char *name)
{
    return QStringLiteral("DiaBoulderDetection/") + QLatin1String(name);
}

// The setters run in a fixed order. A new QDoubleSpinBox ends at 99.99, so setRange() must come
// before setValue() or a larger value would be cut, and setDecimals() comes first because the box
// rounds both limits and value to its decimals.
QDoubleSpinBox *spin(QWidget *parent, const char *name, double min, double max, double step,
    int decimals, double value)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(decimals);
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

} // namespace

DiaBoulderDetection::DiaBoulderDetection(
    bool hasSelectedArea, bool hasInspectionArea, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaBoulderDetection"));
    setWindowTitle(tr("Boulder Detection"));
    setAccessibleDescription(tr("Boulder Detection"));
    resize(547, 625);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);

    auto *areas = new QGroupBox(tr("Search Area Selection"), this);
    areas->setObjectName(QStringLiteral("groupBox_2"));
    auto *areaLayout = new QVBoxLayout(areas);
    // Radio buttons with the same parent exclude each other, so making the group box the parent is
    // what keeps the choice to one area.
    const auto radio = [areas, areaLayout](const QString &text, const char *name) {
        auto *b = new QRadioButton(text, areas);
        b->setObjectName(QLatin1String(name));
        areaLayout->addWidget(b);
        return b;
    };
    m_entire = radio(tr("Entire Survey"), "rbEntireSurvey");
    m_inspection = radio(tr("Inspection Area"), "rbInspectionArea");
    m_selected = radio(tr("Selected Area"), "rbSelectedArea");
    m_visible = radio(tr("Visible Chart View Area"), "rbVisibleArea");
    // Gives the group a checked button from the start; from then on one is checked at all times,
    // which parameters() and the fallback in restoreSettings() build on.
    m_entire->setChecked(true);
    // An area that does not exist cannot be picked. This has to be set before restoreSettings(),
    // which tests isEnabled() to decide whether a stored choice still applies.
    m_inspection->setEnabled(hasInspectionArea);
    m_selected->setEnabled(hasSelectedArea);
    layout->addWidget(areas);

    auto *limits = new QGroupBox(tr("Boulder Search Parameters"), this);
    limits->setObjectName(QStringLiteral("groupBox_3"));
    auto *form = new QFormLayout(limits);
    m_minWidth = spin(limits, "spMinWidth", 0.05, 10000000.0, 0.1, 2, 0.2);
    m_maxLength = spin(limits, "spMaxLength", 0.05, 100000000.0, 0.1, 2, 2.0);
    m_minHeight = spin(limits, "spMinHeight", 0.01, 100000000.0, 0.1, 2, 0.3);
    const QString heightTip = tr("Minimum height of boulder above mean seabed around it");
    m_minHeight->setToolTip(heightTip);
    m_useRatio = new QCheckBox(tr("Max Length / Width Ratio:"), limits);
    m_useRatio->setObjectName(QStringLiteral("cbUseMaxRatio"));
    // Both tests are on in the parameters' defaults.
    m_useRatio->setChecked(true);
    m_maxRatio = spin(limits, "spMaxRatio", 1.0, 100.0, 1.0, 1, 5.0);
    m_maxRatio->setToolTip(tr("Allowance of non-square shapes. Can be used to ignore very long "
                              "and thin detections.\nDefault is 5."));
    m_useShape = new QCheckBox(tr("Non-Ellipitical Shape Tolerance:"), limits);
    m_useShape->setObjectName(QStringLiteral("cbUseShapeTolerance"));
    m_useShape->setChecked(true);
    m_shapeTolerance = new QSpinBox(limits);
    m_shapeTolerance->setObjectName(QStringLiteral("spShapeTolerance"));
    m_shapeTolerance->setRange(10, 100);
    m_shapeTolerance->setSingleStep(10);
    m_shapeTolerance->setValue(30);
    m_shapeTolerance->setSuffix(QStringLiteral("%"));
    m_shapeTolerance->setToolTip(
        tr("Allowance of shapes that deviate from ellipse. Higher percentage will result in more "
           "irregular detected boulder shapes. Default 30%."));
    form->addRow(tr("Minimum Width:"), m_minWidth);
    form->addRow(tr("Maximum Length:"), m_maxLength);
    form->addRow(tr("Minimum Height above Seabed:"), m_minHeight);
    // addRow() creates the label itself, so it can only be fetched for its tool tip once the row
    // is in the form.
    if (auto *label = qobject_cast<QLabel *>(form->labelForField(m_minHeight)))
        label->setToolTip(heightTip);
    // The check box takes the label column, so each optional limit sits beside the switch that
    // turns it on.
    form->addRow(m_useRatio, m_maxRatio);
    form->addRow(m_useShape, m_shapeTolerance);
    layout->addWidget(limits);

    for (const QString &text :
        { tr("Note: the created boulders will be stored in the Selected Area list."),
            tr("Warning: Make sure there are no empty cells in the survey area. Use "
               "interpolation if required.") }) {
        auto *note = new QLabel(text, this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addStretch(1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // Only the text changes. The button keeps its accept role, so the box still emits accepted()
    // for it.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Start Detection"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaBoulderDetection::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaBoulderDetection::reject);
    // clicked() reports user clicks but not setChecked(), so the constructor has to call
    // applyEnableRule() itself after restoring.
    connect(m_useRatio, &QCheckBox::clicked, this, &DiaBoulderDetection::applyEnableRule);
    connect(m_useShape, &QCheckBox::clicked, this, &DiaBoulderDetection::applyEnableRule);

    // The limits come first in the tab order, ahead of the area buttons that stand above them in
    // the layout.
    setTabOrder(m_minWidth, m_maxLength);
    setTabOrder(m_maxLength, m_minHeight);
    setTabOrder(m_minHeight, m_useRatio);
    setTabOrder(m_useRatio, m_maxRatio);
    setTabOrder(m_maxRatio, m_useShape);
    setTabOrder(m_useShape, m_shapeTolerance);
    setTabOrder(m_shapeTolerance, m_entire);
    setTabOrder(m_entire, m_inspection);
    setTabOrder(m_inspection, m_selected);
    setTabOrder(m_selected, m_visible);
    restoreSettings();
    applyEnableRule();
}

DiaBoulderDetection::~DiaBoulderDetection() = default;

void DiaBoulderDetection::applyEnableRule()
{
    m_maxRatio->setEnabled(m_useRatio->isChecked());
    m_shapeTolerance->setEnabled(m_useShape->isChecked());
}

// Runs at the end of the constructor, when the controls exist and the area buttons have been
// enabled or disabled. Values outside a spin box's range are pulled to its nearest limit.
void DiaBoulderDetection::restoreSettings()
{
    QSettings settings;
    // With nothing stored the byte array is empty, restoreGeometry() does nothing and the size set
    // by resize() remains.
    restoreGeometry(settings.value(key("geometry")).toByteArray());
    // saveSettings() writes all the keys together, so this one key tells whether choices were ever
    // stored. Without it the built-in values 0.2, 2.0 and 0.3 must stay, because the reads below
    // would put 0.0 in their place.
    if (!settings.contains(key("AreaSelection")))
        return;
    // Unknown codes fall back to the entire survey, as does an area that is not available this
    // time: a stored 3 without a selected area checks m_entire, and the next save then stores 1.
    QRadioButton *area = m_entire;
    switch (settings.value(key("AreaSelection")).toInt()) {
    case 2:
        area = m_inspection;
        break;
    case 3:
        area = m_selected;
        break;
    case 6:
        area = m_visible;
        break;
    default:
        break;
    }
    (area->isEnabled() ? area : m_entire)->setChecked(true);
    m_maxLength->setValue(settings.value(key("MaxLength"), 0.0).toDouble());
    m_minWidth->setValue(settings.value(key("MinWidth"), 0.0).toDouble());
    m_minHeight->setValue(settings.value(key("MinHeightAboveSeabed"), 0.0).toDouble());
    m_useRatio->setChecked(settings.value(key("UseMaxLengthWidthRatio"), true).toBool());
    m_maxRatio->setValue(settings.value(key("MaxLengthWidthRatio"), 5.0).toDouble());
    m_useShape->setChecked(
        settings.value(key("UseNonEllipticalTolerancePercentage"), true).toBool());
    m_shapeTolerance->setValue(settings.value(key("NonEllipticalTolerancePercentage"), 30).toInt());
}

void DiaBoulderDetection::saveSettings()
{
    // Going through parameters() keeps the stored area code and the one given to the caller the
    // same, so the codes here must match the switch in restoreSettings().
    const BoulderDetect::BoulderSearchParameters p = parameters();
    QSettings settings;
    settings.setValue(key("geometry"), saveGeometry());
    settings.setValue(key("AreaSelection"), p.areaSelection);
    settings.setValue(key("MaxLength"), p.maxLength);
    settings.setValue(key("MinWidth"), p.minWidth);
    settings.setValue(key("MinHeightAboveSeabed"), p.minHeightAboveSeabed);
    settings.setValue(key("UseMaxLengthWidthRatio"), p.useMaxLengthWidthRatio);
    settings.setValue(key("MaxLengthWidthRatio"), p.maxLengthWidthRatio);
    // Stored as a bool although the parameter is an integer, because restoreSettings() passes it
    // to setChecked().
    settings.setValue(key("UseNonEllipticalTolerancePercentage"), p.useNonEllipticalTolerance != 0);
    settings.setValue(key("NonEllipticalTolerancePercentage"), p.nonEllipticalTolerancePercentage);
}

// Can be called after the dialog has closed, as long as the object exists, since it only reads the
// widgets. A limit whose check box is off still carries its number; the matching use flag tells
// whether it counts.
BoulderDetect::BoulderSearchParameters DiaBoulderDetection::parameters() const
{
    BoulderDetect::BoulderSearchParameters p;
    // At most one of these buttons is checked, so the order of the tests does not matter; when
    // none of the three is, the code is 1.
    p.areaSelection = m_inspection->isChecked() ? 2
        : m_selected->isChecked()               ? 3
        : m_visible->isChecked()                ? 6
                                                : 1;
    p.minWidth = m_minWidth->value();
    p.maxLength = m_maxLength->value();
    p.minHeightAboveSeabed = m_minHeight->value();
    p.useMaxLengthWidthRatio = m_useRatio->isChecked();
    p.maxLengthWidthRatio = m_maxRatio->value();
    p.useNonEllipticalTolerance = m_useShape->isChecked() ? 1 : 0;
    p.nonEllipticalTolerancePercentage = m_shapeTolerance->value();
    p.contourInterval = 0.01;
    return p;
}

// Saves only once the limits hold, so a refused attempt leaves the settings as they were.
void DiaBoulderDetection::accept()
{
    // Equal values are refused too: 0.50 and 0.50 leave no size between the limits. Returning
    // without QDialog::accept() keeps the dialog open for correction.
    if (!(m_minWidth->value() < m_maxLength->value())) {
        QMessageBox::critical(
            this, QString(), tr("The Maximum length must be larger than the minimum width"));
        return;
    }
    saveSettings();
    QDialog::accept();
}

void DiaBoulderDetection::reject()
{
    // Cancel keeps the entries for next time; the caller learns of the cancellation from the
    // dialog's result, not from the settings.
    saveSettings();
    QDialog::reject();
}
