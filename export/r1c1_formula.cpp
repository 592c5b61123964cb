/*
 * Reads a small formula language in R1C1 notation into a tree, then writes that tree in A1
 * notation or computes its value for a given cell. Parser is a recursive descent parser in which
 * Expression, Term and Factor give the operators their precedence, and a null node at any level
 * fails the whole parse. The finished tree is not tied to a position: A1 and Value take the row
 * and column of the cell holding the formula and resolve references against them. Value gets the
 * contents of other cells through a callback, so this code knows nothing of sheets.
 */
#include "export/r1c1_formula.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "export/automation.h"

namespace Automation {

namespace {

// Rows and columns can be absolute or relative independently of each other, as in R5C[-1].
struct Reference {
  bool rowAbsolute = false;
  int row = 0;  // the 1-based row when absolute, else the offset
  bool columnAbsolute = false;
  int column = 0;

  // Returns a zero-based row: absolute row 5 gives 4 from anywhere, and offset -2 gives 4 from
  // base row 6.
  int RowIn(int baseRow) const { return rowAbsolute ? row - 1 : baseRow + row; }
  int ColumnIn(int baseColumn) const { return columnAbsolute ? column - 1 : baseColumn + column; }
  std::string ToA1(int baseRow, int baseColumn) const {
    return (columnAbsolute ? "$" : "") + ColumnName(ColumnIn(baseColumn)) + (rowAbsolute ? "$" : "") +
           std::to_string(RowIn(baseRow) + 1);
  }
  // An offset can lead above the first row or left of the first column. Just these lower bounds
  // are tested.
  bool OnSheet(int baseRow, int baseColumn) const { return RowIn(baseRow) >= 0 && ColumnIn(baseColumn) >= 0; }
};

}  // namespace

// Nodes are constant once linked into a tree, so several owners can share them. A negation keeps
// its operand in left and leaves right null.
struct R1C1Formula::Node {
  enum Kind { kNumber, kReference, kSum, kNegate, kBinary } kind = kNumber;
  double number = 0;
  Reference first, last;  // kReference uses first; kSum the span
  char op = '+';
  std::shared_ptr<const Node> left, right;
};

namespace {

using NodePtr = std::shared_ptr<const R1C1Formula::Node>;
using Node = R1C1Formula::Node;

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  NodePtr Formula() {
    NodePtr node = Expression();
    // Leftover characters make the formula invalid even when a valid expression comes before them.
    return node && pos_ == text_.size() ? node : nullptr;
  }

 private:
  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // The word must be given in lower case, because just the text's side is folded. Nothing is
  // consumed on a mismatch, so Factor can try "sum(" and then go on to a reference.
  bool TakeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()).size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
    pos_ += word.size();
    return true;
  }

  bool Integer(int& value) {
    const std::size_t start = pos_;
    const bool negative = Take('-');
    long long n = 0;
    const std::size_t digits = pos_;
    // Stops taking digits once the value reaches a million, so it is at most 9,999,999 and fits an
    // int. Digits left over then fail the parse at the next expected character.
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && n < 1'000'000)
      n = n * 10 + (text_[pos_++] - '0');
    if (pos_ == digits) {
      // Gives back a minus sign that has no digits after it.
      pos_ = start;
      return false;
    }
    value = static_cast<int>(negative ? -n : n);
    return true;
  }

  // "[n]" relative or "n" absolute after R or C.
  bool Part(bool& absolute, int& value) {
    if (Take('[')) {
      absolute = false;
      return Integer(value) && Take(']');
    }
    absolute = true;
    // Absolute positions count from 1, so zero and negative numbers are refused here, while the
    // bracketed form allows them.
    return Integer(value) && value >= 1;
  }

  bool Ref(Reference& ref) {
    return TakeWord("r") && Part(ref.rowAbsolute, ref.row) && TakeWord("c") && Part(ref.columnAbsolute, ref.column);
  }

  NodePtr Binary(char op, NodePtr left, NodePtr right) {
    if (!left || !right) return nullptr;
    auto node = std::make_shared<Node>();
    node->kind = Node::kBinary;
    node->op = op;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
  }

  // The loop hangs the tree built so far on the left, so 9-4-2 is read as (9-4)-2 = 3 and not as
  // 9-(4-2) = 7.
  NodePtr Expression() {
    NodePtr node = Term();
    while (node && pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      const char op = text_[pos_++];
      node = Binary(op, node, Term());
    }
    return node;
  }

  // Sits between Expression and Factor, which makes products bind tighter than sums: in 1+2*3 the
  // product becomes the right operand of the sum.
  NodePtr Term() {
    NodePtr node = Factor();
    while (node && pos_ < text_.size() && (text_[pos_] == '*' || text_[pos_] == '/')) {
      const char op = text_[pos_++];
      node = Binary(op, node, Factor());
    }
    return node;
  }

  NodePtr Factor() {
    auto node = std::make_shared<Node>();
    if (Take('+')) return Factor();
    if (Take('-')) {
      node->kind = Node::kNegate;
      // Takes a single factor, so the sign binds tighter than multiplication: -2*3 is (-2)*3.
      node->left = Factor();
      return node->left ? node : nullptr;
    }
    if (Take('(')) {
      NodePtr inner = Expression();
      return inner && Take(')') ? inner : nullptr;
    }
    // Must come before the reference, which is the last resort and fails on anything that does not
    // start with R.
    if (TakeWord("sum(")) {
      node->kind = Node::kSum;
      return Ref(node->first) && Take(':') && Ref(node->last) && Take(')') ? node : nullptr;
    }
    if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) ++pos_;
      node->number = std::stod(std::string(text_.substr(start, pos_ - start)));
      return node;
    }
    node->kind = Node::kReference;
    return Ref(node->first) ? node : nullptr;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

