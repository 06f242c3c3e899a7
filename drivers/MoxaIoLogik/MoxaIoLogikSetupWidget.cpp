/*
 * Shows the Moxa settings as a form with a model, two rates and one table row per output channel.
 * fill() puts settings into the controls and formSettings() collects them again; load() and
 * store() connect that pair to the driver's settings map. Choosing another model runs both in
 * turn, so channels that the two models share keep their entries. The controls hold the only copy
 * of the settings, and signals are blocked while code changes the model box or the table, so that
 * the handlers do not run on their own changes.
 */
#include "drivers/MoxaIoLogik/MoxaIoLogikSetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Must contain 10, which fillRates() selects when a rate is not listed.
const double rates[] = { 0.1, 0.2, 0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
constexpr int inputColumnWidth = 260;

bool isAnalogOutput(int code)
{
    return code / 1000 * 1000 == MoxaChannel::analogOut;
}

void fillRates(QComboBox *box, double rate)
{
    // fill() runs again on each model change, so old entries are removed first.
    box->clear();
    box->setMaxVisibleItems(20);
    for (double r : rates)
        box->addItem(QString::number(r, 'f', 1) + QStringLiteral(" Hz")
                + (r == 10.0 ? QStringLiteral(" (Default)") : QString()),
            r);
    // A rate that is not in the list, such as 2.5, shows as 10 Hz, and storing the form then saves
    // 10.
    const int index = box->findData(rate);
    box->setCurrentIndex(index < 0 ? box->findData(10.0) : index);
}

} // namespace

MoxaIoLogikSetupWidget::MoxaIoLogikSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new QComboBox(this))
    , m_modelInfo(new QLabel(tr("<Model Info>"), this))
    , m_table(new ItemSourceTable(this))
    , m_inputRate(new QComboBox(this))
    , m_outputRate(new QComboBox(this))
{
    setWindowTitle(tr("Moxa Output Setup"));
    resize(806, 690);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_model->setObjectName(QStringLiteral("cmbModel"));
    m_modelInfo->setObjectName(QStringLiteral("lbModelInfo"));
    grid->addWidget(new QLabel(tr("Model:"), this), 0, 0);
    grid->addWidget(m_model, 0, 1);
    grid->addWidget(new QLabel(tr("     Model Info:"), this), 0, 2);
    grid->addWidget(m_modelInfo, 0, 3);
    grid->setColumnStretch(3, 1);

    auto *channels = new QGroupBox(tr("Output Channel Setup"), this);
    auto *channelLayout = new QGridLayout(channels);
    channelLayout->addWidget(m_table);
    m_table->setObjectName(QStringLiteral("tblChannels"));
    grid->addWidget(channels, 1, 0, 1, 4);

    auto *ratesBox = new QGroupBox(tr("Trigger Rates"), this);
    auto *ratesLayout = new QGridLayout(ratesBox);
    m_inputRate->setObjectName(QStringLiteral("cmbInputRate"));
    m_outputRate->setObjectName(QStringLiteral("cmbOutputRate"));
    ratesLayout->addWidget(new QLabel(tr("Input:"), ratesBox), 0, 0);
    ratesLayout->addWidget(m_inputRate, 0, 1);
    ratesLayout->addWidget(new QLabel(tr("Output:"), ratesBox), 1, 0);
    ratesLayout->addWidget(m_outputRate, 1, 1);
    grid->addWidget(ratesBox, 2, 0, 1, 4);

    // When this runs the box already holds the new model while the table still has the old rows.
    // From E1212 to E1211, channels 4000 to 4007 keep their setup and 4008 to 4015 start with
    // defaults.
    connect(m_model, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { fill(formSettings()); });
    connect(m_table, &Tvl::Widgets::GridCtrl::cellEdited, this,
        [this](int row, int column, const QVariant &) { onCellEdited(row, column); });
    // Gives a usable form before load() is called: the default model 1212 with eight digital
    // outputs.
    fill(MoxaIoLogikSettings());
}

MoxaIoLogikSetupWidget::~MoxaIoLogikSetupWidget() = default;

// Groups without channels are left out: the E1242 gives "Analog in:4 channels,Digital in:4
// channels,Digital Out:4 channels". An unknown model gives an empty text.
QString MoxaIoLogikSetupWidget::modelInfo(int modelNumber)
{
    const MoxaModel model = MoxaModel::of(modelNumber);
    const std::pair<const char *, int> groups[] = { { "Analog in:", model.analogInputs },
        { "Analog Out:", model.analogOutputs }, { "Digital in:", model.digitalInputs },
        { "Digital Out:", model.digitalOutputs }, { "Relay Out:", model.relays } };
    QStringList parts;
    for (const auto &[label, count] : groups)
        if (count > 0)
            parts << QLatin1String(label) + QString::number(count) + QStringLiteral(" channels");
    return parts.join(QLatin1Char(','));
}

void MoxaIoLogikSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    // Set before fill(), which creates the source cells of the new rows.
    m_table->setConfiguration(configuration);
    // Without settings the empty map has no "Model", so the form shows the defaults.
    fill(readMoxaIoLogikSettings(settings ? settings->detailedSettings : QVariantMap()));
}

void MoxaIoLogikSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    // Replaces the whole map, so keys that the writer does not produce are lost.
    if (settings)
        settings->detailedSettings = writeMoxaIoLogikSettings(formSettings());
}

