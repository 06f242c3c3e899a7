/*
 * Asks which area and which kinds of modification a reset should cover, and remembers the chosen
 * kinds between runs. The constructor puts storedOptions() into a temporary filter and loads that
 * into the settings widget; options() goes the other way, reading the widget back through a
 * filter. accept() refuses an empty choice and otherwise writes geometry and flags to QSettings.
 * The area travels as a number through setAreaKind() and areaKind() and is not stored, so a new
 * dialog stands on Entire Survey until the caller sets it.
 */
#include "editing/dialogs/DiaAcceptAll.h"

#include "filterwidgets/widgetAcceptAll.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
const char *const KeyGeometry = "DiaAcceptAll/geometry";
// Runs parallel to the array in flagOf(): key i stores flag i, so both lists must keep the same
// order and length, and the loops that count to 6 must follow them.
const char *const Keys[] = { "DiaAcceptAll/IncludeAuto", "DiaAcceptAll/IncludeManual",
    "DiaAcceptAll/IncludeRaw", "DiaAcceptAll/IncludeZShift", "DiaAcceptAll/IncludePingZShift",
    "DiaAcceptAll/IncludeClassification" };

// Returns a pointer into o itself, which lets storedOptions() write a flag and accept() read one
// by the same index. i must lie in 0 to 5.
bool *flagOf(AcceptAllOptions &o, int i)
{
    bool *flags[] = { &o.acceptAuto, &o.acceptManual, &o.acceptRaw, &o.resetZShift,
        &o.resetPingZShift, &o.resetClass };
    return flags[i];
}
} // namespace

DiaAcceptAll::DiaAcceptAll(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Reset Modifications"));
    setWindowIcon(QIcon(QStringLiteral(":/images/view-refresh-7.png")));
    resize(439, 590);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *selection = new QGroupBox(tr("Selection"), this);
    auto *selectionLayout = new QVBoxLayout(selection);
    m_rbEntire = new QRadioButton(tr("Entire Survey"), selection);
    m_rbEntire->setObjectName(QStringLiteral("rbEntireArea"));
    m_rbEntire->setChecked(true);
    m_rbLine = new QRadioButton(tr("Selected Line"), selection);
    m_rbLine->setObjectName(QStringLiteral("rbLine"));
    m_rbSelection = new QRadioButton(tr("Selected Area"), selection);
    m_rbSelection->setObjectName(QStringLiteral("rbSelection"));
    m_rbInspection = new QRadioButton(tr("Inspection Area"), selection);
    m_rbInspection->setObjectName(QStringLiteral("rbInspectionArea"));
    for (QRadioButton *b : { m_rbEntire, m_rbLine, m_rbSelection, m_rbInspection })
        selectionLayout->addWidget(b);
    layout->addWidget(selection);
    auto *settingsBox = new QGroupBox(tr("Settings"), this);
    auto *settingsLayout = new QVBoxLayout(settingsBox);
    m_settings = new Tvl::Filter::widgetAcceptAll(true, settingsBox);
    m_settings->setObjectName(QStringLiteral("widgetSettings"));
    settingsLayout->addWidget(m_settings);
    layout->addWidget(settingsBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaAcceptAll::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaAcceptAll::reject);

    QSettings settings;
    restoreGeometry(settings.value(QLatin1String(KeyGeometry)).toByteArray());
    Tvl::Filter::FilterAcceptAll filter;
    filter.settings = storedOptions();
    m_settings->loadFromFilter(&filter);
}

DiaAcceptAll::~DiaAcceptAll() = default;

AcceptAllOptions DiaAcceptAll::storedOptions()
{
    AcceptAllOptions options;
    // Applies until a dialog has been accepted once; after that the stored value replaces it, even
    // when it is false.
    options.acceptAuto = true;
    QSettings settings;
    // accept() writes the six keys together, so the presence of the first one stands for all of
    // them.
    if (settings.contains(QLatin1String(Keys[0])))
        for (int i = 0; i < 6; ++i)
            *flagOf(options, i) = settings.value(QLatin1String(Keys[i]), false).toBool();
    // completePings has no key and no place in flagOf(), so it is neither remembered nor counted
    // as a choice in accept().
    options.completePings = false;
    return options;
}

void DiaAcceptAll::setAreaKind(int kind, bool inspectionArea, bool selectedArea, bool line)
{
    m_rbInspection->setEnabled(inspectionArea);
    m_rbSelection->setEnabled(selectedArea);
    m_rbLine->setEnabled(line);
    // A kind whose area is not available falls back to the entire survey: kind 3 with selectedArea
    // false becomes 1. A kind other than 1, 2, 3 or 5 leaves the checked button as it was.
    if ((kind == 2 && !inspectionArea) || (kind == 3 && !selectedArea) || (kind == 5 && !line))
        kind = 1;
    if (kind == 2)
        m_rbInspection->setChecked(true);
    else if (kind == 1)
        m_rbEntire->setChecked(true);
    else if (kind == 3)
        m_rbSelection->setChecked(true);
    else if (kind == 5)
        m_rbLine->setChecked(true);
}

int DiaAcceptAll::areaKind() const
{
    if (m_rbInspection->isChecked())
        return 2;
    if (m_rbEntire->isChecked())
        return 1;
    if (m_rbSelection->isChecked())
        return 3;
    if (m_rbLine->isChecked())
        return 5;
    return 1;
}

AcceptAllOptions DiaAcceptAll::options() const
{
    Tvl::Filter::FilterAcceptAll filter;
    m_settings->storeToFilter(&filter);
    return filter.settings;
}

void DiaAcceptAll::accept()
{
    AcceptAllOptions o = options();
    bool any = false;
    for (int i = 0; i < 6; ++i)
        any = any || *flagOf(o, i);
    // Returning before QDialog::accept() keeps the dialog open with the user's input, and nothing
    // is saved.
    if (!any) {
        QMessageBox::critical(
            this, QStringLiteral("Sweldra"), tr("Select at least one of the options"));
        return;
    }
    QSettings settings;
    settings.setValue(QLatin1String(KeyGeometry), saveGeometry());
    for (int i = 0; i < 6; ++i)
        settings.setValue(QLatin1String(Keys[i]), *flagOf(o, i));
    QDialog::accept();
}
