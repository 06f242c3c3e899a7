#include "planning/export/PlannedLineExportDXF.h"

#include "planning/lines/PlannedLineList.h"

#include "geodesy/export/VectorExporter.h"

#include <QColor>

namespace Tvl::Planning {

QString PlannedLineExportDXF::name() const
{
    return QStringLiteral("AutoCAD DXF");
}

QString PlannedLineExportDXF::fileFilter(bool withDescription) const
{
    return withDescription ? QStringLiteral("AutoCAD DXF(*.dxf)") : QStringLiteral("*.dxf");
}

bool PlannedLineExportDXF::exportLines(const PlannedLineList &lines)
{
    // Kind 0: the grid coordinates go into the drawing as they are.
    GDALWrapper::VectorExporter writer { Math::CRSDef() };
    if (!writer.create(m_settings.fileName, QStringLiteral("DXF"))) {
        m_error = QStringLiteral("%1 could not be created").arg(m_settings.fileName);
        if (!writer.errorText().isEmpty())
            m_error += QStringLiteral(": ") + writer.errorText();
        writer.close();
        return false;
    }
    for (int k = 0; k < lines.count(); ++k) {
        const PlannedLine &line = *lines.lineAt(k);
        if (!writer.addLine(line.geometry().toPolyLine(false), line.name(), QColor(Qt::black))) {
            m_error = QStringLiteral("The line %1 could not be written").arg(line.name());
            if (!writer.errorText().isEmpty())
                m_error += QStringLiteral(": ") + writer.errorText();
            // A drawing without that line must not pass for the export.
            writer.discard();
            return false;
        }
    }
    if (!writer.close()) {
        m_error = QStringLiteral("%1 could not be written: %2").arg(m_settings.fileName, writer.errorText());
        return false;
    }
    return true;
}

} // namespace Tvl::Planning
