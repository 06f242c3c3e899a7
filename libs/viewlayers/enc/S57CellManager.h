#pragma once

#include "viewlayers/enc/EncCatalog.h"
#include "viewlayers/enc/S57Cell.h"

#include <QObject>

#include <set>
#include <vector>

namespace Tvl::Enc {

// The process-wide store of the catalogue's chart cells: which cells cover an area, and their
// features loaded in the background, at most two at a time. GUI thread only.
class S57CellManager : public QObject
{
    Q_OBJECT

public:
    static S57CellManager *instance();

    // False (nothing done) when the catalogue equals the stored one and force is off.
    bool setCatalog(const EncCatalog &catalog, bool force);
    // Ordered by usage band, then distance of the centres; load starts the missing ones.
    std::vector<S57Cell_Ptr> cellsInRect(const Math::Rect2D &area, bool load);
    S57Cell_Ptr cellByIndex(int index) const;
    void renumberCells();

    const std::vector<S57Cell_Ptr> &cells() const { return m_cells; }
    const EncCatalog &catalog() const { return m_catalog; }
    int loadsInFlight() const { return m_loadsInFlight; }

    static constexpr int MaxParallelLoads = 2;

signals:
    void cellLoaded(QString sCellFileName, int nIndex, Tvl::Math::Rect2D cellBound);
    void hasInitialized();
    // A catalogued cell that GDAL cannot read; announced once per file.
    void cellFailed(QString sCellFileName, QString message);

protected:
    // Tests make their own; the program shares instance().
    explicit S57CellManager(QObject *parent = nullptr);

private:
    struct LoadResult
    {
        S57Cell_Ptr cell;
        QString fileName;
        bool opened = false;
    };

    void loadCellAsync(const S57Cell_Ptr &cell);
    static LoadResult loadCell(const QString &fileName);
    void onCellLoaded();

    std::vector<S57Cell_Ptr> m_cells;
    EncCatalog m_catalog;
    int m_loadsInFlight = 0;
    std::set<QString> m_reportedFailures;
};

} // namespace Tvl::Enc
