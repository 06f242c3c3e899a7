/*
 * Shows the survey configuration templates in a table and keeps the path of the chosen one, while
 * a position is fetched from the location service alongside. The constructor does the whole
 * set-up: it fills the table, selects the first row, restores the window geometry and then asks
 * for the position. Each change of selection runs through onSelectionChanged, which sets the path,
 * the OK button and the fonts. The position starts at a default and is replaced first by the last
 * known one and then by updates. Callers read the path and position through the getters after the
 * dialog closes.
 */
#include "mainwindow/templates/DiaNewSurveyConfig.h"

#include "mainwindow/templates/SurveyConfigTemplateList.h"

#include <QDebug>
#include <QDesktopServices>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QUrl>

namespace {

const QString geometryKey = QStringLiteral("DiaNewSurveyConfig/geometry");
constexpr int pictureColumn = 0;
constexpr int textColumn = 1;
constexpr int rowHeight = 150;
constexpr int thumbnailSize = 140;

// One factory is shared by all dialogs and created on first use. It is read in the constructor, so
// a replacement must be set before a dialog is built.
DiaNewSurveyConfig::PositionSourceFactory &positionSourceFactory()
{
    static DiaNewSurveyConfig::PositionSourceFactory factory;
    return factory;
}

// A 400 x 300 picture becomes 140 x 105. The 3-pixel pen is centred on its line, so a rectangle
// from 1,1 with a size of 137 x 102 covers pixels 0 to 139 across and 0 to 104 down, and the frame
// is not cut off.
QPixmap framedThumbnail(const QPixmap &picture)
{
    QPixmap scaled = picture.scaled(
        thumbnailSize, thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&scaled);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(1, 1, scaled.width() - 3, scaled.height() - 3);
    return scaled;
}

} // namespace

// The templates are held by reference, not copied: the caller's vector must outlive the dialog and
// stay unchanged, because the table rows refer to it by index.
DiaNewSurveyConfig::DiaNewSurveyConfig(
    const std::vector<SurveyConfigTemplate> &templates, QWidget *parent)
    : QDialog(parent)
    , m_templates(templates)
{
    setObjectName(QStringLiteral("DiaNewSurveyConfig"));
    setWindowTitle(tr("New Survey Configuration"));
    setAccessibleDescription(QStringLiteral("Recent Project"));
    setSizeGripEnabled(true);
    resize(686, 468);
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("Select Survey Config Template:"), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label, 0, 0);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableConfigs"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setCornerButtonEnabled(false);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setHighlightSections(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setColumnCount(2);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1, 0);

    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    // The standard button is borrowed for its reset role: a click emits neither accepted nor
    // rejected, so the dialog stays open while the folder is shown.
    QPushButton *explore = m_buttons->button(QDialogButtonBox::RestoreDefaults);
    explore->setText(tr("Explore..."));
    layout->addWidget(m_buttons, 2, 0);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaNewSurveyConfig::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaNewSurveyConfig::reject);
    connect(explore, &QPushButton::clicked, this,
        [] { QDesktopServices::openUrl(QUrl::fromLocalFile(surveyConfigTemplatesFolder())); });
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
        &DiaNewSurveyConfig::onSelectionChanged);
    // The selection is read again first, so that accept works with the row under the double click.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] {
        onSelectionChanged();
        accept();
    });

    fillTable();
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
    // An empty table sends no selection signal, so this call is what disables OK then.
    onSelectionChanged();
    // On the first run there is no stored geometry; restoring from an empty array changes nothing
    // and the size set above stays.
    restoreGeometry(QSettings().value(geometryKey).toByteArray());
    askLocationService();
}

void DiaNewSurveyConfig::setPositionSourceFactory(PositionSourceFactory factory)
{
    positionSourceFactory() = std::move(factory);
}

void DiaNewSurveyConfig::askLocationService()
{
    // An exception from the service must not stop the dialog from opening; the position then keeps
    // the values it had, at first the defaults with quality 0.
    try {
        QGeoPositionInfoSource *source = positionSourceFactory()
            ? positionSourceFactory()(this)
            : QGeoPositionInfoSource::createDefaultSource(this);
        if (!source)
            return;
        // The false also accepts positions that did not come from satellites.
        const QGeoPositionInfo last = source->lastKnownPosition(false);
        if (last.isValid() && last.coordinate().isValid()) {
            m_latitude = last.coordinate().latitude();
            m_longitude = last.coordinate().longitude();
            m_quality = 1;
        }
        // Connected before the request, so that no answer can be missed.
        connect(source, &QGeoPositionInfoSource::positionUpdated, this, &DiaNewSurveyConfig::onPositionUpdated);
        source->requestUpdate();
    } catch (...) {
        qDebug() << "LocationService Crashed";
    }
}

