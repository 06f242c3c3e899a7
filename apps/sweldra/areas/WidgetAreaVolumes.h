#pragma once

#include "areas/AreaVolumes.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTableWidget;

namespace Tvl::GDALWrapper {
class IPolygonExportPrompts;
}
namespace Tvl::Util {
class IFileChooser;
class IUserPrompt;
} // namespace Tvl::Util

// The Volumes page of the statistics: one table line per favourite area with its under- and
// overdredge volumes, written to a text file, copied to the clipboard, or the areas drawn to a
// DXF file coloured by their tolerance status.
class WidgetAreaVolumes : public QWidget
{
    Q_OBJECT

public:
    // The areas are the dialog's own copy of the favourites. No prompt or chooser: message
    // boxes and file dialogs over this page.
    WidgetAreaVolumes(const VolumeTolerances &tolerances, const AreaVolumes::Header &header,
        const QString &exportFolder, const Tvl::Util::TvlGeometryCollection &areas,
        QWidget *parent = nullptr, std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr,
        std::shared_ptr<Tvl::Util::IFileChooser> files = nullptr);
    ~WidgetAreaVolumes() override;

    // Computes the rows and fills the table; the buttons follow whether there are rows.
    void calculateVolumes(Tvl::Grid::Grid &grid, bool hasReference, Tvl::Util::IProgress *progress);
    const AreaVolumes &volumes() const { return m_volumes; }
    const Tvl::Util::TvlGeometryCollection &areas() const { return m_areas; }
    QTableWidget *table() const { return m_table; }

    // The prompts of the DXF export (none: Qt's); stays the caller's.
    void setPolygonPrompts(Tvl::GDALWrapper::IPolygonExportPrompts *prompts)
    {
        m_prompts = prompts;
    }

public slots:
    void OnClickedExportVolumes();
    void OnClickedCopyClipboardVolumes();
    void OnClickedExportAreasToCad();

private:
    void fillTable();
    void tell(const QString &text);

    AreaVolumes m_volumes;
    QString m_exportFolder;
    Tvl::Util::TvlGeometryCollection m_areas;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    std::shared_ptr<Tvl::Util::IFileChooser> m_files;
    Tvl::GDALWrapper::IPolygonExportPrompts *m_prompts = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_cad = nullptr;
};
