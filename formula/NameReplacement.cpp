/*
 * Splices the replacement in at matching name tokens, copying the bytes between them straight from
 * the typed text.
 */
#include "formula/NameReplacement.h"

#include "formula/ExpressionTokens.h"

std::string WithNameReplaced(std::string_view text, std::string_view name, std::string_view by) {
  const Tokens tokens = Tokenize(text);
  if (tokens.refusal) {
    return std::string(text);
  }
  std::string replaced;
  std::size_t copied = 0;
  for (const Token& token : tokens.tokens) {
    if (token.kind == TokenKind::kName && token.text == name) {
      // In 2*x+1 with x replaced, this appends 2* and the replacement; copied becomes 3, so +1
      // follows at the end.
      replaced += std::string(text.substr(copied, token.begin - copied)) + std::string(by);
      copied = token.end;
    }
  }
  return replaced + std::string(text.substr(copied));
}