void DiaNewSurveyConfig::onPositionUpdated(const QGeoPositionInfo &info)
{
    // What arrives after OK is not used.
    if (result() == QDialog::Accepted || !info.coordinate().isValid())
        return;
    m_latitude = info.coordinate().latitude();
    m_longitude = info.coordinate().longitude();
    m_quality = 2;
}

DiaNewSurveyConfig::~DiaNewSurveyConfig() = default;

void DiaNewSurveyConfig::fillTable()
{
    // Blocked signals keep a half-filled table from reaching onSelectionChanged.
    const QSignalBlocker blocker(m_table);
    // Sorting must be off while filling: otherwise setting an item could move its row, and the
    // following calls would hit another one.
    m_table->setSortingEnabled(false);
    m_table->setRowCount(static_cast<int>(m_templates.size()));
    m_table->setColumnWidth(pictureColumn, 150);
    for (int row = 0; row < static_cast<int>(m_templates.size()); ++row) {
        const SurveyConfigTemplate &entry = m_templates[size_t(row)];
        m_table->setRowHeight(row, rowHeight);
        auto *picture = new QLabel(m_table);
        picture->setAlignment(Qt::AlignCenter);
        if (entry.picture.isNull())
            picture->setText(tr("<no thumbnail>"));
        else
            picture->setPixmap(framedThumbnail(entry.picture));
        QString description = entry.description.join(QLatin1Char('\n'));
        if (description.isEmpty())
            description = tr("[No Further Information]");
        // The name ends at the first dot: "harbour.v2.xml" is shown as "HARBOUR".
        const QString text
            = QFileInfo(entry.path).baseName().toUpper() + QLatin1Char('\n') + description;
        auto *item = new QTableWidgetItem(text);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The index into m_templates is stored with the item because sorting may give the row
        // another number.
        item->setData(Qt::UserRole, row);
        item->setToolTip(text);
        picture->setToolTip(text);
        // A font sized in pixels reports -1 here, and applySelectionFonts then changes only the
        // weight.
        m_basePointSize = item->font().pointSize();
        m_table->setItem(row, textColumn, item);
        m_table->setItem(row, pictureColumn, new QTableWidgetItem());
        m_table->setCellWidget(row, pictureColumn, picture);
    }
    m_table->setSortingEnabled(true);
}

void DiaNewSurveyConfig::onSelectionChanged()
{
    m_selected.clear();
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    for (const QTableWidgetItem *item : selected) {
        // Selecting a row returns the items of both columns, but only the text item carries the
        // template index.
        if (item->column() != textColumn)
            continue;
        const int index = item->data(Qt::UserRole).toInt();
        if (index >= 0 && index < static_cast<int>(m_templates.size()))
            m_selected = m_templates[size_t(index)].path;
    }
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_selected.isEmpty());
    applySelectionFonts();
}

void DiaNewSurveyConfig::applySelectionFonts()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem *item = m_table->item(row, textColumn);
        if (!item)
            continue;
        QFont font = item->font();
        const bool selected = item->isSelected();
        // The size is computed from the base size, so it does not grow with repeated selections.
        // The cast truncates: 10 points become 11, but 9 stay 9 and only turn bold.
        if (m_basePointSize > 0)
            font.setPointSize(selected ? static_cast<int>(m_basePointSize * 1.1) : m_basePointSize);
        font.setBold(selected);
        item->setFont(font);
    }
}

void DiaNewSurveyConfig::accept()
{
    // A double click gets here without the OK button, so the empty choice is refused here as well.
    if (m_selected.isEmpty())
        return;
    storeGeometry();
    QDialog::accept();
}

void DiaNewSurveyConfig::reject()
{
    storeGeometry();
    QDialog::reject();
}

void DiaNewSurveyConfig::storeGeometry() const
{
    QSettings().setValue(geometryKey, saveGeometry());
}
