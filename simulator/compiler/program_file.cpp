// The program-file compiler shared by the simulated compiler and system library.
#include "simulator/compiler/program_file.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "simulator/language/keywords.hpp"
#include "simulator/language/lexer.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

using lexer::IsDigit;
using lexer::NextWord;
using lexer::Trim;

// Compiles one file's text line by line, collecting every message.
class Compilation {
 public:
  explicit Compilation(ProgramImage& image) : image_(image) {}

  void Line(uint32_t number, std::string_view text) {
    number_ = number;
    text = Trim(text);
    if (text.empty() || text.front() == '\'' || text.substr(0, 2) == "//") return;
    if (text.front() == '#') return Directive(text);
    if (text.front() == '$') {
      if (text.find('=') == std::string_view::npos) {
        return Error("A line that starts with \"$\" must assign a value.");
      }
      return Emit(ProgramLine::kCommand, text);
    }
    std::string_view rest = text;
    const std::string_view word = NextWord(rest);
    rest = Trim(rest);
    const Keyword* keyword = FindKeyword(word);
    if (keyword == nullptr) return Error(UnknownWordText(word));
    if (keyword->family != KeywordFamily::kStatement) return Emit(ProgramLine::kCommand, text);
    if (word == "DVAR" || word == "SVAR") return Declare(word == "SVAR", rest);
    if (word == "WAIT") {
      if (rest.empty()) return Error("WAIT needs a condition.");
      return Emit(ProgramLine::kWait, rest);
    }
    if (word == "CALLBACK") return Callback(rest);
    // "END IF" and "END WHILE" are written as one word too.
    std::string_view closed = word;
    if (word == "END") {
      closed = NextWord(rest);
      if (closed != "IF" && closed != "WHILE") return Error("END must be followed by IF or WHILE.");
      closed = closed == "IF" ? "ENDIF" : "ENDWHILE";
    }
    Flow(word, closed, Trim(rest));
  }

  void Finish() {
    // A block still open at the end of the file is reported at its first line.
    for (const Block& block : blocks_) {
      number_ = block.line;
      Error(std::string(block.kind == Block::kIf ? "IF" : "WHILE") + " has no " +
            (block.kind == Block::kIf ? "END IF." : "END WHILE."));
    }
    for (const BuildMessage& message : image_.messages) {
      if (IsBuildError(message.error)) {
        image_.error = kFailedToCompile;
        image_.lines.clear();
        return;
      }
    }
  }

 private:
  // An open IF or WHILE block while its lines are compiled.
  struct Block {
    enum Kind : uint8_t { kIf, kWhile } kind;
    uint32_t line;                  // the line of the IF or WHILE
    uint32_t start;                 // WHILE: its branch, where END WHILE jumps back to
    uint32_t pending;               // the branch still waiting for its false target
    bool open;                      // whether pending is set (not after an ELSE)
    std::vector<uint32_t> exits{};  // IF: the jumps from each clause's end to END IF
  };

  uint32_t Next() const { return static_cast<uint32_t>(image_.lines.size()); }

  void Emit(ProgramLine::Kind kind, std::string_view text, uint32_t target = 0) {
    ProgramLine line{number_, kind, std::string(text)};
    line.target = target;
    image_.lines.push_back(std::move(line));
  }

  // IF / ELSEIF / ELSE / ENDIF and WHILE / ENDWHILE: each condition is a branch
  // past its clause, each clause of an IF ends in a jump past END IF, and END
  // WHILE jumps back to the WHILE's branch.
  void Flow(std::string_view word, std::string_view closed, std::string_view condition) {
    const bool needsCondition = word == "IF" || word == "ELSEIF" || word == "WHILE";
    if (needsCondition && condition.empty())
      return Error(std::string(word) + " needs a condition.");
    if (!needsCondition && !condition.empty()) {
      return Error("Nothing may follow " + std::string(word == "END" ? "END " : "") +
                   std::string(word == "END" ? closed.substr(3) : word) + ".");
    }
    if (word == "IF" || word == "WHILE") {
      const Block::Kind kind = word == "IF" ? Block::kIf : Block::kWhile;
      blocks_.push_back(Block{kind, number_, Next(), Next(), true});
      return Emit(ProgramLine::kBranch, condition);
    }
    const bool closesWhile = closed == "ENDWHILE";
    const Block::Kind wanted = closesWhile ? Block::kWhile : Block::kIf;
    if (blocks_.empty() || blocks_.back().kind != wanted) {
      return Error(std::string(word) + (word == "END" ? " " + std::string(closed.substr(3)) : "") +
                   " has no open " + (closesWhile ? "WHILE." : "IF."));
    }
    Block& block = blocks_.back();
    if (closesWhile) {
      Emit(ProgramLine::kJump, {}, block.start);
      image_.lines[block.pending].target = Next();
      blocks_.pop_back();
      return;
    }
    if (word == "ELSEIF" || word == "ELSE") {
      if (!block.open) return Error(std::string(word) + " follows the ELSE of its IF.");
      block.exits.push_back(Next());
      Emit(ProgramLine::kJump, {});
      image_.lines[block.pending].target = Next();
      block.open = word == "ELSEIF";
      if (block.open) {
        block.pending = Next();
        Emit(ProgramLine::kBranch, condition);
      }
      return;
    }
    // END IF: the last open condition and every clause's exit land here.
    if (block.open) image_.lines[block.pending].target = Next();
    for (uint32_t exit : block.exits) image_.lines[exit].target = Next();
    blocks_.pop_back();
  }

