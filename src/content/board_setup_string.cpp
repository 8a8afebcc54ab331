/*
 * Reads a board set-up from one comma-separated string and, as a separate step, checks it against
 * a board and an objective. Parsing goes through the fields from left to right, each count telling
 * where the next part begins, and stops at the first error. The check collects its findings in a
 * list instead. Field numbers stored beside the pieces and traps link the two steps, so a finding
 * about a cell can still point to its place in the text.
 */
#include "content/board_setup_string.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <utility>

namespace tavlo {
namespace {

// Keeps empty fields, so n commas give n + 1 fields and an empty string gives one empty field. The
// views point into data, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view data) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = data.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(data.substr(start));
      return fields;
    }
    fields.push_back(data.substr(start, comma - start));
    start = comma + 1;
  }
}

SetupError FieldError(int field, std::string role, std::string_view text, std::string message) {
  SetupError e;
  e.field = field;
  e.role = std::move(role);
  e.text = std::string(text);
  e.message = std::move(message);
  return e;
}

// Here character counts from 1, while field counts from 0 with the label as field 0.
SetupError CharError(int field, std::string role, int character, char what, std::string message) {
  SetupError e;
  e.field = field;
  e.role = std::move(role);
  e.character = character;
  e.what = what;
  e.message = std::move(message);
  return e;
}

std::string Of(size_t i, int64_t count, const char* what) {
  return std::string(what) + " " + std::to_string(i + 1) + " of " + std::to_string(count);
}

// A count field: an optional minus and decimal digits, nothing else.
std::optional<SetupError> ReadCount(const std::vector<std::string_view>& fields, int field,
                                    const char* role, const char* missing, int64_t& out) {
  if (static_cast<size_t>(field) >= fields.size()) {
    return FieldError(field, role, "", missing);
  }
  const std::string_view text = fields[static_cast<size_t>(field)];
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes no leading spaces or plus sign and stops at the first character it can't use,
  // so comparing end with last is what rejects "3x".
  const auto [end, ec] = std::from_chars(first, last, out);
  if (ec == std::errc::result_out_of_range) {
    return FieldError(field, role, text, "far too large a count");
  }
  if (ec != std::errc() || end != last || text.empty()) {
    return FieldError(field, role, text, "not a decimal integer");
  }
  if (out < 0) return FieldError(field, role, text, "must not be negative");
  // This bound lets the callers index the fields without further checks. In "A,2,0010" the count
  // is in field 1 of 3, so one field follows and a count of 2 is refused.
  const int64_t follow = static_cast<int64_t>(fields.size()) - field - 1;
  if (out > follow) {
    return FieldError(field, role, text,
                      "counts " + std::to_string(out) + ", but only " + std::to_string(follow) +
                          (follow == 1 ? " field follows it" : " fields follow it"));
  }
  return std::nullopt;
}

// The digits of one piece or trap field; `names` says what each character means.
template <size_t K>
std::optional<SetupError> ReadDigits(std::string_view text, int field, const std::string& role,
                                     const char* const (&names)[K], const char* needs,
                                     int (&out)[K]) {
  // K comes from both arrays, so the names and the output must have the same length. Only the
  // first K characters are read, and on an error out may be partly filled.
  if (text.size() < K) {
    return FieldError(field, role, text,
                      "has " + std::to_string(text.size()) +
                          (text.size() == 1 ? " character" : " characters") + "; " + needs);
  }
  for (size_t i = 0; i < K; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      return CharError(field, role, static_cast<int>(i + 1), c,
                       std::string("not a decimal digit (the ") + names[i] + ")");
    }
    out[i] = c - '0';
  }
  return std::nullopt;
}

std::string Cell(int x, int y) {
  return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

}  // namespace

// A bad piece kind in the second of four pieces reads as: field 3 (piece 2 of 4), character 3 '7':
// followed by the message. A negative field marks an error about the whole set-up, or an item
// without a known field, and gives the message alone.
std::string SetupError::ToString() const {
  std::string s;
  if (field >= 0) {
    s = "field " + std::to_string(field) + " (" + role + ")";
    if (character > 0) {
      s += ", character " + std::to_string(character) + " '" + std::string(1, what) + "'";
    } else if (!text.empty()) {
      s += " \"" + text + "\"";
    }
    s += ": ";
  }
  return s + message;
}

