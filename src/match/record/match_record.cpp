/*
 * Converts a match record to and from a line-based text format and moves that text to and from
 * disk. The text has a header with the format version, then settings, then timed orders and acts.
 * Parsing is strict: the first line it cannot accept ends it with an error naming source and line,
 * and no partial record is returned. Loading limits the file size and hands the text to
 * ParseMatchRecord; saving writes WriteMatchRecord's text to a temporary file and renames it into
 * place.
 */
#include "match/record/match_record.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "content/text_asset.h"

namespace tavlo {
namespace {

constexpr std::string_view kHeaderWord = "tavlo-match-record";
// Piece ids are built from kind names, indices and colours; anything else in a record is
// a damaged or foreign file, not something to pass on to the board.
constexpr size_t kMaxIdLength = 64;
constexpr int kMaxCoordinate = 64;

// Cuts at runs of spaces and tabs, so no word is empty. The words are views into `line` and are
// valid only as long as its text.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool ParseDouble(std::string_view s, double& out) {
  // std::from_chars for double is missing from some standard libraries we build with.
  std::string copy(s);
  char* end = nullptr;
  errno = 0;
  out = std::strtod(copy.c_str(), &end);
  // The whole word has to be a number: "1.5x" stops before the end, "1e999" sets errno, and "inf"
  // and "nan" are not finite.
  return errno == 0 && end == copy.c_str() + copy.size() && std::isfinite(out);
}

template <class T>
bool ParseInt(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Comparing the end pointer refuses trailing characters such as "12a". A minus sign passes for
  // signed types, so callers check the range themselves.
  return ec == std::errc() && p == s.data() + s.size();
}

bool ValidId(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string FormatDouble(double v) {
  char buf[40];
  // Seventeen significant digits are enough for a double to read back as exactly the same value;
  // 0.1 is written as 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

// These names are written to the file, and ParseMatchRecord compares against the same words, so
// the two have to change together.
const char* ActionName(RecordedActionKind kind) {
  switch (kind) {
    case RecordedActionKind::Undo:
      return "undo";
    case RecordedActionKind::Retry:
      return "retry";
    case RecordedActionKind::Abandon:
      return "abandon";
  }
  return "?";
}

std::string WriteMatchRecord(const MatchRecord& record) {
  std::ostringstream out;
  out << kHeaderWord << ' ' << kMatchRecordVersion << '\n';
  out << "seed " << record.seed << '\n';
  out << "level " << record.level << '\n';
  // One player is the default in parsing, so that case is left out, as are empty black settings.
  if (record.twoPlayers) out << "players two\n";
  if (!record.blackCrown.empty()) out << "black-crown " << record.blackCrown << '\n';
  if (!record.blackSkinSet.empty()) out << "black-skins " << record.blackSkinSet << '\n';
  // Orders and acts interleave by time so the file reads as the match went.
  size_t u = 0;
  auto act = [&](const RecordedAction& a) {
    out << ActionName(a.kind) << ' ' << FormatDouble(a.logicTime) << (a.byBlack ? " black" : "")
        << '\n';
  };
  for (const RecordedOrder& o : record.orders) {
    // Acts go before an order of the same time. With acts at 2 and 5 and orders at 2 and 4, the
    // result is act 2, order 2, order 4, then act 5 from the loop below. Both lists have to be in
    // time order already, or the parser will refuse the file.
    while (u < record.actions.size() && record.actions[u].logicTime <= o.logicTime)
      act(record.actions[u++]);
    out << "order " << FormatDouble(o.logicTime) << ' ' << o.pieceId << ' ' << o.x << ' ' << o.y
        << '\n';
  }
  while (u < record.actions.size()) act(record.actions[u++]);
  return out.str();
}

Result<MatchRecord> ParseMatchRecord(std::string_view text, std::string_view source) {
  MatchRecord record;
  bool haveHeader = false;
  // Zero means not seen yet, which works because line numbers start at 1. The number is also
  // quoted when a second such line turns up.
  int seedLine = 0, levelLine = 0;
  // Below any accepted time, so a first entry at 0 passes the order check.
  double lastTime = -1.0;
  int lineNo = 0;
  size_t pos = 0;
  // Captures lineNo by reference, so the message names the line being read at the time of the
  // call.
  auto fail = [&](const std::string& what) {
    return Result<MatchRecord>::Error(std::string(source) + ":" + std::to_string(lineNo) + ": " +
                                      what);
  };
  if (text.size() > kMaxMatchRecordBytes)
    return Result<MatchRecord>::Error(std::string(source) + ": " + std::to_string(text.size()) +
                                      " bytes; a match record is at most " +
                                      std::to_string(kMaxMatchRecordBytes) + " bytes");
  // The equal case gives an empty text, or one ending in a newline, a last empty line, which then
  // ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Accepts files with Windows line ends; otherwise the '\r' would stick to the last word and
    // make it invalid.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = SplitWords(line);
    // Blank and comment lines may stand anywhere, even before the header, and still count in
    // lineNo.
    if (words.empty() || words[0].front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    // Until the header has been accepted, no other kind of line is looked at.
    if (!haveHeader) {
      if (words[0] != kHeaderWord)
        return fail("not a match record (the first line must be \"" + std::string(kHeaderWord) +
                    " " + std::to_string(kMatchRecordVersion) + "\")");
      int version = 0;
      if (words.size() != 2 || !ParseInt(words[1], version))
        return fail("the first line must be \"" + std::string(kHeaderWord) + " VERSION\"");
      if (version != kMatchRecordVersion)
        return fail("a record of format version " + std::string(words[1]) +
                    "; this game reads version " + std::to_string(kMatchRecordVersion));
      haveHeader = true;
      continue;
    }
    if (record.orders.size() + record.actions.size() >= kMaxMatchRecordEntries)
      return fail("more than " + std::to_string(kMaxMatchRecordEntries) +
                  " orders and acts; a match record holds at most that many");
    const std::string_view kind = words[0];
    if (kind == kHeaderWord) return fail("a second header line");
    if (kind == "seed") {
      if (seedLine)
        return fail("a second seed line (the first is line " + std::to_string(seedLine) + ")");
      if (words.size() != 2 || !ParseInt(words[1], record.seed))
        return fail("seed needs one whole number");
      seedLine = lineNo;
    } else if (kind == "level") {
      if (levelLine)
        return fail("a second level line (the first is line " + std::to_string(levelLine) + ")");
      if (words.size() != 2 || !ValidId(words[1]))
        return fail("level needs one level name (letters, digits, '_', '-', '.')");
      record.level = std::string(words[1]);
      levelLine = lineNo;
    } else if (kind == "players") {
      if (words.size() != 2 || (words[1] != "one" && words[1] != "two"))
        return fail("players needs \"one\" or \"two\"");
      // The writer never produces "one", but a file may state it.
      record.twoPlayers = words[1] == "two";
    } else if (kind == "black-crown" || kind == "black-skins") {
      if (words.size() != 2 || !ValidId(words[1]))
        return fail(std::string(kind) + " needs one id (letters, digits, '_', '-', '.')");
      (kind == "black-crown" ? record.blackCrown : record.blackSkinSet) = std::string(words[1]);
    } else if (kind == "order" || kind == "undo" || kind == "retry" || kind == "abandon") {
      // Other settings are not tied to this order and may also follow entries.
      if (!seedLine || !levelLine) return fail("the seed and level lines come before any entry");
      double t = 0.0;
      if (words.size() < 2 || !ParseDouble(words[1], t) || t < 0.0)
        return fail(std::string(kind) + " needs a match time of 0 or more seconds first");
      if (t > kMaxMatchRecordSeconds)
        return fail("match time " + std::string(words[1]) + " s is past the " +
                    std::to_string(static_cast<int>(kMaxMatchRecordSeconds / 3600.0)) +
                    "-hour limit of a match");
      // Orders and acts share one clock, and equal times are allowed: 2.0, 2.0, 3.5 passes, while
      // 2.0, 1.9 fails.
      if (t < lastTime) return fail("entries must be in time order");
      lastTime = t;
      if (kind != "order") {
        // Black's undo names its side; every other act is the match's or white's.
        const bool byBlack = kind == "undo" && words.size() == 3 && words[2] == "black";
        if (words.size() != 2 && !byBlack)
          return fail(kind == "undo" ? std::string("undo takes a time and, for black's, \"black\"")
                                     : std::string(kind) + " takes only a time");
        const RecordedActionKind k = kind == "undo"    ? RecordedActionKind::Undo
                                     : kind == "retry" ? RecordedActionKind::Retry
                                                       : RecordedActionKind::Abandon;
        record.actions.push_back({t, k, lineNo, byBlack});
        if (end == text.size()) break;
        continue;
      }
      RecordedOrder o;
      o.logicTime = t;
      // The source line stays with the entry after parsing.
      o.line = lineNo;
      if (words.size() != 5) return fail("order needs: time piece-id x y");
      if (!ValidId(words[2])) return fail("bad piece id \"" + std::string(words[2]) + "\"");
      o.pieceId = std::string(words[2]);
      // Each coordinate may be 0 to 63. This is the format's own limit; whether the cell exists on
      // the level's board is not checked here.
      if (!ParseInt(words[3], o.x) || !ParseInt(words[4], o.y) || o.x < 0 || o.y < 0 ||
          o.x >= kMaxCoordinate || o.y >= kMaxCoordinate)
        return fail("order cell must be two whole numbers from 0 to " +
                    std::to_string(kMaxCoordinate - 1));
      record.orders.push_back(std::move(o));
    } else {
      return fail("unknown entry \"" + std::string(kind.substr(0, 40)) + "\"");
    }
    if (end == text.size()) break;
  }
  // Also reached by a file that holds nothing but blank lines and comments.
  if (!haveHeader) return Result<MatchRecord>::Error(std::string(source) + ": empty file");
  if (!seedLine) return Result<MatchRecord>::Error(std::string(source) + ": no seed line");
  if (!levelLine) return Result<MatchRecord>::Error(std::string(source) + ": no level line");
  // Checked only after the last line, because the black settings may come before the players line.
  if (!record.twoPlayers && (!record.blackCrown.empty() || !record.blackSkinSet.empty()))
    return Result<MatchRecord>::Error(std::string(source) +
                                      ": black-crown and black-skins need \"players two\"");
  return record;
}

Result<MatchRecord> LoadMatchRecord(const std::string& path) {
  // Refused before it is read: a huge file, or a folder, is no record of ours.
  auto file = ReadTextAsset(path, kMaxMatchRecordBytes);
  if (!file) return Result<MatchRecord>::Error(file.error());
  return ParseMatchRecord(file->text, path);
}

Status SaveMatchRecord(const MatchRecord& record, const std::string& path) {
  // Sits beside the target, so the rename stays within one folder. Until it succeeds, a record
  // already at `path` is untouched.
  const std::string tmp = path + ".tmp";
  {
    // The inner block closes the stream before the rename. Binary mode keeps '\n' as written on
    // every platform.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return Status::Error(tmp + ": cannot write: " + std::strerror(errno));
    out << WriteMatchRecord(record);
    // Pushes buffered text out now, so that a failed write shows in the test below instead of
    // being lost when the stream closes.
    out.flush();
    if (!out) {
      std::remove(tmp.c_str());
      return Status::Error(tmp + ": write failed (disk full?)");
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    // Copied before std::remove, which may itself change errno.
    const std::string why = std::strerror(errno);
    std::remove(tmp.c_str());
    return Status::Error(path + ": cannot replace: " + why);
  }
  return Status::Ok();
}

}  // namespace tavlo
