/*
 * Lays out a report as rich text measured in the units of a PDF printer and writes it to disk as a
 * PDF or as plain text lines. The constructor derives the page size from the printer, and the
 * image fitting and the PDF output both rely on that same geometry. Tables go into the document
 * through a cursor and can then be copied as text into m_lines, which grows with each call. Both
 * writers print into a replacement file and report success only after its commit.
 */
#include "view/ReportDocument.h"

#include "util/FileReplacement.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QTextTable>
#include <QUrl>
#include <QUuid>

namespace Tvl::View {

// The header declares m_printer before m_document, so the document is destroyed first and its
// layout never holds a pointer to a deleted printer.
ReportDocument::ReportDocument()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_document(std::make_unique<QTextDocument>())
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    // The whole sheet in printer pixels, page margins included: 210 mm at 1200 dpi would be about
    // 9921.
    m_pageSize = m_printer->pageLayout().fullRectPixels(m_printer->resolution()).size();
    // Point sizes are now resolved at the printer's resolution, so text is measured in the same
    // units as m_pageSize.
    m_document->documentLayout()->setPaintDevice(m_printer.get());
    // The text width first: setting it drops the page height, which keeps pages apart.
    m_document->setTextWidth(m_pageSize.width());
    m_document->setPageSize(m_pageSize);
}

// Defaulted here because the header only forward-declares QPrinter and QTextDocument, and
// unique_ptr needs the full types to delete them.
ReportDocument::~ReportDocument() = default;

QTextCharFormat ReportDocument::textFormat(int weight)
{
    QTextCharFormat format;
    format.setFontFamily(QStringLiteral("Calibri"));
    format.setFontPointSize(10);
    format.setFontWeight(weight);
    format.setFontItalic(false);
    format.setFontStyleStrategy(QFont::PreferNoShaping);
    return format;
}

// The number of columns is the number of widths: {30, 70} makes two columns.
QTextTable *ReportDocument::insertTable(QTextCursor &cursor, int rows, const QVector<int> &widths)
{
    QTextTableFormat format;
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    QVector<QTextLength> lengths;
    for (int width : widths)
        lengths << QTextLength(QTextLength::PercentageLength, width);
    format.setColumnWidthConstraints(lengths);
    return cursor.insertTable(rows, static_cast<int>(widths.size()), format);
}

// Rows are appended to m_lines, so several tables follow one another. Cells "A", "B", "C" become
// A, tab, B, tab, C.
void ReportDocument::tableToText(const QTextTable &table)
{
    for (int row = 0; row < table.rows(); ++row) {
        QString line;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            line += cell.firstCursorPosition().block().text();
            // cellAt() returns the same merged cell for each column it covers, so going on would
            // repeat its text. Cells to the right of the merged one are left out too.
            if (cell.columnSpan() > 1)
                break;
            if (column < table.columns() - 1)
                line += QLatin1Char('\t');
        }
        // A cell's line breaks (from its HTML) start lines of their own.
        m_lines << line.split(QChar(QChar::LineSeparator));
    }
    m_lines << QStringLiteral("\r\n");
}

void ReportDocument::insertImage(QTextCursor &cursor, const QImage &image, const QString &caption)
{
    // A fresh name per image keeps a later image from replacing an earlier one in the document's
    // resources.
    const QString name = QUuid::createUuid().toString();
    m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextBlockFormat captionBlock;
    captionBlock.setAlignment(Qt::AlignCenter);
    captionBlock.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(captionBlock);
    cursor.insertText(caption);
    // The image goes to the end of the document, so it follows its caption only if the cursor was
    // at the end to begin with.
    cursor.movePosition(QTextCursor::End);
    // A new block format, since reusing the caption's would carry its page break along and push
    // the image to another page.
    QTextBlockFormat imageBlock;
    imageBlock.setAlignment(Qt::AlignCenter);
    cursor.insertBlock(imageBlock);
    QTextImageFormat format;
    format.setName(name);
    // Fitted into the page body below the caption, so that each image keeps to its page.
    const qreal margin = m_document->documentMargin();
    const QSizeF body(m_pageSize.width() - 2 * margin, 0.85 * (m_pageSize.height() - 2 * margin));
    // Small images are enlarged as well: 400 x 200 in a body of 1000 x 1500 becomes 1000 x 500.
    const QSizeF size = QSizeF(image.size()).scaled(body, Qt::KeepAspectRatio);
    // The layout takes image sizes in 96-dpi pixels and scales them to the printer.
    const qreal toLayout = 96.0 / m_printer->logicalDpiY();
    // At 1200 dpi a width of 9600 printer pixels is passed on as 768.
    format.setWidth(size.width() * toLayout);
    format.setHeight(size.height() * toLayout);
    cursor.insertImage(format);
    cursor.movePosition(QTextCursor::End);
}

bool ReportDocument::printToPdf(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Printed into a replacement: an older file stays until this one is whole on the disk.
    Util::FileReplacement file(path);
    if (!file.open())
        return false;
    {
        // The inner scope destroys the writer before the commit, so nothing still writes to the
        // file when it takes its place.
        QPdfWriter writer(&file);
        // Resolution and page layout match the printer the text was laid out for, which keeps the
        // page breaks where they were.
        writer.setResolution(m_printer->resolution());
        writer.setPageLayout(m_printer->pageLayout());
        m_document->print(&writer);
    }
    return file.commit();
}

bool ReportDocument::writeReportLines(const QString &path, const QStringList &lines)
{
    Util::FileReplacement file(path);
    if (!file.open())
        return false;
    QTextStream stream(&file);
    for (const QString &line : lines)
        stream << line << "\r\n";
    // The stream buffers its output, so a failed write may show in its status only after the
    // flush. On an error the commit is not reached.
    stream.flush();
    return stream.status() == QTextStream::Ok && file.commit();
}

} // namespace Tvl::View
