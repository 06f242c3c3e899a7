#pragma once

#include "export/ExportSettings.h"

#include <QDialog>

#include <memory>

namespace Tvl::Util {
class IUserPrompt;
}
class QDialogButtonBox;

namespace Tvl::AppWidgets {
class SetupStreamDefsWidget;
} // namespace Tvl::AppWidgets

namespace GenericExport {

// Edits the output streams of an ASCII export over the items of the first input file.
class DiaExportASCIISettings : public QDialog
{
    Q_OBJECT

public:
    explicit DiaExportASCIISettings(const ExportSettings &settings, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr);
    ~DiaExportASCIISettings() override;

    ExportSettings exportSettings() const;
    Tvl::AppWidgets::SetupStreamDefsWidget *streamEditor() const { return m_streams; }

public slots:
    void accept() override;
    void reject() override;

private:
    ExportSettings m_settings;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    Tvl::AppWidgets::SetupStreamDefsWidget *m_streams = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace GenericExport
