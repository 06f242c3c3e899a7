#include "modules/customitems/FormulaEvaluatorHandle.h"

FormulaEvaluatorHandle::FormulaEvaluatorHandle(const FormulaEvaluatorHandle &other)
{
    if (other.m_evaluator)
        m_evaluator = std::make_unique<FormulaEvaluator>(other.m_evaluator->formula());
}

FormulaEvaluatorHandle &FormulaEvaluatorHandle::operator=(const FormulaEvaluatorHandle &other)
{
    if (this != &other)
        *this = FormulaEvaluatorHandle(other);
    return *this;
}

FormulaEvaluatorHandle::~FormulaEvaluatorHandle() = default;

void FormulaEvaluatorHandle::setFormula(const QString &formula)
{
    m_evaluator = std::make_unique<FormulaEvaluator>(formula.toStdString());
}

bool FormulaEvaluatorHandle::compile(double *a, double *b, double *c, double *d, double *e, double *f)
{
    return m_evaluator && m_evaluator->compile(a, b, c, d, e, f);
}

double FormulaEvaluatorHandle::value() const
{
    return m_evaluator ? m_evaluator->value() : 0.0;
}

QString FormulaEvaluatorHandle::errorText() const
{
    return m_evaluator ? QString::fromStdString(m_evaluator->errorText()) : QString();
}
