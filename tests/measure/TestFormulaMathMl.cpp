// Formulas as MathML: the parentheses a reader needs and no others, the dot between numerals, a
// fraction and a power as MathML lays them out, and every text escaped. Each formula is read
// back with its tags taken off, its operators as plain signs: what a person reads on the page.
#include <gtest/gtest.h>

#include <string>

#include "formula/ExpressionParser.h"
#include "measure/FormulaMathMl.h"

namespace {

// The markup's text without its tags, the invisible operators left out and the others plain.
std::string Reading(const std::string& markup) {
  std::string text;
  bool inTag = false;
  for (const char c : markup) {
    if (c == '<' || c == '>') {
      inTag = c == '<';
    } else if (!inTag) {
      text += c;
    }
  }
  const struct {
    const char* entity;
    const char* sign;
  } signs[] = {{"&#x2062;", ""}, {"&#x2061;", ""}, {"&#x2212;", "-"}, {"&#x22C5;", "*"},
               {"&#x3C0;", "pi"}, {"&lt;", "<"}, {"&amp;", "&"}};
  for (const auto& s : signs) {
    for (std::size_t at; (at = text.find(s.entity)) != std::string::npos;) {
      text.replace(at, std::string(s.entity).size(), s.sign);
    }
  }
  return text;
}

std::string MathOf(const char* formula, char variable = 'x') {
  const ParsedExpression parsed = ParseExpression(formula);
  EXPECT_TRUE(parsed.expression) << formula;
  return parsed.expression ? measure::FormulaMathMl(*parsed.expression, variable).markup : "";
}

TEST(FormulaMathMl, ReadsAsTheFormulaWithTheParenthesesItNeeds) {
  const struct {
    const char* formula;
    const char* reading;
  } cases[] = {
      {"2x", "2x"},
      {"2*3", "2*3"},
      {"x*(-2)", "x(-2)"},
      {"-(x + 1)", "-(x+1)"},
      {"1 - (x - 2)", "1-(x-2)"},
      {"1 - (x + 2)", "1-(x+2)"},
      {"(1 - x) + 2", "1-x+2"},
      {"3(2x + 1)/4", "3(2x+1)4"},
      {"(x + 1)^2", "(x+1)2"},
      {"-x^2", "-x2"},
      {"(-x)^2", "(-x)2"},
      {"sin(pi*x)^2", "sin(pix)2"},
      {"sin^2(x)", "sin(x)2"},
      {"|x - 2|", "|x-2|"},
      {"sqrt(1 - x^2)", "1-x2"},
      {"e^x * log(x)", "exln(x)"},
      {"max(x, 1 - x)", "max(x,1-x)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Reading(MathOf(c.formula)), c.reading) << c.formula;
  }
}

TEST(FormulaMathMl, FractionsPowersAndRootsAreMathMlsOwn) {
  EXPECT_EQ(MathOf("x/(x + 1)"),
            "<mfrac><mrow><mi>x</mi></mrow><mrow><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow>"
            "</mrow></mfrac>");
  EXPECT_EQ(MathOf("(x + 1)^2"),
            "<msup><mrow><mo>(</mo><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><mo>)</mo></mrow>"
            "<mrow><mn>2</mn></mrow></msup>");
  // Curves in y are read in x and written in y.
  EXPECT_EQ(MathOf("sqrt(x)", 'y'), "<msqrt><mi>y</mi></msqrt>");
  // A fraction after a factor takes a dot, so that 2 and a third is not read as a mixed number.
  EXPECT_EQ(Reading(MathOf("2 * (1/3)")), "2*13");
}

TEST(FormulaMathMl, PolynomialsFromTheLowestPowerAsTheTextWritesThem) {
  const Polynomial x = Polynomial::X();
  EXPECT_EQ(Reading(measure::PolynomialMathMl(Polynomial::Constant(1) - (x * x).Scaled(2) +
                                                  (x * x * x * x).Scaled(Rational(1, 4)),
                                              'x')
                        .markup),
            "1-2x2+x44");
  EXPECT_EQ(Reading(measure::PolynomialMathMl(Polynomial(), 'x').markup), "0");
}

TEST(FormulaMathMl, TextIsEscaped) {
  EXPECT_EQ(measure::MathElement("mtext", "a < b & \"c\""),
            "<mtext>a &lt; b &amp; &quot;c&quot;</mtext>");
}

}  // namespace
