/*
 * Assembles the four pages around one project record. The wizard copies the caller's record and
 * hands each page a pointer to that copy, so what one page stores is there for the next.
 */
#include "wizard/NewProjectWizard.h"

#include "wizard/NewProjectPageAuxFiles.h"
#include "wizard/NewProjectPageName.h"
#include "wizard/NewProjectPageRawInput.h"
#include "wizard/NewProjectPageSetup.h"

#include "util/widgets/WindowGeometry.h"

#include <QSettings>

namespace {

const QString geometryKey = QStringLiteral("NewProjectWizard/geometry");

} // namespace

NewProjectWizard::NewProjectWizard(const sNewProject &project, QWidget *parent)
    : QWizard(parent)
    , m_project(project)
{
    setAccessibleDescription(QStringLiteral("Select Project"));
    setWindowTitle(tr("Create New Project"));
    setPage(PageRawInput, new NewProjectPageRawInput(&m_project, this));
    setPage(PageAuxFiles, new NewProjectPageAuxFiles(&m_project, this));
    setPage(PageSetup, new NewProjectPageSetup(&m_project, this));
    setPage(PageName, new NewProjectPageName(&m_project, this));
    setStartId(PageRawInput);
    setSizeGripEnabled(true);
    QSettings settings;
    Tvl::Util::restoreGeometry(this, settings, geometryKey);
}

NewProjectWizard::~NewProjectWizard() = default;

void NewProjectWizard::done(int result)
{
    QSettings settings;
    // Accepting and cancelling both end in done(), so the geometry is kept either way. It is saved
    // before the base class closes the dialog.
    Tvl::Util::saveGeometryRect(this, settings, geometryKey);
    QWizard::done(result);
}
