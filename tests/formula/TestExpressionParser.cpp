/*
 * Checks the formula parser from three sides, each as a table of rows run through one loop.
 * Accepted texts go through ValueAt, which parses and evaluates in one step: the first test
 * compares two spellings of a formula with each other, the second compares single formulas with
 * fixed numbers. Refused texts go straight to ParseExpression, and the message and position it
 * reports are compared with the row. No state is shared between rows, so a new case needs only a
 * new row in the table that fits it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "formula/ExpressionParser.h"

namespace {

// A refused text is recorded as a failure here and then yields NaN, so the calling loop goes on to
// its other rows. The expectation is what catches a refusal: the callers count two NaNs as equal,
// so if both spellings of a row were refused, their comparison alone would pass.
double ValueAt(const std::string& text, double x) {
  const ParsedExpression parsed = ParseExpression(text);
  EXPECT_TRUE(parsed.expression.has_value()) << text << ": " << parsed.refusal.message;
  // EXPECT_TRUE does not leave the function, so the optional has to be tested again before it is
  // dereferenced.
  return parsed.expression ? parsed.expression->Value(x) : std::nan("");
}

// What a student types reads as the explicit formula beside it, value for value.
TEST(ExpressionParser, ReadsProductsSideBySideAndBlanksAsAStudentWritesThem) {
  // Both columns go through the same parser, so a row proves that two spellings agree, not that
  // the value is right; fixed values belong in the next test. Rows worth keeping as pairs: "2e-1x"
  // takes 2e-1 as the number 0.2, while "2e-x" has no digit after the minus sign, so e is the
  // constant and x is subtracted. In "x^2x" the power ends before the second x: at 2.5 that is
  // 6.25 * 2.5 = 15.625, not 2.5^5.
  const struct {
    const char* typed;
    const char* explicitForm;
  } cases[] = {
      {"2x", "2*x"},
      {"2 x", "2*x"},
      {"3sin(x)", "3*sin(x)"},
      {"x(1-x)", "x*(1-x)"},
      {"(x+1)(x-1)", "(x+1)*(x-1)"},
      {"2pi x", "2*pi*x"},
      {"2πx", "2*pi*x"},
      {"π/2 + x", "pi/2 + x"},
      {"sin (x)", "sin(x)"},
      {" sqrt ( 1 - x ^ 2 ) ", "sqrt(1-x^2)"},
      {"2x^2", "2*(x^2)"},
      {"-x^2", "-(x^2)"},
      {"x^2x", "(x^2)*x"},
      {"2^-x", "2^(-x)"},
      {"x sin(x) cos(x)", "x*sin(x)*cos(x)"},
      {"2e3x", "2000*x"},
      {"2e-1x", "0.2*x"},
      {"2e x", "2*e*x"},
      {"2e-x", "2*e-x"},
      {"e(x)", "e*x"},
      {"x/2 + 3x/4", "x/2 + (3*x)/4"},
      {"min(x, 2x) max(x,1)", "min(x, 2*x)*max(x, 1)"},
      {".5x + 5.", "0.5*x + 5"},
      {"1e-400 + x", "0 + x"},
      {"ln(x) + ln x", "log(x) + log(x)"},
      {"| x |", "abs(x)"},
      {"2|x - 1| + |x|", "2*abs(x-1) + abs(x)"},
      {"|x - |x||", "abs(x - abs(x))"},
      {"(|x| |x - 1|)", "abs(x)*abs(x-1)"},
      {"2x³ + x²", "2*x^3 + x^2"},
      {"x²/3", "(x^2)/3"},
      {"x^2/4", "(x^2)/4"},
      {"√x + 2√(1 - x)", "sqrt(x) + 2*sqrt(1-x)"},
      {"√√x", "sqrt(sqrt(x))"},
      {"sin x", "sin(x)"},
      {"sqrt pi + sin 2", "sqrt(pi) + sin(2)"},
      {"sin x cos x", "sin(x)*cos(x)"},
      {"sin x/2", "sin(x)/2"},
      {"sin^2(x) + cos^2 x", "sin(x)^2 + cos(x)^2"},
  };
  for (const auto& c : cases) {
    // The points fall on both sides of the domains: -1 and -0.3 lie outside those of sqrt(x) and
    // ln(x), and 2.5 outside that of sqrt(1-x^2). A refused row fails once for each point, since
    // the text is parsed anew every time.
    for (const double x : {-1.0, -0.3, 0.0, 0.7, 2.5}) {
      const double typed = ValueAt(c.typed, x);
      const double expected = ValueAt(c.explicitForm, x);
      // The comparison is exact, with no tolerance, so both spellings must lead to the same
      // rounding. NaN never equals itself and needs the second clause.
      EXPECT_TRUE(typed == expected || (std::isnan(typed) && std::isnan(expected)))
          << c.typed << " at " << x << ": " << typed << " against " << expected;
    }
  }
}

// The grouping and the values the field always had: these pin the evaluation order.
TEST(ExpressionParser, KeepsTheValuesOfTheLanguage) {
  // Powers group from the right: 2^3^2 is 2^9 = 512, not 8^2 = 64, and 0.5^2^-1 is 0.5^0.5. The
  // minus sign applies after the power, so -2^2/8 is -4/8 = -0.5. The last row wants NaN from
  // min(sqrt(x), 1) at -1, where std::fmin would drop the NaN and return 1.
  const struct {
    const char* text;
    // Rows whose text has no x carry 0.0, as ValueAt takes an argument either way.
    double x;
    // Written with the operations whose rounding the evaluation must match, since the check is
    // exact: x^3 as repeated products, x^5 through std::pow, and 3*(2*x + 1)/4 as x times 1.5 plus
    // 0.75. Rewriting one in an algebraically equal form may change its last bit and fail the row.
    double expected;
  } cases[] = {
      {"-2^2/8", 0.0, -0.5},
      {"2^-1", 0.0, 0.5},
      {"0.5^2^-1", 0.0, std::sqrt(0.5)},
      {"2^3^2", 0.0, 512.0},
      {"pi", 0.0, std::numbers::pi},
      {"log(e)", 0.0, 1.0},
      {"x^2", 0.1, 0.1 * 0.1},
      {"x^3", 0.1, 0.1 * 0.1 * 0.1},
      {"x^5", 0.1, std::pow(0.1, 5.0)},
      {"3*(2*x + 1)/4", 0.1, 0.1 * (2.0 * 3.0 / 4.0) + 3.0 / 4.0},
      {"min(0.25, x) + max(0.125, -1)", 0.5, 0.375},
      {"min(sqrt(x), 1)", -1.0, std::nan("")},
  };
  for (const auto& c : cases) {
    const double value = ValueAt(c.text, c.x);
    EXPECT_TRUE(value == c.expected || (std::isnan(value) && std::isnan(c.expected)))
        << c.text << ": " << value;
  }
}

// Every refusal says what is wrong in the student's words and where, counting from 1.
TEST(ExpressionParser, RefusesWithWhereAndWhy) {
  const struct {
    const char* name;
    // A std::string rather than a literal because two rows build their text by length. Together
    // they fix the limit: 200 characters are still parsed and refused for their content, 201 are
    // refused for length alone.
    std::string text;
    const char* message;
    // Counts characters, not bytes: in "π + ?" the question mark is the sixth byte of the UTF-8
    // text but character 5. It is 0 where the refusal concerns the whole text, as for an empty or
    // an overlong one.
    std::size_t position;
  } cases[] = {
      {"empty", "", "nothing is typed yet: type a formula in x, such as x^2", 0},
      {"blanks only", "   ", "nothing is typed yet: type a formula in x, such as x^2", 0},
      {"ends after an operator", "x +", "\"+\" at character 3 has nothing after it", 3},
      {"open parenthesis", "(", "\"(\" at character 1 has nothing after it", 1},
      {"never closed", "abs(x", "the \"(\" at character 4 is never closed", 4},
      {"closes nothing", "x)", "\")\" at character 2 has no \"(\" to close", 2},
      {"empty parentheses", "sin()", "the parentheses at character 4 are empty", 4},
      {"operator first", "*x", "\"*\" at character 1 has nothing before it", 1},
      {"unary plus", "+x", "\"+\" at character 1 has nothing before it", 1},
      {"two operators", "x+*2", "\"*\" at character 3 has nothing before it", 3},
      {"another variable", "y", "\"y\" at character 1 is not known: the variable is x", 1},
      {"capital letters", "2PI", "\"PI\" at character 2 is not known: names are written in small letters, as pi", 2},
      {"a function run into its argument", "1 + sinx",
       "\"sinx\" at character 5 is not a name: write sin(x)", 5},
      {"the longer function", "sinhx", "\"sinhx\" at character 1 is not a name: write sinh(x)", 1},
      {"names run together", "pix", "\"pix\" at character 1 is not a name: write pi x for a product", 1},
      {"a function without parentheses", "sin -x",
       "sin at character 1 takes its value in parentheses: sin(x)", 1},
      {"unknown function", "log10(x)",
       "\"log10\" at character 1 is not a function this field knows", 1},
      {"two numbers", "2 3", "the number 3 at character 3 needs an operator before it, such as *", 3},
      {"a number after x", "x2", "\"x2\" at character 1 is not known: the variable is x", 1},
      {"a number after a parenthesis", "(x)2",
       "the number 2 at character 4 needs an operator before it, such as *", 4},
      {"side by side after a divisor", "1/2x",
       "\"1/2x\" at character 1 can be read two ways: write (1/2)x or 1/(2x)", 1},
      {"the same with blanks", "3 + x / 2 pi",
       "\"x / 2 pi\" at character 5 can be read two ways: write (x / 2)pi or x/(2 pi)", 5},
      {"list of results", "x, 1",
       "\",\" at character 2 only separates the two values of min(a, b) and max(a, b)", 2},
      {"list in parentheses", "min(x, (x, 1))",
       "\",\" at character 10 only separates the two values of min(a, b) and max(a, b)", 10},
      {"min of one", "min(x)", "min at character 1 takes two values: min(a, b)", 1},
      // Never advice that is itself refused, as min(x) would be.
      {"min run into x", "minx", "\"minx\" at character 1 is not known: the variable is x", 1},
      {"max without parentheses", "max x", "max at character 1 takes two values: max(a, b)", 1},
      {"min of three", "min(x, 1, 2)", "min at character 1 takes two values: min(a, b)", 1},
      {"sin of two", "sin(x, 1)", "sin at character 1 takes one value: sin(x)", 1},
      {"assignment", "y = x^2", "\"=\" at character 3: type only the formula, as x^2 for y = x^2", 3},
      {"a lone point", "x + .", "\".\" at character 5 needs a digit beside it, as in 0.5", 5},
      {"a sign the keyboard lacks", "2×x", "\"×\" at character 2 cannot be used in a formula", 2},
      {"counted in characters after π", "π + ?", "\"?\" at character 5 cannot be used in a formula", 5},
      {"a control character", "x\n+ 1",
       "the invisible character 0x0A at character 2 cannot be used in a formula", 2},
      {"a broken UTF-8 byte", "x\xCF", "the invisible character 0xCF at character 2 cannot be used in a formula", 2},
      {"too large a number", "1e400", "the number 1e400 at character 1 is too large to be used", 1},
      {"200 open parentheses", std::string(200, '('), "\"(\" at character 200 has nothing after it", 200},
      {"too long", std::string(201, 'x'), "the formula is longer than 200 characters", 0},
      {"a root meant as a power", "x^1/3", "\"x^1/3\" at character 1 can be read two ways: write x^(1/3) or (x^1)/3", 1},
      {"a function of a product", "1 + sin 2x",
       "\"sin 2x\" at character 5 can be read two ways: write sin(2x) or sin(2) x", 5},
      {"a function of a power", "sin x^2", "\"sin x^2\" at character 1 can be read two ways: write sin(x^2) or sin(x)^2", 1},
      {"a function of a parenthesis", "ln x(1 - x)",
       "\"ln x(1 - x)\" at character 1 can be read two ways: write ln(x(1 - x)) or ln(x) (1 - x)", 1},
      {"a power after a root", "√x^3", "\"√x^3\" at character 1 can be read two ways: write √(x^3) or (√x)^3", 1},
      {"a root of nothing", "√-x", "\"√\" at character 1 needs its value right after it, as √x or √(x + 1)", 1},
      {"an inverse written as a power", "sin^-1(x)",
       "sin at character 1 with a negative power reads as an inverse: write asin(x) for the inverse, or sin(x)^-1 for the reciprocal", 1},
      {"a power that is not whole", "sin^x(x)", "sin at character 1 takes a whole number as its power, as sin^2(x) for sin(x)^2", 1},
      {"a bar never closed", "2 + |x", "the \"|\" at character 5 is never closed", 5},
      {"a decimal comma", "3,5x", "\",\" at character 2: write a decimal point, as 3.5", 2},
      {"a decimal comma in a function", "sin(0,5)", "\",\" at character 6: write a decimal point, as 0.5", 6},
  };
  for (const auto& c : cases) {
    const ParsedExpression parsed = ParseExpression(c.text);
    EXPECT_FALSE(parsed.expression.has_value()) << c.name;
    // The whole sentence is compared, so rewording a message in the parser means changing its rows
    // here. Where the position is not 0, the message names the same number, and both must move
    // together.
    EXPECT_EQ(parsed.refusal.message, c.message) << c.name;
    EXPECT_EQ(parsed.refusal.position, c.position) << c.name;
  }
}

}  // namespace
