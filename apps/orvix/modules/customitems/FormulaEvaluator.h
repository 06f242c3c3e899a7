#pragma once

#include <memory>
#include <string>
#include <vector>

// A user formula over the variables A to F, which are bound by reference:
// value() reads whatever the bound doubles hold at that moment. pi,
// epsilon and infinity are constants. Names and word operators are read in
// any case.
class FormulaEvaluator
{
public:
    // One line of the syntax help: operators or functions and what they do.
    struct SyntaxEntry
    {
        const char *forms;
        const char *meaning;
    };
    static const std::vector<SyntaxEntry> &offeredSyntax();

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
    // The parser's message on the last failed compilation; empty otherwise.
    std::string errorText() const { return m_errorText; }

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    bool m_compiled = false;
    std::string m_formula;
    std::string m_errorText;
};
