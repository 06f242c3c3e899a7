/*
 * Edits how a vehicle's 3D model is chosen and transformed: automatic, or from a file in the model
 * folder with optional translation, rotation and scale. load() fills the controls from a
 * VehicleShape3D and remembers it, and store() builds a new one from the controls. Two flags
 * record whether the user picked a mode or a file; without a pick store() returns the loaded
 * value, so settings the lists cannot show survive. Code that fills the lists therefore blocks
 * their signals, and updateControls() is called afterwards to match visibility and enabling to the
 * state.
 */
#include "surveyconfig/widgets/VehicleModelTab.h"

#include "util/FilePaths.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace Tvl::SurveyConfigWidgets {

namespace {

using Axes = SurveyConfig::VehicleShape3D::Axes;

// Boxes reading 1, 2, 3 give x = 2, y = 1, z = 3. load() writes the values back in the same
// swapped order, so both have to change together.
Axes axesOf(Widgets::QDoubleSpinBoxEx *const boxes[3])
{
    // Boxes are starboard (Y), forward (X), up (Z).
    return Axes { boxes[1]->value(), boxes[0]->value(), boxes[2]->value() };
}

} // namespace

// The path has no trailing slash and is not checked for existence.
QString vehicleModelFolder()
{
    return Util::appDataFolder(false) + QStringLiteral("/3DModels");
}