std::string NumberText(double number) {
  char buffer[32];
  // Fifteen significant digits without trailing zeros, so 2.50 is written as 2.5 and 0.1 does not
  // show its binary rounding.
  std::snprintf(buffer, sizeof buffer, "%.15g", number);
  return buffer;
}

std::string A1(const Node& node, int row, int column) {
  switch (node.kind) {
    case Node::kNumber: return NumberText(node.number);
    case Node::kReference: return node.first.ToA1(row, column);
    case Node::kSum: return "SUM(" + node.first.ToA1(row, column) + ":" + node.last.ToA1(row, column) + ")";
    case Node::kNegate: return "-" + A1(*node.left, row, column);
    case Node::kBinary: {
      // Brackets only where the right operand would otherwise bind differently.
      std::string right = A1(*node.right, row, column);
      // A-(B+C) keeps its brackets, while A+(B+C) loses them because the sum is the same.
      if (node.right->kind == Node::kBinary && (node.op == '-' || node.op == '*' || node.op == '/')) right = "(" + right + ")";
      std::string left = A1(*node.left, row, column);
      // On the left just a sum or difference under a product or quotient needs brackets: (A+B)*C
      // keeps them, A*B*C has none.
      if (node.left->kind == Node::kBinary && (node.op == '*' || node.op == '/') &&
          (node.left->op == '+' || node.left->op == '-'))
        left = "(" + left + ")";
      return left + node.op + right;
    }
  }
  return {};
}

std::optional<double> Value(const Node& node, int row, int column, const R1C1Formula::CellValue& cell) {
  switch (node.kind) {
    case Node::kNumber: return node.number;
    case Node::kReference:
      if (!node.first.OnSheet(row, column)) return std::nullopt;
      return cell(node.first.RowIn(row), node.first.ColumnIn(column));
    case Node::kSum: {
      if (!node.first.OnSheet(row, column) || !node.last.OnSheet(row, column)) return std::nullopt;
      double sum = 0;
      // Both corners belong to the span: from row 5, rows -3 to -1 add up rows 2, 3 and 4. One
      // cell without a value leaves the whole sum without one.
      for (int r = node.first.RowIn(row); r <= node.last.RowIn(row); ++r)
        for (int c = node.first.ColumnIn(column); c <= node.last.ColumnIn(column); ++c) {
          const std::optional<double> value = cell(r, c);
          if (!value) return std::nullopt;
          sum += *value;
        }
      return sum;
    }
    case Node::kNegate: {
      const std::optional<double> value = Value(*node.left, row, column, cell);
      return value ? std::optional<double>(-*value) : std::nullopt;
    }
    case Node::kBinary: {
      const std::optional<double> left = Value(*node.left, row, column, cell);
      const std::optional<double> right = Value(*node.right, row, column, cell);
      if (!left || !right) return std::nullopt;
      switch (node.op) {
        case '+': return *left + *right;
        case '-': return *left - *right;
        case '*': return *left * *right;
        // Division by zero gives no value instead of an infinity, and the formulas above it then
        // have none either.
        default: return *right == 0 ? std::nullopt : std::optional<double>(*left / *right);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<R1C1Formula> R1C1Formula::Parse(std::string_view text) {
  if (text.empty() || text.front() != '=') return std::nullopt;
  // The parser looks into the caller's text without copying it. The tree keeps no part of that
  // text, so it may outlive it.
  NodePtr root = Parser(text.substr(1)).Formula();
  if (!root) return std::nullopt;
  // Made after the null check, so a formula returned from here has a root, and ToA1 and Evaluate
  // can follow it without a test.
  R1C1Formula formula;
  formula.root_ = std::move(root);
  return formula;
}

std::string R1C1Formula::ToA1(int row, int column) const { return A1(*root_, row, column); }

std::optional<double> R1C1Formula::Evaluate(int row, int column, const CellValue& cell) const {
  return Value(*root_, row, column, cell);
}

}  // namespace Automation
