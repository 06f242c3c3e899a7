#include "modules/customitems/FormulaEvaluator.h"

#include <muParser.h>

#include <cmath>
#include <limits>

struct FormulaEvaluator::Engine
{
    mu::Parser parser;
};

FormulaEvaluator::FormulaEvaluator(std::string formula)
    : m_formula(std::move(formula))
{ }

FormulaEvaluator::~FormulaEvaluator() = default;

bool FormulaEvaluator::compile(double *a, double *b, double *c, double *d, double *e, double *f)
{
    m_compiled = false;
    try {
        m_engine = std::make_unique<Engine>();
        mu::Parser &parser = m_engine->parser;
        parser.DefineConst(_T("pi"), M_PI);
        parser.DefineConst(_T("epsilon"), std::numeric_limits<double>::epsilon());
        parser.DefineConst(_T("infinity"), std::numeric_limits<double>::infinity());
        double *const bound[] = { a, b, c, d, e, f };
        const char *const names[] = { "A", "B", "C", "D", "E", "F" };
        for (int i = 0; i < 6; ++i) {
            if (bound[i])
                parser.DefineVar(names[i], bound[i]);
        }
        parser.SetExpr(m_formula);
        // The parser reads the text on the first evaluation; do it now so
        // that syntax errors and unknown names show here.
        parser.Eval();
        m_compiled = true;
    } catch (const mu::Parser::exception_type &) {
        m_compiled = false;
    }
    return m_compiled;
}

double FormulaEvaluator::value() const
{
    if (!m_compiled)
        return 0.0;
    try {
        return m_engine->parser.Eval();
    } catch (const mu::Parser::exception_type &) {
        return 0.0;
    }
}