// Returns bare file names without the folder. A missing folder gives an empty list, and the
// filters ignore case, so "SHIP.OBJ" is found as well.
QStringList vehicleModelFiles()
{
    QStringList names = QDir(vehicleModelFolder())
                            .entryList({ QStringLiteral("*.obj"), QStringLiteral("*.3ds") }, QDir::Files);
    // Ignoring case puts "alpha.obj" before "Beta.3ds"; a plain comparison would list all capitals
    // first.
    std::sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// The form has to exist before the lists are filled, and the final updateControls() needs the mode
// list filled because it reads the current mode from it.
VehicleModelTab::VehicleModelTab(bool restricted, QWidget *parent)
    : QWidget(parent)
    , m_restricted(restricted)
{
    setObjectName(QStringLiteral("tab3DModel"));
    buildForm();
    fillModelFileList();
    {
        // Adding the first item to an empty combo box selects it and emits currentIndexChanged.
        // Unblocked, that would set m_modeChosen as if the user had picked a mode. The numbers 1
        // and 3 are the mode values kept in the model.
        const QSignalBlocker blocker(m_cmbMode);
        m_cmbMode->addItem(tr("Automatic Model"), 1);
        m_cmbMode->addItem(tr("From File - Manual Transformation"), 3);
    }
    updateControls();
}

void VehicleModelTab::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *general = new QGroupBox(tr("General"), this);
    general->setObjectName(QStringLiteral("gb3DGeneral"));
    auto *generalGrid = new QGridLayout(general);
    auto *lbMode = new QLabel(tr("Mode:"), general);
    lbMode->setObjectName(QStringLiteral("lbMode"));
    m_cmbMode = new QComboBox(general);
    m_cmbMode->setObjectName(QStringLiteral("cmb3DMode"));
    m_lbFile = new QLabel(tr("File:"), general);
    m_lbFile->setObjectName(QStringLiteral("lb3DFile"));
    m_cmbFile = new QComboBox(general);
    m_cmbFile->setObjectName(QStringLiteral("cmb3DModelFile"));
    m_cmbFile->setMaxVisibleItems(25);
    m_cmbFile->setToolTip(tr("Select 3D Model File (obj, 3ds)"));
    m_btnRefresh = new QToolButton(general);
    m_btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    m_btnRefresh->setText(QStringLiteral("R"));
    m_btnRefresh->setToolTip(tr("Reload the list of 3D model files from disk."));
    m_btnExplore = new QToolButton(general);
    m_btnExplore->setObjectName(QStringLiteral("btnExplore"));
    m_btnExplore->setText(QStringLiteral("E"));
    m_btnExplore->setToolTip(tr("Explore Tarvelin 3D models folder."));
    generalGrid->addWidget(lbMode, 0, 0);
    generalGrid->addWidget(m_cmbMode, 0, 1, 1, 3);
    generalGrid->addWidget(m_lbFile, 1, 0);
    generalGrid->addWidget(m_cmbFile, 1, 1);
    generalGrid->addWidget(m_btnRefresh, 1, 2);
    generalGrid->addWidget(m_btnExplore, 1, 3);
    layout->addWidget(general);

    m_gbTransformation = new QGroupBox(tr("Model Transformation"), this);
    m_gbTransformation->setObjectName(QStringLiteral("gbModelTransformation"));
    m_gbTransformation->setToolTip(tr("Use extra model transformation when model is not properly displayed."));
    auto *grid = new QGridLayout(m_gbTransformation);
    const char *headers[3] = { "label_5", "label_6", "label_7" };
    const QString headerTexts[3] = { tr("Stbd:"), tr("Fwd:"), tr("Up:") };
    for (int c = 0; c < 3; ++c) {
        auto *header = new QLabel(headerTexts[c], m_gbTransformation);
        header->setObjectName(QLatin1String(headers[c]));
        grid->addWidget(header, 0, c + 1);
    }
    // Row order is translation, rotation, scale, and column order is Y, X, Z to match the headers.
    // load(), store() and axesOf() rely on these positions in m_rows and m_boxes.
    const char *rowNames[3] = { "cbTranslate", "cbRotate", "cbScale" };
    const QString rowTexts[3] = { tr("Translation:"), tr("Rotation:"), tr("Scale:") };
    const char *boxNames[3][3] = { { "spTranslateY", "spTranslateX", "spTranslateZ" },
        { "spRotateY", "spRotateX", "spRotateZ" }, { "spScaleY", "spScaleX", "spScaleZ" } };
    for (int r = 0; r < 3; ++r) {
        m_rows[r] = new QCheckBox(rowTexts[r], m_gbTransformation);
        m_rows[r]->setObjectName(QLatin1String(rowNames[r]));
        grid->addWidget(m_rows[r], r + 1, 0);
        // clicked is emitted for user actions but not for setChecked(), so load() can tick rows
        // freely and refresh the controls once at the end.
        connect(m_rows[r], &QCheckBox::clicked, this, &VehicleModelTab::updateControls);
        for (int c = 0; c < 3; ++c) {
            auto *box = new Widgets::QDoubleSpinBoxEx(m_gbTransformation);
            box->setObjectName(QLatin1String(boxNames[r][c]));
            box->setDecimals(2);
            // Only the rotation row is in degrees, with a full turn either way; the other two
            // share a wide plain range.
            if (r == 1) {
                box->setRange(-360.0, 360.0);
                box->setSuffix(QStringLiteral("\u00b0"));
            } else {
                box->setRange(-99999.0, 99999.0);
            }
            // Starts each row at the value that changes nothing: 1 for scale, 0 for translation
            // and rotation.
            box->setValue(r == 2 ? 1.0 : 0.0);
            m_boxes[r][c] = box;
            grid->addWidget(box, r + 1, c + 1);
        }
    }
    layout->addWidget(m_gbTransformation);
    layout->addStretch(1);

    // This signal also fires for changes made in code, so every such change needs a QSignalBlocker
    // to keep m_modeChosen meaning a choice by the user.
    connect(m_cmbMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        m_modeChosen = true;
        updateControls();
    });
    // activated is emitted only when the user picks an entry, even the one already shown. Picking
    // the displayed file again is thus enough to make store() use it.
    connect(m_cmbFile, qOverload<int>(&QComboBox::activated), this, [this] { m_fileChosen = true; });
    connect(m_btnRefresh, &QToolButton::clicked, this, &VehicleModelTab::reloadModelFolder);
    connect(m_btnExplore, &QToolButton::clicked, this,
        [] { QDesktopServices::openUrl(QUrl(QStringLiteral("file:///") + vehicleModelFolder())); });
}

// Shows each name as it is on disk but keeps it in lower case as item data, so findData() with a
// lower-cased name matches whatever the spelling. The previous selection is lost; callers set the
// index again.
void VehicleModelTab::fillModelFileList()
{
    const QSignalBlocker blocker(m_cmbFile);
    m_cmbFile->clear();
    for (const QString &name : vehicleModelFiles())
        m_cmbFile->addItem(name, name.toLower());
}

