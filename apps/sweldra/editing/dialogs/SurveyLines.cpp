/*
 * Gathers the files an area dialog can offer and draws the coloured dot for one. The index
 * supplies the files; the loaded ids and the selected area's rectangle decide which of them stay.
 */
#include "editing/dialogs/SurveyLines.h"

#include "math/OrientedBox2D.h"
#include "project/ProjectManagement.h"
#include "store/Index.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

#include <set>

std::vector<SurveyLineEntry> collectSurveyLines(
    ProjectManagement &project, const std::optional<Tvl::Math::PolyLine3D> &selectedArea)
{
    std::vector<SurveyLineEntry> lines;
    const std::set<qint32> loaded = project.getLoadedFileIds();
    std::optional<Tvl::Math::OrientedBox2D> selectedBox;
    if (selectedArea)
        selectedBox = Tvl::Math::OrientedBox2D(*selectedArea, false);
    Tvl::Sp::Index &index = project.getIndex();
    for (auto entry = index.entries().begin(); entry != index.entries().end(); ++entry) {
        if (!entry->second.enabled)
            continue;
        SurveyLineEntry line;
        line.fileId = entry->first;
        line.inInspectionArea = loaded.count(entry->first) > 0;
        // Without a selected area the box is empty and this is false, so only loaded files pass
        // the test below.
        line.inSelectedArea = selectedBox && entry->second.footprint.intersects(*selectedBox);
        if (!line.inInspectionArea && !line.inSelectedArea)
            continue;
        line.name = QFileInfo(index.getFilePath(entry)).completeBaseName();
        lines.push_back(line);
    }
    return lines;
}

QIcon surveyLineSwatch(const QColor &colour, int edge)
{
    QPixmap pixmap(edge, edge);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(colour);
    // Room for half the 2 pixel pen: edge 16 gives radius 7, and the outline reaches 8.
    const double r = edge / 2.0 - 1.0;
    painter.drawEllipse(QPointF(edge / 2.0, edge / 2.0), r, r);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}