// In "L,2,0040,7741,1,342" the pieces are a black king on [0, 0] and a white king on [7, 7]; the
// one trap uses template 2 on [3, 4]. The label isn't examined. After an error the set-up still
// holds what was read before it, so callers must look at error first. One digit per value limits
// cells and template indexes to 0 to 9.
SetupParse ParseBoardSetup(std::string_view data,
                           const std::vector<const TrapTemplate*>& trapsTemplate) {
  SetupParse parse;
  const std::vector<std::string_view> fields = SplitFields(data);
  int64_t pieceCount = 0;
  if (auto e = ReadCount(fields, 1, "piece count",
                         "missing; a set-up is LABEL,N,pieces...,T,traps...", pieceCount)) {
    parse.error = std::move(e);
    return parse;
  }
  static const char* const kPieceChars[] = {"column", "row", "piece kind", "side"};
  for (int64_t j = 0; j < pieceCount; ++j) {
    const int field = static_cast<int>(j + 2);
    const std::string role = Of(static_cast<size_t>(j), pieceCount, "piece");
    int d[4] = {};
    if (auto e = ReadDigits(fields[static_cast<size_t>(field)], field, role, kPieceChars,
                            "a piece needs 4 (column, row, kind, side)", d)) {
      parse.error = std::move(e);
      return parse;
    }
    // Must come before the cast below, as a digit can be as high as 9.
    if (d[2] >= kPieceTypeCount) {
      parse.error = CharError(field, role, 3, fields[static_cast<size_t>(field)][2],
                              "not a piece kind (0 Pawn, 1 Tower, 2 Knight, 3 Bishop, 4 King, "
                              "5 Queen)");
      return parse;
    }
    PieceParameterData piece;
    piece.X = d[0];
    piece.Y = d[1];
    piece.Type = static_cast<PieceType>(d[2]);
    piece.IsWhite = d[3] != 0;
    parse.setup.pieces.push_back(piece);
    parse.setup.pieceFields.push_back(field);
  }
  // The label and the piece count take fields 0 and 1, so the trap count follows at N + 2. The
  // piece count's own bound doesn't guarantee this field: "A,1,0000" passes it and fails here as
  // missing.
  const int trapCountField = static_cast<int>(pieceCount + 2);
  int64_t trapCount = 0;
  if (auto e = ReadCount(fields, trapCountField, "trap count",
                         "missing; it is present even when there are no traps", trapCount)) {
    parse.error = std::move(e);
    return parse;
  }
  static const char* const kTrapChars[] = {"column", "row", "trap template"};
  for (int64_t j = 0; j < trapCount; ++j) {
    const int field = static_cast<int>(trapCountField + 1 + j);
    const std::string role = Of(static_cast<size_t>(j), trapCount, "trap");
    int d[3] = {};
    if (auto e = ReadDigits(fields[static_cast<size_t>(field)], field, role, kTrapChars,
                            "a trap needs 3 (column, row, template)", d)) {
      parse.error = std::move(e);
      return parse;
    }
    const char c = fields[static_cast<size_t>(field)][2];
    const size_t k = static_cast<size_t>(d[2]);
    if (k >= trapsTemplate.size()) {
      parse.error =
          CharError(field, role, 3, c,
                    "trapsTemplate has no entry " + std::to_string(k) +
                        (trapsTemplate.empty()
                             ? std::string(" (it is empty)")
                             : " (it holds " + std::to_string(trapsTemplate.size()) + ": 0 to " +
                                   std::to_string(trapsTemplate.size() - 1) + ")"));
      return parse;
    }
    if (trapsTemplate[k] == nullptr) {
      parse.error =
          CharError(field, role, 3, c, "trapsTemplate entry " + std::to_string(k) + " is empty");
      return parse;
    }
    TrapPlacement trap;
    trap.x = d[0];
    trap.y = d[1];
    // Only the pointer is stored, so the templates must outlive the set-up.
    trap.Template = trapsTemplate[k];
    parse.setup.traps.push_back(trap);
    parse.setup.trapFields.push_back(field);
    parse.setup.trapTemplateIndex.push_back(d[2]);
  }
  return parse;
}

