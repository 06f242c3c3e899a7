#pragma once

#include <memory>
#include <string>

// A user formula over the variables A to F, which are bound by reference:
// value() reads whatever the bound doubles hold at that moment. pi,
// epsilon and infinity are constants.
class FormulaEvaluator
{
public:
    explicit FormulaEvaluator(std::string formula);
    ~FormulaEvaluator();
    FormulaEvaluator(const FormulaEvaluator &) = delete;
    FormulaEvaluator &operator=(const FormulaEvaluator &) = delete;

    // Letters without a pointer stay undefined, so a formula using them
    // fails. False for any syntax error or undefined name.
    bool compile(double *a = nullptr, double *b = nullptr, double *c = nullptr,
        double *d = nullptr, double *e = nullptr, double *f = nullptr);
    // 0 unless the last compilation succeeded, and when evaluation fails.
    double value() const;
    std::string formula() const { return m_formula; }

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    bool m_compiled = false;
    std::string m_formula;
};