// Writes one row and decides which cells apply to it. Callers block the table's signals around it
// and refresh the table afterwards.
void MoxaIoLogikSetupWidget::fillRow(int row, const MoxaChannelSetup &setup)
{
    m_table->setCellText(row, ChannelColumn, moxaChannelLabel(setup.channelCode), true);
    // rowSetup() takes the code from here, as the label is only for display.
    m_table->setCellUserData(row, ChannelColumn, setup.channelCode);
    m_table->setSourceCell(
        row, InputColumn, setup.sourceKey, tr("<Always Low>"), tr("<Always High>"));
    // Read back from the cell, so the choice below follows what the table actually holds.
    const QString key = m_table->cellData(row, InputColumn).toString();
    const bool analog = isAnalogOutput(setup.channelCode);
    const bool fixed = key.isEmpty() || key == QLatin1String(MoxaChannelSetup::alwaysHigh);
    const auto number
        = [&](int column, double value) { m_table->setNumberCell(row, column, value); };
    const auto notApplicable = [&](int column) { m_table->setNotApplicable(row, column); };
    // The active range matters only to a switch that follows an item: analog outputs are clamped
    // instead, and fixed sources ignore the value.
    if (analog || fixed) {
        notApplicable(MinimumColumn);
        notApplicable(MaximumColumn);
    } else {
        number(MinimumColumn, setup.activeRangeMin);
        number(MaximumColumn, setup.activeRangeMax);
    }
    if (analog)
        notApplicable(InvertColumn);
    else
        m_table->setCellBool(row, InvertColumn, tr("Not Used"), tr("INVERTED"), setup.inverted);
    number(ScaleColumn, setup.scaleFactor);
    number(CMinusOColumn, setup.cMinusO);
}

// The reverse of fillRow(). The fallbacks given for the number cells equal the defaults of
// MoxaChannelSetup.
MoxaChannelSetup MoxaIoLogikSetupWidget::rowSetup(int row) const
{
    MoxaChannelSetup setup;
    setup.channelCode = m_table->cellUserData(row, ChannelColumn).toInt();
    setup.sourceKey = m_table->cellData(row, InputColumn).toString();
    double minimum = m_table->numberOr(row, MinimumColumn, 1.0);
    double maximum = m_table->numberOr(row, MaximumColumn, 2.0);
    // A range entered as 5 to 2 is taken as 2 to 5; reversed, no value could satisfy the test in
    // outputFor().
    if (minimum > maximum)
        std::swap(minimum, maximum);
    setup.activeRangeMin = minimum;
    setup.activeRangeMax = maximum;
    const QVariant inverted = m_table->cellData(row, InvertColumn);
    // The type is checked because analog rows have no flag in this cell, and QVariant would turn
    // most text into true.
    setup.inverted = inverted.type() == QVariant::Bool && inverted.toBool();
    setup.cMinusO = m_table->numberOr(row, CMinusOColumn, 0.0);
    setup.scaleFactor = m_table->numberOr(row, ScaleColumn, 1.0);
    return setup;
}

// Only the rows in the table are collected, so channels that the chosen model lacks are not
// stored.
MoxaIoLogikSettings MoxaIoLogikSetupWidget::formSettings() const
{
    MoxaIoLogikSettings settings;
    settings.model = m_model->currentData().toInt();
    settings.inputRate = m_inputRate->currentData().toDouble();
    settings.outputRate = m_outputRate->currentData().toDouble();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const MoxaChannelSetup setup = rowSetup(row);
        settings.channels[setup.channelCode] = setup;
    }
    return settings;
}

void MoxaIoLogikSetupWidget::fill(const MoxaIoLogikSettings &settings)
{
    {
        // Clearing, adding and selecting all change the current index; unblocked, the handler
        // would call fill() again with a half-filled box.
        const QSignalBlocker blocker(m_model);
        m_model->clear();
        for (int model : MoxaModel::knownModels())
            m_model->addItem(QStringLiteral("Moxa IoLogik E%1").arg(model), model);
        const int index = m_model->findData(settings.model);
        // An unknown model selects the first entry, the E1210.
        m_model->setCurrentIndex(index < 0 ? 0 : index);
    }
    fillRates(m_inputRate, settings.inputRate);
    fillRates(m_outputRate, settings.outputRate);
    // Taken from the box and not from the settings, so the rows match the model shown even after
    // that fallback.
    const int model = m_model->currentData().toInt();
    {
        // Ends before refreshAll(), so the table can signal normally again when it is redrawn.
        const QSignalBlocker blocker(m_table);
        const QList<int> codes = moxaOutputChannels(model);
        m_table->resetTable(codes.size(),
            { tr("Channel:"), tr("Input:"), tr("High Value Min"), tr("High Value Max:"),
                tr("Invert:"), tr("Scale:"), tr("C-O:") });
        for (int row = 0; row < codes.size(); ++row) {
            const auto it = settings.channels.find(codes[row]);
            // A channel without stored settings starts as always low. The default code is 0, so
            // the real one is set below in either case.
            MoxaChannelSetup setup = it == settings.channels.end() ? MoxaChannelSetup() : it->second;
            setup.channelCode = codes[row];
            fillRow(row, setup);
        }
    }
    m_table->refreshAll();
    // The item names are long; the other columns stay in sight without scrolling.
    for (int column = 0; column < m_table->columnCount(); ++column)
        m_table->horizontalHeader()->setSectionResizeMode(column,
            column == InputColumn ? QHeaderView::Interactive : QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->resizeSection(InputColumn, inputColumnWidth);
    m_modelInfo->setText(modelInfo(model));
}

void MoxaIoLogikSetupWidget::onCellEdited(int row, int column)
{
    // Only the source decides which other cells apply; edits elsewhere are picked up by the next
    // formSettings().
    if (column != InputColumn)
        return;
    {
        const QSignalBlocker blocker(m_table);
        // Reads the row with its new source and writes it back, so the range cells appear or
        // become not applicable; scale, C-O and inversion are carried over. The blocker keeps
        // these writes from coming back here as edits.
        fillRow(row, rowSetup(row));
    }
    m_table->refreshRow(row);
}
