#include "viewers/PositionReportGenerator.h"

#include "util/FileVersionInfo.h"
#include "util/UserAndMachine.h"
#include "view/ReportDocument.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QWidget>

namespace {

QTextCharFormat baseFormat()
{
    QTextCharFormat format = Tvl::View::ReportDocument::textFormat(QFont::Normal);
    format.setForeground(QColor(64, 64, 64, 255));
    return format;
}

QTextCharFormat labelFormat()
{
    QTextCharFormat format = baseFormat();
    format.setFontWeight(75);
    return format;
}

} // namespace

PositionReportGenerator::PositionReportGenerator(const QDateTime &creationTime, QObject *parent)
    : QObject(parent)
    , m_report(std::make_unique<Tvl::View::ReportDocument>())
    , m_creationTime(creationTime)
{ }

PositionReportGenerator::~PositionReportGenerator() = default;

const QStringList &PositionReportGenerator::asciiLines() const
{
    return m_report->lines();
}

QTextDocument &PositionReportGenerator::document()
{
    return m_report->document();
}

QString PositionReportGenerator::reportBaseName(const QString &rawBaseName, const QDateTime &time)
{
    QString name = tr("Position Check Report") + QLatin1Char('_')
        + time.toString(QStringLiteral("yyyy-MM-dd-hhmmss"));
    if (!rawBaseName.isEmpty())
        name += QLatin1Char('_') + rawBaseName;
    return name;
}

QTextTable *PositionReportGenerator::insertTable(QTextCursor &cursor, int rows, int columns)
{
    return Tvl::View::ReportDocument::insertTable(
        cursor, rows, columns == 1 ? QVector<int> { 100 } : QVector<int>(columns, 50));
}

bool PositionReportGenerator::buildDocument()
{
    m_report = std::make_unique<Tvl::View::ReportDocument>();
    QStringList &lines = m_report->lines();
    QTextCursor cursor(&m_report->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    centred.setTopMargin(0);
    cursor.insertBlock(centred);
    Tvl::Util::FileVersionInfo version;
    version.read();
    const QString header = QStringLiteral("Orvix (V") + version.fileVersion
        + QStringLiteral(") Position Report -  ")
        + m_creationTime.toString(QStringLiteral("dd - MM - yyyy hh:mm:ss"));
    const QTextCharFormat headerFormat = Tvl::View::ReportDocument::textFormat(QFont::Bold);
    cursor.insertText(header, headerFormat);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n\n"));
    lines << header << QStringLiteral("\n\n");
    cursor.setCharFormat(baseFormat());

    auto fillRows = [&](QTextTable *table, const QString &title,
                        const QList<QPair<QString, QString>> &rows) {
        table->mergeCells(0, 0, 1, 2);
        table->cellAt(0, 0).firstCursorPosition().insertText(title, labelFormat());
        for (int i = 0; i < rows.size(); ++i) {
            table->cellAt(i + 1, 0).firstCursorPosition().insertText(rows[i].first, labelFormat());
            table->cellAt(i + 1, 1).firstCursorPosition().insertText(rows[i].second, baseFormat());
        }
        m_report->tableToText(*table);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\n\n"));
    };

    fillRows(insertTable(cursor, 8, 2), QStringLiteral("General Information"),
        { { QStringLiteral("Current User"), Tvl::Util::userName() },
            { QStringLiteral("Used File"), m_info.rawFilePath },
            { QStringLiteral("Project "), m_info.project },
            { QStringLiteral("Surveyor"), m_info.surveyor },
            { QStringLiteral("Job     "), m_info.job },
            { QStringLiteral("Vessel  "), m_info.vessel },
            { QStringLiteral("Geodetics"), m_info.crsText } });

    const QStringList targetLabels { QStringLiteral("Height Above Reference"),
        QStringLiteral("Target Easting"), QStringLiteral("Target Northing"),
        QStringLiteral("Target Height") };
    QList<QPair<QString, QString>> targetRows;
    for (int i = 0; i < m_info.targetValues.size(); ++i)
        targetRows.append(
            { i < targetLabels.size() ? targetLabels[i] : QString(), m_info.targetValues[i] });
    fillRows(insertTable(cursor, m_info.targetValues.size() + 1, 2),
        QStringLiteral("Target Position"), targetRows);

    QTextTable *statistics = insertTable(cursor, 2, 1);
    statistics->cellAt(0, 0).firstCursorPosition().insertText(
        QStringLiteral("Position Statistics"), labelFormat());
    QString html;
    for (const QString &line : m_info.summaryLines)
        html += line.toHtmlEscaped() + QStringLiteral("<br>");
    QTextCursor statisticsCursor = statistics->cellAt(1, 0).firstCursorPosition();
    statisticsCursor.setCharFormat(baseFormat());
    statisticsCursor.insertHtml(html);
    m_report->tableToText(*statistics);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n\n"));

    if (m_info.horizontalPlot)
        m_report->insertImage(
            cursor, m_info.horizontalPlot->grab().toImage(), QStringLiteral("Horizontal Scatter"));
    if (m_info.verticalPlot)
        m_report->insertImage(
            cursor, m_info.verticalPlot->grab().toImage(), QStringLiteral("Vertical Scatter"));
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n-- End of Position Check Report --"));
    return true;
}

bool PositionReportGenerator::printPdf(const QString &path)
{
    return m_report->printToPdf(path);
}

bool PositionReportGenerator::writeAscii(const QString &path, const QStringList &lines)
{
    return Tvl::View::ReportDocument::writeReportLines(path, lines);
}
