/*
 * Builds a survey configuration report as a text document and, alongside it, as plain text lines.
 * The constructors take or load a configuration and set up the page, createReport fills the
 * document, and savePdf prints what the document holds, so createReport has to come first. Field
 * texts come from the extractor, go into tables through addTable, and are read back from each
 * finished table into m_lines. Vehicle drawings are plotted to an image and go into the document
 * alone.
 */
#include "surveyconfig/widgets/SurveyConfigReportGenerator.h"

#include "geodesy/CrsText.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/InfoFieldExtractor.h"
#include "surveyconfig/widgets/PlotVehicleShape.h"
#include "util/FilePaths.h"
#include "util/FileReplacement.h"
#include "util/FileVersionInfo.h"
#include "util/UserAndMachine.h"
#include "view/ReportDocument.h"
#include "view/View2D.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <QUuid>

namespace Tvl::SurveyConfigWidgets {

namespace {

QTextCharFormat normalFormat()
{
    return Tvl::View::ReportDocument::textFormat(QFont::Normal);
}

QTextCharFormat boldFormat()
{
    return Tvl::View::ReportDocument::textFormat(QFont::Bold);
}

// Label, tab, value; a cell spanning both columns ends the row.
QStringList rowLines(QTextTable *table, int row)
{
    QStringList cells;
    // The step is the cell's column span, so a merged cell is not read twice.
    for (int column = 0; column < table->columns();) {
        const QTextTableCell cell = table->cellAt(row, column);
        cells << cell.firstCursorPosition().block().text();
        if (cell.columnSpan() > 1)
            break;
        column += cell.columnSpan();
    }
    // U+2028 is how a text document marks a line break inside a block. A row with "Name" and a
    // value of two lines thus gives two entries: the label, a tab and the first line, then the
    // second line by itself.
    return cells.join(QLatin1Char('\t')).split(QChar(0x2028));
}

} // namespace

SurveyConfigReportGenerator::SurveyConfigReportGenerator(const QString &configFilePath)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_document(std::make_unique<QTextDocument>())
{
    auto configuration = std::make_shared<SurveyConfig::SurveyConfiguration>();
    // When loading fails m_configuration stays empty; createReport then returns false and
    // defaultFileName falls back to "Unnamed".
    if (configuration->loadFromFile(configFilePath))
        setConfiguration(configuration);
}

// The caller keeps ownership, so the configuration must outlive the generator, which reads it
// again in createReport and defaultFileName.
SurveyConfigReportGenerator::SurveyConfigReportGenerator(const SurveyConfig::SurveyConfiguration &configuration)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_document(std::make_unique<QTextDocument>())
{
    // Not owned: an empty deleter.
    setConfiguration(std::shared_ptr<const SurveyConfig::SurveyConfiguration>(
        &configuration, [](const SurveyConfig::SurveyConfiguration *) { }));
}

// Defined where QPrinter and QTextDocument are complete types, which the unique_ptr members need
// in order to delete them.
SurveyConfigReportGenerator::~SurveyConfigReportGenerator() = default;

// Besides storing the configuration, this fixes the page geometry that addImage scales to. The
// printer serves as the source of the layout and resolution that savePdf hands to its writer.
void SurveyConfigReportGenerator::setConfiguration(
    const std::shared_ptr<const SurveyConfig::SurveyConfiguration> &configuration)
{
    m_configuration = configuration;
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    // Points: the document is laid out in them and printing scales to the printer.
    const QRectF full = m_printer->pageLayout().fullRect(QPageLayout::Point);
    // The full rectangle includes the margins; for A4 it is about 595 by 842 points.
    m_pageWidth = full.width();
    m_pageHeight = full.height();
    m_document->setPageSize(QSizeF(m_pageWidth, m_pageHeight));
    m_document->setTextWidth(m_pageWidth);
}

// Each part is a block of label and value rows in one table. Parts after the first get a heading
// row from partTitles, while the first sits directly under the table's title.
void SurveyConfigReportGenerator::addTable(QTextCursor &cursor, const QString &title,
    const QVector<QVector<InfoField>> &parts, const QStringList &partTitles, bool newPage)
{
    // One row for the title, one for each field and one heading for each part after the first:
    // parts of 4 and 2 fields need 1 + 4 + 3 = 8 rows. The count must match the filling loop
    // below, since the table is not extended there.
    int rows = 1;
    for (int i = 0; i < parts.size(); ++i)
        rows += parts[i].size() + (i > 0 ? 1 : 0);
    QTextTable *table = View::ReportDocument::insertTable(cursor, rows, { 30, 70 });
    if (newPage) {
        QTextTableFormat format = table->format();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        table->setFormat(format);
    }
    const auto spanning = [&](int row, const QString &text) {
        // Merging comes first so that the text goes into the joined cell, whose span rowLines also
        // relies on to end the row.
        table->mergeCells(row, 0, 1, 2);
        table->cellAt(row, 0).firstCursorPosition().insertText(text, boldFormat());
    };
    spanning(0, title);
    int row = 1;
    for (int i = 0; i < parts.size(); ++i) {
        // Index 0 of partTitles is not read, which is why callers start their lists with an empty
        // string; value() gives an empty heading where the list is too short.
        if (i > 0)
            spanning(row++, partTitles.value(i));
        for (const InfoField &field : parts[i]) {
            table->cellAt(row, 0).firstCursorPosition().insertText(field.name, boldFormat());
            table->cellAt(row, 1).firstCursorPosition().insertText(field.value, normalFormat());
            ++row;
        }
    }
    // Reading the lines from the filled table keeps the text report's rows the same as the
    // document's.
    for (int r = 0; r < table->rows(); ++r)
        m_lines << rowLines(table, r);
    m_lines << QStringLiteral("\r\n");
    // The cursor has to leave the table, or what follows would be inserted inside it.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n\n"), normalFormat());
}

void SurveyConfigReportGenerator::addImage(QTextCursor &cursor, const QImage &image, const QString &caption)
{
    // The document finds images by name, so a fresh UUID for each one keeps one vehicle's picture
    // from replacing another's.
    const QUrl name(QUuid::createUuid().toString());
    m_document->addResource(QTextDocument::ImageResource, name, image);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText(caption);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat imageBlock = centred;
    imageBlock.setLeftMargin(0);
    imageBlock.setRightMargin(0);
    imageBlock.setBottomMargin(0);
    imageBlock.setTopMargin(caption.size());
    cursor.insertBlock(imageBlock);
    // Fits the image into the page in points, enlarging or shrinking it: 1000 by 1000 pixels on A4
    // becomes about 595 by 595.
    const QSizeF size = QSizeF(image.size()).scaled(QSizeF(m_pageWidth, m_pageHeight), Qt::KeepAspectRatio);
    QTextImageFormat picture;
    picture.setName(name.toString());
    picture.setWidth(size.width());
    picture.setHeight(size.height());
    cursor.insertImage(picture);
    cursor.movePosition(QTextCursor::End);
}

// Sections follow a fixed order: general, geodetic, vehicles, sound velocity, echo sounders,
// devices. Without a configuration it returns false before touching the document.
bool SurveyConfigReportGenerator::createReport()
{
    if (!m_configuration)
        return false;
    const SurveyConfig::SurveyConfiguration &config = *m_configuration;
    InfoFieldExtractor extractor(config);
    QTextCursor cursor(m_document.get());
    cursor.setCharFormat(normalFormat());

    QTextBlockFormat titleBlock;
    titleBlock.setAlignment(Qt::AlignHCenter);
    titleBlock.setTopMargin(0);
    cursor.setBlockFormat(titleBlock);
    const QString title = QStringLiteral("Orvix (V") + Util::FileVersionInfo().fileVersion
        + QStringLiteral(") Survey Configuration -  ")
        + QDateTime::currentDateTime().toString(QStringLiteral("dd - MM - yyyy hh:mm:ss"));
    QTextCharFormat titleFormat = normalFormat();
    titleFormat.setFontWeight(75);
    cursor.insertText(title, titleFormat);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n\n"), normalFormat());
    m_lines << title << QStringLiteral("\n\n");

    const QString path = config.filePath;
    addTable(cursor, tr("GENERAL INFORMATION"),
        { { { tr("Current User"), Util::userName() },
            { tr("Configuration File"), path.isEmpty() ? tr("<Unknown>") : path },
            { tr("Number of Vehicles"), QString::number(config.vehicles.size()) } } },
        {}, false);

    QStringList labels;
    QStringList values;
    GDALWrapper::crsDescription(config.geodeticSettings.getCRSDef(), labels, values);
    QVector<InfoField> geodetic;
    // The labels set the number of rows; a label without a matching value gets an empty text.
    for (int i = 0; i < labels.size(); ++i)
        geodetic.append(InfoField { labels[i], values.value(i) });
    addTable(cursor, tr("GEODETIC SETTINGS"), { geodetic }, {}, false);

    for (const SurveyConfig::Vehicle &vehicle : config.vehicles) {
        QVector<QVector<InfoField>> parts { extractor.getVehicleInfo(vehicle),
            extractor.getOffsetLocationInfo(vehicle) };
        // Parts and titles run in parallel by index, so an optional part must append to both, as
        // the computation settings do below.
        QStringList titles { QString(), QStringLiteral("OFFSET LOCATIONS") };
        if (const SurveyConfig::ComputationSettings *computation
            = config.getComputationSettingsForVehicle(vehicle.getId())) {
            parts.append(extractor.getComputationInfo(*computation));
            titles << QStringLiteral("COMPUTATION SETTINGS");
        }
        addTable(cursor, tr("VEHICLE INFORMATION"), parts, titles, true);

        View::View2D view;
        view.resize(1000, 1000);
        // Top view, all groups, zoomed to fit, without vertex circles; -1 matches no line, so none
        // is drawn as selected.
        plotVehicleShape(vehicle, 1, QString(), &view, true, false, false, -1);
        // Created at the view's own size, so the grab covers the full plot.
        QImage image(view.size(), QImage::Format_ARGB32);
        view.grabImage(image);
        addImage(cursor, image, vehicle.getName() + tr(" - Top View"));
    }

    // The count check guards front() against an empty list; of several profiles, the first is the
    // one reported.
    if (config.svpProfiles.count() > 0)
        addTable(cursor, tr("SVP PROFILE"),
            { extractor.getSvpProfileInfo(config.svpProfiles.getProfiles().front()) }, {}, true);

    // Sounding systems without processing settings are passed over and get no table.
    for (const SurveyConfig::SystemBase *system : config.getSoundingSystems(true))
        if (const SurveyConfig::EsProcessingSettings *settings = config.getEsProcessingSettings(system->getId()))
            addTable(cursor, tr("ECHOSOUNDER SETTINGS") + QLatin1Char(' ') + system->getName(),
                { extractor.getEchoSounderInfo(*settings) }, {}, true);

    for (const auto &entry : config.devices.getDevices()) {
        QVector<QVector<InfoField>> parts { extractor.getDeviceInfo(entry.second) };
        QStringList titles { QString() };
        // Ids that do not resolve are skipped together with their heading. A device with two
        // resolved systems gets three parts and the titles "", "SYSTEM INFORMATION" and "SYSTEM
        // INFORMATION", all in one table.
        for (const int32_t id : config.getSystemIdsByDevice(entry.first))
            if (const SurveyConfig::SystemBase *system = config.getSystem(id)) {
                parts.append(extractor.getSystemInfo(*system));
                titles << tr("SYSTEM INFORMATION");
            }
        addTable(cursor, tr("DEVICE INFORMATION"), parts, titles, true);
    }

    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n") + tr("-- End of Survey Configuration Report --"), normalFormat());
    return true;
}

// An empty path or an existing file that is not writable returns false with error left untouched,
// so a caller should not count on a message after each failure.
bool SurveyConfigReportGenerator::savePdf(const QString &filePath, QString *error)
{
    if (filePath.isEmpty())
        return false;
    if (QFileInfo::exists(filePath) && !Util::isFileWritable(filePath))
        return false;
    // Printed into a replacement: an earlier report stays until this one is whole on the disk.
    Util::FileReplacement file(filePath);
    if (!file.open()) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    {
        // The inner scope destroys the writer before commit, so that nothing is still writing to
        // the file when it replaces the earlier report.
        QPdfWriter writer(&file);
        writer.setResolution(m_printer->resolution());
        writer.setPageLayout(m_printer->pageLayout());
        m_document->print(&writer);
    }
    return file.commit(error);
}

// Writes the lines it is given and does not read m_lines itself.
bool SurveyConfigReportGenerator::saveTextFile(const QString &filePath, const QStringList &lines)
{
    return View::ReportDocument::writeReportLines(filePath, lines);
}

QString SurveyConfigReportGenerator::defaultFileName(const QString &folder, bool pdf) const
{
    const QString path = m_configuration ? m_configuration->filePath : QString();
    // Just the last suffix is dropped: "Harbour.v2.cfg" gives "Harbour.v2.pdf" or
    // "Harbour.v2.txt".
    const QString base = path.isEmpty() ? QStringLiteral("Unnamed") : QFileInfo(path).completeBaseName();
    return Util::joinPath(folder, base + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".txt")));
}

} // namespace Tvl::SurveyConfigWidgets
