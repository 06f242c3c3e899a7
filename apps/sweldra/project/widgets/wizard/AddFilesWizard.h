#pragma once

#include "project/AddFilesSetup.h"

#include <QWizard>

// Creates a new project or adds files to the open one: edits a copy of the caller's setup on
// up to five pages and gives it back when finished.
class AddFilesWizard : public QWizard
{
    Q_OBJECT

public:
    static constexpr int PageSelectFolderId = 1;
    static constexpr int PageAddFilesId = 2;
    static constexpr int PageRawConfigId = 3;
    static constexpr int PageOptionsId = 4;
    static constexpr int PageRawOptionsId = 5;

    AddFilesWizard(const AddFilesSetup &setup, const Tvl::Util::TvlGeometryCollection &areas,
        const QStringList &projectFileNames, QWidget *parent = nullptr);
    ~AddFilesWizard() override;

    AddFilesSetup getSetup() const { return m_data; }
    AddFilesWizardData &data() { return m_data; }

public slots:
    void accept() override;
    void reject() override;

private:
    void storeSettings();

    AddFilesWizardData m_data;
};
