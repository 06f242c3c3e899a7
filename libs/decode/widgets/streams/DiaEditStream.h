#pragma once

#include "decode/formats/ConfigLinkProviderBase.h"
#include "decode/formats/StreamDef.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace Tvl::Widgets {
class QCheckComboBox;
}

namespace Tvl::AppWidgets {

class FormatEditorWidget;

// Edits one output stream: when its records are due and what they look like, each field
// linked to a configuration item. Formats come from XML files or the built-in outputs.
class DiaEditStream : public QDialog
{
    Q_OBJECT

public:
    // The provider must not be null; it may hold no items.
    DiaEditStream(bool isNew, const Decode::Fmt::StreamDef &stream,
        const Decode::Fmt::ConfigLinkProvider_Ptr &provider, QWidget *parent = nullptr);
    ~DiaEditStream() override;

    Decode::Fmt::StreamDef streamDefinition() const;
    FormatEditorWidget *formatEditor() const { return m_formatEditor; }

    void accept() override;
    void reject() override;

    void importFormat();
    void exportFormat();
    void loadDefaultFormat();
    void updateDataItems();

protected:
    virtual QString chooseOpenFile(const QString &caption, const QString &start, const QString &filter);
    virtual QString chooseSaveFile(const QString &caption, const QString &start, const QString &filter);
    virtual void showCritical(const QString &title, const QString &text);
    // The chosen position among the names, -1 when cancelled.
    virtual int chooseDefaultFormat(const QStringList &names);

private:
    void showStream();
    void onModesChanged(const std::vector<int> &items);
    void updateTriggerControls();
    void applyFormat(const Decode::Fmt::FormatDef &format);
    void writeSettings();

    Decode::Fmt::StreamDef m_stream;
    Decode::Fmt::ConfigLinkProvider_Ptr m_provider;
    QString m_lastIOFile;

    Widgets::QCheckComboBox *m_cmbModes = nullptr;
    QLabel *m_lbInterval = nullptr;
    QComboBox *m_cmbInterval = nullptr;
    QLabel *m_lbDataItem = nullptr;
    QComboBox *m_cmbDataItem = nullptr;
    FormatEditorWidget *m_formatEditor = nullptr;
};

// The editor SetupStreamDefsWidget runs for one stream.
bool runStreamEditDialog(QWidget *parent, Decode::Fmt::StreamDef &stream, bool isNew,
    const Decode::Fmt::ConfigLinkProvider_Ptr &provider);

} // namespace Tvl::AppWidgets
