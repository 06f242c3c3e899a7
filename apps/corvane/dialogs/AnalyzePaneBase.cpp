#include "dialogs/AnalyzePaneBase.h"

AnalyzePaneBase::AnalyzePaneBase(
    ProjectData *project, int32_t parameterType, int32_t transducerId, QWidget *parent)
    : QWidget(parent)
    , m_project(project)
    , m_parameterType(parameterType)
    , m_transducerId(transducerId)
{
    qRegisterMetaType<sAnalyzeResults>("sAnalyzeResults");
    qRegisterMetaType<sAnalyzeStep>("sAnalyzeStep");
}

AnalyzePaneBase::~AnalyzePaneBase() = default;