// Works on any filled set-up, parsed or not; an item without a recorded field gets -1. An empty
// result means that none of these rules was broken.
std::vector<SetupError> CheckBoardSetup(const BoardSetup& setup, GameObjective objective,
                                        int columns, int rows) {
  std::vector<SetupError> errors;
  const auto fieldOf = [](const std::vector<int>& fields, size_t i) {
    return i < fields.size() ? fields[i] : -1;
  };
  const auto onBoard = [&](int x, int y) { return x >= 0 && x < columns && y >= 0 && y < rows; };
  const std::string board = std::to_string(columns) + " x " + std::to_string(rows) + " board";
  std::map<std::pair<int, int>, size_t> cells;
  int white = 0, black = 0, whiteKings = 0, blackKings = 0;
  for (size_t i = 0; i < setup.pieces.size(); ++i) {
    const PieceParameterData& p = setup.pieces[i];
    const int field = fieldOf(setup.pieceFields, i);
    const std::string role = Of(i, static_cast<int64_t>(setup.pieces.size()), "piece");
    (p.IsWhite ? white : black)++;
    if (p.Type == PieceType::King) (p.IsWhite ? whiteKings : blackKings)++;
    // Sides and kings are counted before this test, so a king off the board is reported for its
    // cell and not also as missing.
    if (!onBoard(p.X, p.Y)) {
      errors.push_back(
          FieldError(field, role, "", "cell " + Cell(p.X, p.Y) + " is off the " + board));
      continue;
    }
    // emplace keeps the first entry, so a third piece on the same cell is also reported against
    // the first one.
    const auto [it, inserted] = cells.emplace(std::make_pair(p.X, p.Y), i);
    if (!inserted) {
      errors.push_back(FieldError(
          field, role, "",
          "cell " + Cell(p.X, p.Y) + " already holds piece " + std::to_string(it->second + 1) +
              " (field " + std::to_string(fieldOf(setup.pieceFields, it->second)) + ")"));
    }
  }
  // The king is checked only when the side has pieces, so an empty side yields one error, not two.
  const auto side = [&](const char* name, int count, int kings) {
    if (count == 0) {
      errors.push_back(
          FieldError(-1, "", "", std::string(name) + " has no piece; each side needs one"));
    } else if (objective == GameObjective::TakeKing && kings == 0) {
      errors.push_back(FieldError(
          -1, "", "",
          std::string(name) + " has no king; a take-the-king set-up needs one on each side"));
    }
  };
  side("white", white, whiteKings);
  side("black", black, blackKings);
  // Kept apart from the piece cells, so a trap and a piece may share a cell.
  std::map<std::pair<int, int>, size_t> trapCells;
  for (size_t i = 0; i < setup.traps.size(); ++i) {
    const TrapPlacement& t = setup.traps[i];
    const int field = fieldOf(setup.trapFields, i);
    const std::string role = Of(i, static_cast<int64_t>(setup.traps.size()), "trap");
    if (!onBoard(t.x, t.y)) {
      errors.push_back(
          FieldError(field, role, "", "cell " + Cell(t.x, t.y) + " is off the " + board));
      continue;
    }
    // There is no continue here: a trap without a template still takes its cell and is checked for
    // duplicates.
    if (t.Template == nullptr) {
      errors.push_back(FieldError(field, role, "", "has no trap template"));
    }
    const auto [it, inserted] = trapCells.emplace(std::make_pair(t.x, t.y), i);
    if (!inserted) {
      errors.push_back(FieldError(field, role, "",
                                  "cell " + Cell(t.x, t.y) + " already holds trap " +
                                      std::to_string(it->second + 1) + " (field " +
                                      std::to_string(fieldOf(setup.trapFields, it->second)) + ")"));
    }
  }
  return errors;
}

}  // namespace tavlo
