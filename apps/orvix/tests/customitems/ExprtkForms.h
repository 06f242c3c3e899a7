#pragma once

#include <cmath>

// Forms of the expression language that are read as exprtk reads them: names and word operators
// in any case, products implied by juxtaposition, doubled signs. Values worked out by hand.
struct ExprtkForm
{
    const char *formula;
    double a;
    double b;
    double value;
};

inline const ExprtkForm exprtkForms[] = {
    { "A > 0 AND B > 0", 5, 3, 1 },
    { "a + b", 5, 3, 8 },
    { "A Or B", 0, 3, 1 },
    { "A OR 0", 0, 3, 0 },
    { "A XOR b", 5, 3, 0 },
    { "NOT(A) + If(A > B, 2, 3)", 5, 3, 2 },
    { "Pi", 5, 3, M_PI },
    { "SQRT(A)", 5, 3, 2.23606797749979 },
    { "Round(2.4)", 5, 3, 2 },
    { "TRUE and FALSE", 5, 3, 0 },
    { "True And Not(False)", 5, 3, 1 },
    { "Min(1,2)", 5, 3, 1 },
    { "2A", 5, 3, 10 },
    { "2 A", 5, 3, 10 },
    { "2(A+1)", 5, 3, 12 },
    { "(A)(B)", 5, 3, 15 },
    { "(A)B", 5, 3, 15 },
    { "(A + 1)2", 5, 3, 12 },
    { "A(B)", 5, 3, 15 },
    { "2A^2", 5, 3, 50 },
    { "3(A + B) / 2", 5, 3, 12 },
    { "2pi", 5, 3, 2 * M_PI },
    { "2sqrt(4)", 5, 3, 4 },
    { "sqrt(4)3 + 1", 5, 3, 7 },
    { "--A", 5, 3, 5 },
    { "A--B", 5, 3, 8 },
    { "A-+B", 5, 3, 2 },
    { "A+-B", 5, 3, 2 },
    { "- -A * B", 5, 3, 15 },
    { "epsilon", 5, 3, 1e-10 },
    { "EPSILON * 1e10", 5, 3, 1 },
};
