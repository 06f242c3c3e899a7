#pragma once

#include "modules/customitems/FormulaEvaluator.h"

#include <QString>

#include <memory>

// Holds at most one evaluator. A copy holds a new, uncompiled evaluator
// of the same formula: its bindings belong to the copied item.
class FormulaEvaluatorHandle
{
public:
    FormulaEvaluatorHandle() = default;
    FormulaEvaluatorHandle(const FormulaEvaluatorHandle &other);
    FormulaEvaluatorHandle &operator=(const FormulaEvaluatorHandle &other);
    FormulaEvaluatorHandle(FormulaEvaluatorHandle &&) = default;
    FormulaEvaluatorHandle &operator=(FormulaEvaluatorHandle &&) = default;
    ~FormulaEvaluatorHandle();

    void setFormula(const QString &formula);
    bool compile(double *a = nullptr, double *b = nullptr, double *c = nullptr,
        double *d = nullptr, double *e = nullptr, double *f = nullptr);
    double value() const;
    // The parser's message on the last failed compilation.
    QString errorText() const;
    bool isEmpty() const { return !m_evaluator; }

private:
    std::unique_ptr<FormulaEvaluator> m_evaluator;
};