// Fills the controls from the model and keeps a copy in m_loaded for store().
void VehicleModelTab::load(const SurveyConfig::VehicleShape3D &model)
{
    m_loaded = model;
    {
        const QSignalBlocker blockMode(m_cmbMode);
        // findData() gives -1 for a mode not in the list, and max() turns that into index 0. Mode
        // 2, for example, is shown as "Automatic Model", yet store() still returns 2 until the
        // user changes the mode.
        m_cmbMode->setCurrentIndex(std::max(0, m_cmbMode->findData(model.mode)));
    }
    {
        const QSignalBlocker blockFile(m_cmbFile);
        const int file = m_cmbFile->findData(model.fileName.toLower());
        // A file missing from the folder shows the first entry instead, or no selection when the
        // list is empty. The loaded name is still what store() returns.
        m_cmbFile->setCurrentIndex(file >= 0 ? file : (m_cmbFile->count() > 0 ? 0 : -1));
    }
    // Reset after the lists are set, since from here on only the user's own picks count.
    m_modeChosen = false;
    m_fileChosen = false;
    const Axes *values[3] = { &model.translate, &model.rotate, &model.scale };
    const Axes neutral[3] = { Axes {}, Axes {}, Axes { 1.0, 1.0, 1.0 } };
    for (int r = 0; r < 3; ++r) {
        // A row is ticked only when its values differ from neutral: scale 1, 1, 1 stays unticked,
        // while 2, 1, 1 ticks it. The boxes are filled either way.
        m_rows[r]->setChecked(!(*values[r] == neutral[r]));
        m_boxes[r][0]->setValue(values[r]->y);
        m_boxes[r][1]->setValue(values[r]->x);
        m_boxes[r][2]->setValue(values[r]->z);
    }
    updateControls();
}

// Builds the result from a fresh model, so an unticked row leaves the default transformation
// there, whatever numbers its disabled boxes still show.
SurveyConfig::VehicleShape3D VehicleModelTab::store() const
{
    SurveyConfig::VehicleShape3D model;
    // A mode or file the lists cannot show stays as loaded until the user picks one.
    model.mode = m_modeChosen ? m_cmbMode->currentData().toInt() : m_loaded.mode;
    model.fileName = m_fileChosen ? m_cmbFile->currentData().toString() : m_loaded.fileName;
    if (m_rows[0]->isChecked())
        model.translate = axesOf(m_boxes[0]);
    if (m_rows[1]->isChecked())
        model.rotate = axesOf(m_boxes[1]);
    if (m_rows[2]->isChecked())
        model.scale = axesOf(m_boxes[2]);
    return model;
}

// Reads the folder again and keeps the shown file selected when it is still there. m_fileChosen is
// left as it was, so a refresh alone does not replace a loaded file name.
void VehicleModelTab::reloadModelFolder()
{
    // Has to be read before the refill, which clears the list.
    const QString remembered = m_cmbFile->currentData().toString();
    fillModelFileList();
    {
        const QSignalBlocker blocker(m_cmbFile);
        const int index = m_cmbFile->findData(remembered);
        // Index 0 and "not found" both end at the first entry; an empty list gets no selection.
        m_cmbFile->setCurrentIndex(index > 0 ? index : (m_cmbFile->count() > 0 ? 0 : -1));
    }
    QMessageBox::information(this, QString(),
        tr("Loaded ") + QString::number(m_cmbFile->count()) + tr(" files from Tarvelin 3D Model Folder."));
}

// Brings visibility and enabling in line with mode, row ticks and the restricted flag. It changes
// no values, so it can be called at any time once the form is built.
void VehicleModelTab::updateControls()
{
    const int mode = m_cmbMode->currentData().toInt();
    for (QWidget *widget : std::initializer_list<QWidget *> { m_lbFile, m_cmbFile, m_btnRefresh, m_btnExplore })
        widget->setVisible(mode != 1);
    m_gbTransformation->setVisible(mode == 3);
    // A restricted tab still displays the model but locks mode, file and transformation. The
    // refresh and explore buttons are not locked.
    m_cmbMode->setEnabled(!m_restricted);
    m_cmbFile->setEnabled(!m_restricted);
    m_gbTransformation->setEnabled(!m_restricted);
    // Boxes follow the tick of their row. In a restricted tab they stay disabled even when ticked,
    // because Qt keeps children of a disabled group box disabled.
    for (int r = 0; r < 3; ++r)
        for (Widgets::QDoubleSpinBoxEx *box : m_boxes[r])
            box->setEnabled(m_rows[r]->isChecked());
}

} // namespace Tvl::SurveyConfigWidgets