  void Message(QelErrorValue error, std::string text) {
    image_.messages.push_back({error, number_, image_.file, std::move(text)});
  }
  void Error(std::string text) { Message(kSyntaxError, std::move(text)); }
  // An error about a word of the line: "\"<word>\"<rest>". Built by appending, as
  // prepending to a string makes g++ 12 at -O3 warn of an overlapping copy.
  void ErrorAbout(std::string_view word, std::string_view rest) {
    std::string text = "\"";
    text.append(word).append("\"").append(rest);
    Error(std::move(text));
  }

  // "#INFO <text>" and "#WARNING <text>" report a message of that kind.
  void Directive(std::string_view text) {
    std::string_view rest = text;
    const std::string_view word = NextWord(rest);
    if (word == "#INFO") return Message(kBuildInformation, std::string(Trim(rest)));
    if (word == "#WARNING") return Message(kBuildWarning, std::string(Trim(rest)));
    ErrorAbout(word, " is not a directive.");
  }

  // "CALLBACK <number>[, <argument>]...": raises callback <number> on the
  // task with the arguments and holds the line until the host answers.
  // Commas inside quotes or parentheses do not separate arguments.
  void Callback(std::string_view rest) {
    std::vector<std::string_view> parts;
    if (!lexer::SplitArguments(rest, parts)) {
      return Error("CALLBACK has an unbalanced quote or parenthesis.");
    }
    const std::string_view number = parts.front();
    uint32_t value = 0;
    const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || !IsDigit(number.front()) || parsed.ec != std::errc() ||
        parsed.ptr != number.data() + number.size()) {
      return Error("CALLBACK needs a callback number from 0 to 4294967295.");
    }
    if (parts.size() - 1 > kMaxCallbackArguments) {
      return Error("CALLBACK passes at most 32 arguments.");
    }
    ProgramLine line{number_, ProgramLine::kCallback, std::string(rest), value};
    for (size_t i = 1; i < parts.size(); ++i) {
      if (parts[i].empty()) return Error("A CALLBACK argument is empty.");
      line.arguments.emplace_back(parts[i]);
    }
    image_.lines.push_back(std::move(line));
  }

  // "DVAR $a, $b[3]": program variables, numbers (DVAR) or strings (SVAR).
  void Declare(bool text, std::string_view list) {
    if (list.empty()) return Error("The declaration names no variable.");
    while (!list.empty()) {
      const size_t comma = list.find(',');
      const std::string_view item = Trim(list.substr(0, comma));
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      VariableReference reference;
      QelErrorValue error = 0;
      const size_t used = ScanVariable(item, reference, error);
      if (used == 0 || used != item.size() || reference.kind != kProgramVariable) {
        ErrorAbout(item, " cannot be declared as a program variable.");
        continue;
      }
      const uint32_t count = reference.indexed ? reference.index : 1;
      if (count == 0) {
        Error("The array " + reference.name + " needs at least one element.");
        continue;
      }
      if (image_.FindVariable(reference.name) != nullptr) {
        Error(reference.name + " is declared twice.");
        continue;
      }
      if (count > kProgramSlots - image_.slotCount) {
        Message(kTooManyVariables, "The program variables need more than " +
                                       std::to_string(kProgramSlots) + " elements.");
        continue;
      }
      image_.variables.push_back({reference.name, text, image_.slotCount, count});
      image_.slotCount += count;
    }
  }

  ProgramImage& image_;
  uint32_t number_ = 0;
  std::vector<Block> blocks_;
};

}  // namespace

uint64_t NameHash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

const ProgramVariable* ProgramImage::FindVariable(std::string_view name) const {
  for (const ProgramVariable& variable : variables) {
    if (variable.name == name) return &variable;
  }
  return nullptr;
}

const ProgramVariable* ProgramImage::FindVariable(uint64_t nameHash) const {
  for (const ProgramVariable& variable : variables) {
    if (NameHash(variable.name) == nameHash) return &variable;
  }
  return nullptr;
}

ProgramImage CompileProgramText(std::string file, std::string_view source) {
  ProgramImage image;
  image.file = std::move(file);
  Compilation compilation(image);
  uint32_t number = 1;
  while (!source.empty()) {
    const size_t end = source.find('\n');
    compilation.Line(number++, source.substr(0, end));
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
  }
  compilation.Finish();
  return image;
}

ProgramImage CompileProgramFile(const char* path) {
  std::error_code error;
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, error)) in.open(path, std::ios::binary);
  std::ostringstream source;
  if (in.is_open()) source << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    ProgramImage image;
    image.file = path;
    image.error = kFileNotFound;
    image.messages.push_back({kFileNotFound, 0, path, "The program file cannot be opened."});
    return image;
  }
  return CompileProgramText(path, source.str());
}

std::string BuildErrorText(const ProgramImage& image) {
  for (const BuildMessage& message : image.messages) {
    if (!IsBuildError(message.error)) continue;
    const std::string name = ProgramName(message.file);
    // A message of the file as a whole (it cannot be opened) says what the
    // error's own sentence says: the detail only names the file.
    if (message.line == 0) return "File " + name + ".";
    return name + ", line " + std::to_string(message.line) + ": " + message.text;
  }
  return {};
}

bool IsBuildError(QelErrorValue error) {
  const uint32_t code = static_cast<uint32_t>(error);
  return code != 0 && error != kBuildWarning && error != kBuildInformation;
}

std::string ProgramName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace qelsim
