#pragma once

// Base-10 logarithm with the argument raised to at least 1e-10. The raise is made in the
// caller's variable when one is passed; the value of an expression is not changed.
// The result is ln(x) / ln(10) as that division gives it: 1000 gives 2.9999999999999996.
double Log10Clamped(double& x);
double Log10Clamped(float& x);
double Log10Clamped(const double& x);

// 20 x Log10Clamped(x), raising the caller's variable in the same way.
double LinToDb(double& x);
double LinToDb(float& x);
double LinToDb(const double& x);

// 10 to the power x.
double Pow10(double x);
// 10 to the power x / 20.
double DbToLin(double x);
