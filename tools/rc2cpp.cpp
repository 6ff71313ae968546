// rc2cpp: turns a resource script into a C++ source that holds its string table and dialog
// templates as constant tables, with one static object that hands them to the loader for the
// module the source is linked into (host/win32/module_resources.h).
//
//   rc2cpp [-I dir]... [-MF depfile] script.rc output.cpp
//
// The script is preprocessed as a resource compiler does it: #include, #define (object-like macros),
// #undef, #if / #ifdef / #ifndef / #elif / #else / #endif, #pragma once, #error. An included file
// counts only for its preprocessor lines, so a header shared with C++ code can name the IDs; an
// <included> file that no -I directory holds is a system header and is skipped. Statements:
// STRINGTABLE, and DIALOG / DIALOGEX with STYLE, EXSTYLE, CAPTION, FONT and the controls CONTROL,
// LTEXT, RTEXT, CTEXT, PUSHBUTTON, DEFPUSHBUTTON, CHECKBOX, AUTOCHECKBOX, RADIOBUTTON,
// AUTORADIOBUTTON, GROUPBOX, EDITTEXT, COMBOBOX, LISTBOX. Anything else stops the conversion with
// "file:line: error: ..." and exit status 1, so the build stops.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Location {
    std::string file;
    int line = 0;
};

// Thrown by Fail and by WriteFile and caught only in main, which prints it as "file:line: error:
// message" and exits with 1.
struct RcError {
    Location where;
    std::string message;
};

// Every preprocessing and parsing error leaves through this throw, so no function returns an error
// code and the conversion stops at the first fault found.
[[noreturn]] void Fail(const Location& where, const std::string& message) { throw RcError{where, message}; }

// ---------------------------------------------------------------------------------------------
// Tokens

enum class Kind { Ident, Number, String, Punct, End };

// One lexical unit. Preprocessor::Run and Evaluate both end their token lists with an End token,
// so Expression and ScriptParser read t[pos] without a bounds check: nothing advances past End,
// since it matches no word, punctuator, number or string.
struct Token {
    Kind kind = Kind::End;
    std::string text;       // identifier, punctuator or number as written
    std::int64_t value = 0; // numbers
    std::u32string str;     // strings, escapes resolved
    Location where;
};

// Appends the code point that starts at s[i] (UTF-8) and advances i past it.
void DecodeUtf8(const std::string& s, std::size_t& i, std::u32string& out, const Location& where) {
    // The lead byte's high bits give how many continuation bytes follow: for bytes C3 A9, 0xC3 >>
    // 5 is 6, so one follows; the lead keeps 0xC3 & 0x1F = 0x03, and (0x03 << 6) | (0xA9 & 0x3F)
    // gives 0xE9. A stray continuation byte or a longer lead gets -1.
    const auto lead = static_cast<unsigned char>(s[i]);
    const int trailing = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // Checks that all continuation bytes lie inside the string before any of them is read.
    if (trailing < 0 || i + trailing >= s.size()) Fail(where, "text is not valid UTF-8");
    char32_t cp = trailing == 0 ? lead : lead & (0x3F >> trailing);
    for (int k = 1; k <= trailing; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) Fail(where, "text is not valid UTF-8");
        cp = (cp << 6) | (c & 0x3F);
    }
    // Surrogate halves and values past U+10FFFF are refused even when their bytes are well formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Fail(where, "text is not valid UTF-8");
    out.push_back(cp);
    i += trailing + 1;
}

// Reads a string literal starting at the opening quote s[i]; a doubled quote stands for one quote.
std::u32string ReadString(const std::string& s, std::size_t& i, const Location& where) {
    std::u32string out;
    // Skips the opening quote; on return i stands just past the closing one, so Tokenize resumes
    // there.
    ++i;
    for (;;) {
        if (i >= s.size()) Fail(where, "unterminated string");
        const char c = s[i];
        if (c == '"') {
            // A doubled quote inside the literal yields one quote character and the string goes
            // on.
            if (i + 1 < s.size() && s[i + 1] == '"') {
                out.push_back(U'"');
                i += 2;
                continue;
            }
            ++i;
            return out;
        }
        if (c != '\\') {
            // Plain characters are decoded as UTF-8, so a non-ASCII character becomes one code
            // point and i moves past all its bytes.
            DecodeUtf8(s, i, out, where);
            continue;
        }
        if (++i >= s.size()) Fail(where, "unterminated string");
        const char e = s[i++];
        static const std::map<char, char32_t> simple = {{'n', U'\n'}, {'t', U'\t'}, {'r', U'\r'}, {'a', U'\a'},
                                                        {'\\', U'\\'}, {'"', U'"'}, {'\'', U'\''}};
        if (auto it = simple.find(e); it != simple.end()) {
            out.push_back(it->second);
        } else if (e == 'x' || e == 'X') {
            std::size_t n = 0;
            char32_t v = 0;
            // At most four hex digits are taken, so "\x41BC9" gives U+41BC followed by '9'.
            while (n < 4 && i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
                v = v * 16 + static_cast<char32_t>(std::stoi(std::string(1, s[i++]), nullptr, 16));
                ++n;
            }
            if (n == 0) Fail(where, "\\x without hexadecimal digits");
            out.push_back(v);
        } else if (e >= '0' && e <= '7') {
            char32_t v = static_cast<char32_t>(e - '0');
            // An octal escape takes up to three digits, the first already read: "\101" gives 65.
            for (int n = 1; n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++n) v = v * 8 + (s[i++] - '0');
            out.push_back(v);
        } else {
            Fail(where, std::string("unknown escape \\") + e);
        }
    }
}

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// C suffixes are dropped and strtoull with base 0 reads the prefix, so "0x10L" gives 16 and "010"
// gives 8, while "08" fails because the scan stops at '8' and *end is not the terminator. A value
// too large for strtoull sets errno and fails too.
std::int64_t ParseNumber(const std::string& text, const Location& where) {
    std::string digits = text;
    while (!digits.empty() && std::strchr("uUlL", digits.back())) digits.pop_back();
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(digits.c_str(), &end, 0);
    if (digits.empty() || *end || errno) Fail(where, "bad number '" + text + "'");
    return static_cast<std::int64_t>(v);
}

std::vector<Token> Tokenize(const std::string& s, const Location& where) {
    // Two-character operators are matched before single ones, so "<<" is one token rather than two
    // '<'.
    static const char* const twoChar[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
    std::vector<Token> out;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token t;
        t.where = where;
        if ((c == 'L' || c == 'l') && i + 1 < s.size() && s[i + 1] == '"') ++i;  // wide prefix: all text is wide
        if (s[i] == '"') {
            t.kind = Kind::String;
            t.str = ReadString(s, i, where);
        } else if (IsIdentStart(c)) {
            const std::size_t start = i;
            while (i < s.size() && IsIdentChar(s[i])) ++i;
            t.kind = Kind::Ident;
            t.text = s.substr(start, i - start);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            const std::size_t start = i;
            while (i < s.size() && IsIdentChar(s[i])) ++i;
            t.kind = Kind::Number;
            t.text = s.substr(start, i - start);
            t.value = ParseNumber(t.text, where);
        } else {
            t.kind = Kind::Punct;
            const std::string two = s.substr(i, 2);
            const bool isTwo = std::any_of(std::begin(twoChar), std::end(twoChar), [&](const char* p) { return two == p; });
            // Only characters that the expression grammar and the statements use are accepted;
            // '=', '?', ';' and the like stop the conversion here.
            if (!isTwo && !std::strchr("|&^<>+-*/%!~(),{}", c)) Fail(where, std::string("unexpected character '") + c + "'");
            t.text = isTwo ? two : std::string(1, c);
            i += t.text.size();
        }
        out.push_back(std::move(t));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Integer expressions, with C's operators and precedence. Identifiers left after macro
// expansion are undefined names: an error, except in #if, where they count as 0.

class Expression {
public:
    // pos is a reference to the caller's cursor, so after Parse the caller goes on at the first
    // token the expression did not take; ScriptParser relies on this to read a value and then the
    // comma after it. undefinedIsZero is true only for #if.
    Expression(const std::vector<Token>& tokens, std::size_t& pos, bool undefinedIsZero)
        : t(tokens), pos(pos), undefinedIsZero(undefinedIsZero) {}

    // Precedence climbing: an operator binds while its level is at least minLevel, and its right
    // side is parsed one level higher, which makes same-level operators left-associative. "1 + 2 *
    // 3": '+' (8) parses its right at 9, where '*' (9) binds 2 * 3, giving 7; in "8 - 2 - 1" the
    // right side at 9 stops before the second '-', so (8 - 2) - 1 = 5.
    std::int64_t Parse(int minLevel = 0) {
        std::int64_t left = Unary();
        for (;;) {
            const int level = LevelOf(Peek());
            // Non-operators, including ')', ',' and End, give -1 and end the expression.
            if (level < 0 || level < minLevel) return left;
            const Token op = t[pos++];
            const std::int64_t right = Parse(level + 1);
            left = Apply(op, left, right);
        }
    }

    // A level above '|', for style lists, where '|' separates terms that NOT may clear.
    static constexpr int AboveOr = 3;

private:
    const Token& Peek() const { return t[pos]; }

    // Levels follow C's precedence; '<' and '>' occur here only alone, since Tokenize makes "<=",
    // ">=", "<<" and ">>" single tokens.
    static int LevelOf(const Token& op) {
        if (op.kind != Kind::Punct) return -1;
        static const std::map<std::string, int> levels = {
            {"||", 0}, {"&&", 1}, {"|", 2}, {"^", 3}, {"&", 4}, {"==", 5}, {"!=", 5}, {"<", 6}, {">", 6}, {"<=", 6},
            {">=", 6}, {"<<", 7}, {">>", 7}, {"+", 8}, {"-", 8}, {"*", 9}, {"/", 9}, {"%", 9}};
        auto it = levels.find(op.text);
        return it == levels.end() ? -1 : it->second;
    }

    static std::int64_t Apply(const Token& op, std::int64_t a, std::int64_t b) {
        const std::string& o = op.text;
        // Division by zero is checked before any operator is applied, so '/' and '%' fail at the
        // operator's position instead of trapping.
        if ((o == "/" || o == "%") && b == 0) Fail(op.where, "division by zero");
        if (o == "||") return a || b;
        if (o == "&&") return a && b;
        if (o == "|") return a | b;
        if (o == "^") return a ^ b;
        if (o == "&") return a & b;
        if (o == "==") return a == b;
        if (o == "!=") return a != b;
        if (o == "<") return a < b;
        if (o == ">") return a > b;
        if (o == "<=") return a <= b;
        if (o == ">=") return a >= b;
        // Shift counts are masked to 0..63, so a count of 64 or more shifts by the count modulo
        // 64.
        if (o == "<<") return a << (b & 63);
        if (o == ">>") return a >> (b & 63);
        if (o == "+") return a + b;
        if (o == "-") return a - b;
        if (o == "*") return a * b;
        if (o == "/") return a / b;
        return a % b;
    }

    // Prefix operators recurse into Unary, so "- - 1" and "!~0" work; '!' gives 0 or 1.
    std::int64_t Unary() {
        const Token& tok = Peek();
        if (tok.kind == Kind::Punct && (tok.text == "-" || tok.text == "+" || tok.text == "~" || tok.text == "!")) {
            ++pos;
            const std::int64_t v = Unary();
            return tok.text == "-" ? -v : tok.text == "+" ? v : tok.text == "~" ? ~v : !v;
        }
        if (tok.kind == Kind::Punct && tok.text == "(") {
            ++pos;
            const std::int64_t v = Parse();
            if (Peek().kind != Kind::Punct || Peek().text != ")") Fail(Peek().where, "expected ')'");
            ++pos;
            return v;
        }
        if (tok.kind == Kind::Number) {
            ++pos;
            return tok.value;
        }
        // In #if an identifier still present after expansion counts as 0, as in C.
        if (tok.kind == Kind::Ident && undefinedIsZero) {
            ++pos;
            return 0;
        }
        if (tok.kind == Kind::Ident) Fail(tok.where, "'" + tok.text + "' is not defined");
        // Reached for punctuators that cannot start a term, such as ',' or ')', and for End.
        Fail(tok.where, tok.kind == Kind::End ? "unexpected end of file" : "expected a number");
    }

    const std::vector<Token>& t;
    std::size_t& pos;
    bool undefinedIsZero;
};

// ---------------------------------------------------------------------------------------------
// Preprocessor

struct Macro {
    // The body as written after the name, tokenized only when used, with its own location so
    // errors inside it point at the #define.
    std::string body;
    Location where;
    // Set when '(' follows the name with no space between, as in C; such macros may be defined but
    // never used.
    bool functionLike = false;
};

class Preprocessor {
public:
    // includeDirs are searched in the order the -I options gave them.
    explicit Preprocessor(std::vector<std::string> includeDirs) : includeDirs(std::move(includeDirs)) {}

    // The script's tokens, macros expanded, ending with an End token.
    std::vector<Token> Run(const std::string& script) {
        // Only the script itself (isScript true) contributes statement tokens; included files
        // contribute only their directives and macros.
        ProcessFile(script, true, 0);
        Token end;
        // The End token carries the script's last line, so errors about a missing END or a cut-off
        // statement point at the end of the script.
        end.where = {script, lastLine};
        tokens.push_back(end);
        return std::move(tokens);
    }

    // Each path opened, script first, in the order read; main writes them into the depfile.
    const std::vector<std::string>& Dependencies() const { return files; }

private:
    // One entry per open #if in the current file. parentActive keeps whether the enclosing region
    // was live, so inside a skipped region a nested #if pushes {false, false, false} and no #elif
    // or #else of it can turn on.
    struct Condition {
        bool active;      // this branch is taken and every enclosing one is
        bool anyTaken;    // some branch of this #if was taken
        bool parentActive;
    };

    void ProcessFile(const std::string& path, bool isScript, int depth) {
        if (depth > 32) Fail({path, 0}, "#include nested too deeply");
        if (onceFiles.count(fs::weakly_canonical(path).string())) return;
        std::ifstream in(path, std::ios::binary);
        if (!in) Fail({path, 0}, "cannot open file");
        files.push_back(path);
        // Conditions are kept per file, so each #if must be closed in the file that opened it.
        std::vector<Condition> conditions;
        bool inComment = false;
        std::string raw, logical;
        int lineNo = 0, logicalStart = 0;
        while (std::getline(in, raw)) {
            ++lineNo;
            // Lines ending in CR LF are treated like LF lines.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            // A logical line takes the number of its first physical line, so errors in a continued
            // line point where it starts.
            if (logical.empty()) logicalStart = lineNo;
            logical += StripComments(raw, inComment);
            // A trailing backslash joins the next physical line; the backslash is dropped with no
            // space put in its place.
            if (!logical.empty() && logical.back() == '\\') {
                logical.pop_back();
                continue;
            }
            const Location where{path, logicalStart};
            Line(logical, where, isScript, conditions, depth);
            logical.clear();
        }
        // An unclosed #if is reported at the file's last line.
        if (!conditions.empty()) Fail({path, lineNo}, "#if without #endif");
        // lastLine is set only for the script, so included files never move the End token's
        // location.
        if (isScript) lastLine = lineNo;
    }

    void Line(const std::string& line, const Location& where, bool isScript, std::vector<Condition>& conditions,
              int depth) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) return;
        // Whether this line lies in a taken branch; lines in skipped branches still reach
        // Conditional so nesting is counted.
        const bool active = conditions.empty() || conditions.back().active;
        if (line[first] != '#') {
            // Text outside directives is tokenized and expanded only when it is in the script and
            // in a live branch; such lines in headers are ignored, so a header shared with C++
            // code may hold declarations.
            if (isScript && active) Expand(Tokenize(line, where), tokens, 0);
            return;
        }
        std::size_t i = line.find_first_not_of(" \t", first + 1);
        // For a "#" with nothing after it, directive stays empty and the line is a null directive,
        // dropped below.
        std::size_t j = i == std::string::npos ? line.size() : i;
        while (j < line.size() && IsIdentChar(line[j])) ++j;
        const std::string directive = i == std::string::npos ? "" : line.substr(i, j - i);
        const std::string rest = Trim(line.substr(j));
        // Conditional runs before the active test because #else and #endif must be seen in skipped
        // regions too.
        if (Conditional(directive, rest, where, conditions)) return;
        if (!active || directive.empty()) return;
        if (directive == "define") Define(rest, where);
        else if (directive == "undef") macros.erase(Trim(rest));
        else if (directive == "include") Include(rest, where, depth);
        else if (directive == "pragma") {
            if (Trim(rest) == "once") onceFiles.insert(fs::weakly_canonical(where.file).string());
        } else if (directive == "error") Fail(where, "#error " + rest);
        else Fail(where, "unknown directive #" + directive);
    }

    // Handles the conditional directives; false for any other directive.
    bool Conditional(const std::string& d, const std::string& rest, const Location& where,
                     std::vector<Condition>& conditions) {
        const bool active = conditions.empty() || conditions.back().active;
        if (d == "if" || d == "ifdef" || d == "ifndef") {
            bool value = false;
            // In a skipped region nothing is evaluated, so undefined names or bad expressions
            // there raise no error.
            if (active) value = d == "if" ? Evaluate(rest, where) : (macros.count(FirstWord(rest, where)) > 0) == (d == "ifdef");
            // anyTaken keeps the condition's own value; in a skipped region parentActive false
            // already blocks every later branch.
            conditions.push_back({active && value, value, active});
            return true;
        }
        if (d == "elif" || d == "else" || d == "endif") {
            if (conditions.empty()) Fail(where, "#" + d + " without #if");
            Condition& c = conditions.back();
            if (d == "endif") {
                conditions.pop_back();
                return true;
            }
            // A branch is taken only if none before it was, the enclosing region is live and, for
            // #elif, its expression holds: after "#if 0", "#elif 1", "#else", the #elif is taken
            // and the #else is not.
            const bool value = !c.anyTaken && c.parentActive && (d == "else" || Evaluate(rest, where));
            c.active = value;
            c.anyTaken = c.anyTaken || value;
            return true;
        }
        return false;
    }

    // Everything after the name becomes the body; a later #define of the same name replaces the
    // earlier one without complaint.
    void Define(const std::string& rest, const Location& where) {
        std::size_t n = 0;
        if (rest.empty() || !IsIdentStart(rest[0])) Fail(where, "#define without a name");
        while (n < rest.size() && IsIdentChar(rest[n])) ++n;
        Macro m;
        m.where = where;
        // "#define F(x)" is function-like; "#define F (x)" is an object-like macro whose body is
        // "(x)".
        m.functionLike = n < rest.size() && rest[n] == '(';
        m.body = Trim(rest.substr(n));
        macros[rest.substr(0, n)] = m;
    }

    void Include(const std::string& rest, const Location& where, int depth) {
        if (rest.size() < 2 || !((rest[0] == '"' && rest.back() == '"') || (rest[0] == '<' && rest.back() == '>')))
            Fail(where, "#include expects \"file\" or <file>");
        const std::string name = rest.substr(1, rest.size() - 2);
        std::vector<fs::path> candidates;
        // A quoted name is looked for first beside the including file, then in each -I directory
        // in order; an angle-bracket name only in the -I directories.
        if (rest[0] == '"') candidates.push_back(fs::path(where.file).parent_path() / name);
        for (const std::string& dir : includeDirs) candidates.push_back(fs::path(dir) / name);
        for (const fs::path& p : candidates) {
            // The first regular file found wins, and ProcessFile reads it as a header, not as the
            // script.
            if (fs::is_regular_file(p)) return ProcessFile(p.string(), false, depth + 1);
        }
        // An angle-bracket include found nowhere is skipped silently, as a system header.
        if (rest[0] == '"') Fail(where, "cannot find include file " + name);
    }

    // #if: `defined NAME` and `defined(NAME)` first, then macros, then the expression.
    bool Evaluate(const std::string& text, const Location& where) {
        std::vector<Token> raw = Tokenize(text, where), withDefined;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // defined is resolved before expansion, so the name after it is tested rather than
            // replaced by its body.
            if (raw[i].kind != Kind::Ident || raw[i].text != "defined") {
                withDefined.push_back(raw[i]);
                continue;
            }
            const bool paren = i + 1 < raw.size() && raw[i + 1].text == "(";
            const std::size_t nameAt = i + (paren ? 2 : 1);
            if (nameAt >= raw.size() || raw[nameAt].kind != Kind::Ident) Fail(where, "defined without a name");
            if (paren && (nameAt + 1 >= raw.size() || raw[nameAt + 1].text != ")")) Fail(where, "expected ')'");
            Token v;
            v.kind = Kind::Number;
            v.value = macros.count(raw[nameAt].text) ? 1 : 0;
            v.where = where;
            withDefined.push_back(v);
            // Skips the name and, in the parenthesized form, the closing ')', leaving the loop's
            // own step to move past it.
            i = nameAt + (paren ? 1 : 0);
        }
        std::vector<Token> expanded;
        Expand(withDefined, expanded, 0);
        // A #if whose expression expands to nothing, such as a macro with an empty body, is an
        // error rather than false.
        if (expanded.empty()) Fail(where, "#if without an expression");
        expanded.push_back(Token{Kind::End, "", 0, {}, where});
        std::size_t pos = 0;
        const bool value = Expression(expanded, pos, true).Parse() != 0;
        // Tokens left after a full expression, as in "1 2", are refused.
        if (expanded[pos].kind != Kind::End) Fail(where, "unexpected '" + expanded[pos].text + "' in #if");
        return value;
    }

    // Each identifier that names a macro is replaced by its body, expanded again, so a macro may
    // refer to others defined by the time it is used rather than when it was defined.
    void Expand(const std::vector<Token>& in, std::vector<Token>& out, int depth) {
        for (const Token& t : in) {
            auto it = t.kind == Kind::Ident ? macros.find(t.text) : macros.end();
            if (it == macros.end()) {
                out.push_back(t);
                continue;
            }
            if (it->second.functionLike) Fail(t.where, "macro '" + t.text + "' takes arguments, which a resource script cannot use");
            // A macro that reaches itself, directly or through others, keeps expanding to this
            // depth and then fails, where C would leave the inner name unexpanded.
            if (depth > 64) Fail(t.where, "macro '" + t.text + "' expands without end");
            // The body is tokenized again on each use, with the #define's location.
            Expand(Tokenize(it->second.body, it->second.where), out, depth + 1);
        }
    }

    static std::string Trim(const std::string& s) {
        const std::size_t a = s.find_first_not_of(" \t");
        if (a == std::string::npos) return "";
        return s.substr(a, s.find_last_not_of(" \t") - a + 1);
    }

    static std::string FirstWord(const std::string& s, const Location& where) {
        std::size_t n = 0;
        while (n < s.size() && IsIdentChar(s[n])) ++n;
        if (n == 0) Fail(where, "expected a name");
        return s.substr(0, n);
    }

    // Removes // and /* */ comments, keeping string and character literals whole.
    static std::string StripComments(const std::string& s, bool& inComment) {
        std::string out;
        for (std::size_t i = 0; i < s.size();) {
            if (inComment) {
                const std::size_t end = s.find("*/", i);
                if (end == std::string::npos) return out;
                inComment = false;
                i = end + 2;
                out.push_back(' ');
                continue;
            }
            if (s.compare(i, 2, "//") == 0) return out;
            if (s.compare(i, 2, "/*") == 0) {
                inComment = true;
                i += 2;
                continue;
            }
            const char quote = s[i];
            out.push_back(s[i++]);
            // Inside a string or character literal comment markers stay as text; a backslash
            // carries the next character with it, and a doubled '"' does not end a string.
            if (quote != '"' && quote != '\'') continue;
            while (i < s.size()) {
                const char c = s[i++];
                out.push_back(c);
                if (c == '\\' && i < s.size()) {
                    out.push_back(s[i++]);
                } else if (c == quote) {
                    if (quote == '"' && i < s.size() && s[i] == '"') {
                        out.push_back(s[i++]);
                        continue;
                    }
                    break;
                }
            }
        }
        return out;
    }

    std::vector<std::string> includeDirs;
    // Macros by name; since expansion happens as each line is read, a later #define or #undef
    // changes only the lines after it.
    std::map<std::string, Macro> macros;
    std::set<std::string> onceFiles;
    std::vector<std::string> files;
    std::vector<Token> tokens;
    int lastLine = 0;
};

// ---------------------------------------------------------------------------------------------
// Statements

struct StringEntry {
    // Checked to lie in 0 to 0xFFFF and to be unique across all STRINGTABLE blocks.
    unsigned id;
    // Code points; Generate writes them as a wide literal along with their count.
    std::u32string text;
};

struct Control {
    std::u32string windowClass, text;
    std::uint32_t id = 0, style = 0, exStyle = 0;
    // Positions and sizes in dialog units, each checked to fit 16 signed bits.
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    unsigned id = 0;
    // True for DIALOGEX, which allows 32-bit control IDs, a help ID and the font's weight, italic
    // flag and character set.
    bool extended = false;
    std::uint32_t style = 0, exStyle = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::u32string caption, faceName;
    // Defaults kept when FONT leaves out its optional fields or is absent.
    unsigned pointSize = 0, weight = 0, italic = 0, charset = 1;  // DEFAULT_CHARSET
    std::vector<Control> controls;
};

// The style bits the statements imply, as Windows defines them.
constexpr std::uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                        WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000,
                        WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000, DS_SETFONT = 0x40;

// How a keyword control statement expands: its window class, its default style and whether a text
// string comes first.
struct ControlStatement {
    const char* keyword;
    const char32_t* windowClass;
    std::uint32_t style;  // besides WS_CHILD | WS_VISIBLE
    bool hasText;
};

// Searched by keyword in ControlLine; CONTROL is not here because it names its class and style
// itself.
constexpr ControlStatement controlStatements[] = {
    {"LTEXT", U"STATIC", 0x0 /*SS_LEFT*/ | WS_GROUP, true},
    {"RTEXT", U"STATIC", 0x2 /*SS_RIGHT*/ | WS_GROUP, true},
    {"CTEXT", U"STATIC", 0x1 /*SS_CENTER*/ | WS_GROUP, true},
    {"PUSHBUTTON", U"BUTTON", 0x0 /*BS_PUSHBUTTON*/ | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", U"BUTTON", 0x1 /*BS_DEFPUSHBUTTON*/ | WS_TABSTOP, true},
    {"CHECKBOX", U"BUTTON", 0x2 /*BS_CHECKBOX*/ | WS_TABSTOP, true},
    {"AUTOCHECKBOX", U"BUTTON", 0x3 /*BS_AUTOCHECKBOX*/ | WS_TABSTOP, true},
    {"RADIOBUTTON", U"BUTTON", 0x4 /*BS_RADIOBUTTON*/ | WS_TABSTOP, true},
    {"AUTORADIOBUTTON", U"BUTTON", 0x9 /*BS_AUTORADIOBUTTON*/ | WS_TABSTOP, true},
    {"GROUPBOX", U"BUTTON", 0x7 /*BS_GROUPBOX*/, true},
    {"EDITTEXT", U"EDIT", 0x0 /*ES_LEFT*/ | WS_BORDER | WS_TABSTOP, false},
    {"COMBOBOX", U"COMBOBOX", 0x1 /*CBS_SIMPLE*/ | WS_TABSTOP, false},
    {"LISTBOX", U"LISTBOX", 0x1 /*LBS_NOTIFY*/ | WS_BORDER, false},
};

// Window classes a CONTROL statement may name by keyword instead of a string.
const std::set<std::string> classKeywords = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
// Memory options accepted after STRINGTABLE and after a dialog's DIALOG keyword, and skipped.
const std::set<std::string> memoryOptions = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "PURE", "IMPURE"};

class ScriptParser {
public:
    // Holds a reference to the tokens, which must outlive the parser and end with an End token.
    explicit ScriptParser(const std::vector<Token>& tokens) : t(tokens) {}

    // Statements are read until End; strings and dialogs collect what they define, in script
    // order.
    void Parse() {
        while (Peek().kind != Kind::End) {
            if (AcceptWord("STRINGTABLE")) {
                StringTable();
                continue;
            }
            const Token& name = Peek();
            // Macros were expanded already, so an identifier here is neither STRINGTABLE nor a
            // defined name.
            if (name.kind == Kind::Ident) Fail(name.where, "unknown statement or undefined name '" + name.text + "'");
            // The ID is a full expression, so "IDD_BASE + 1" works once IDD_BASE is defined.
            const unsigned id = Ranged(Value(), 0, 0xFFFF, name, "resource ID");
            if (AcceptWord("DIALOG")) DialogTemplate(id, false, name);
            else if (AcceptWord("DIALOGEX")) DialogTemplate(id, true, name);
            else Fail(Peek().where, "expected DIALOG or DIALOGEX after the resource ID" + Found());
        }
    }

    std::vector<StringEntry> strings;
    std::vector<Dialog> dialogs;

private:
    const Token& Peek() const { return t[pos]; }
    bool IsWord(const char* w) const { return Peek().kind == Kind::Ident && Peek().text == w; }
    bool AcceptWord(const char* w) {
        if (!IsWord(w)) return false;
        ++pos;
        return true;
    }
    bool AcceptPunct(const char* p) {
        if (Peek().kind != Kind::Punct || Peek().text != p) return false;
        ++pos;
        return true;
    }
    // Describes the current token for the end of an error message.
    std::string Found() const {
        const Token& tok = Peek();
        if (tok.kind == Kind::End) return ", found the end of the file";
        if (tok.kind == Kind::String) return ", found a string";
        return ", found '" + tok.text + "'";
    }
    void Comma() {
        if (!AcceptPunct(",")) Fail(Peek().where, "expected ','" + Found());
    }
    // BEGIN/END and braces are both accepted and may be mixed.
    void Begin() {
        if (!AcceptWord("BEGIN") && !AcceptPunct("{")) Fail(Peek().where, "expected BEGIN" + Found());
    }
    bool AcceptEnd() { return AcceptWord("END") || AcceptPunct("}"); }
    void SkipMemoryOptions() {
        while (Peek().kind == Kind::Ident && memoryOptions.count(Peek().text)) ++pos;
    }

    // A value is an expression in which undefined names are errors; the shared pos moves past it.
    std::int64_t Value() {
        if (Peek().kind == Kind::End) Fail(Peek().where, "unexpected end of file");
        return Expression(t, pos, false).Parse();
    }
    // The range is checked before the cast, so a negative or oversized value becomes an error
    // naming what it is; every range used fits unsigned.
    static unsigned Ranged(std::int64_t v, std::int64_t lo, std::int64_t hi, const Token& at, const char* what) {
        if (v < lo || v > hi)
            Fail(at.where, std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<unsigned>(v);
    }
    std::int16_t Coordinate() {
        const Token& at = Peek();
        // The value is shifted by 32768 so one unsigned range check covers -32768 to 32767: -5
        // becomes 32763, passes and is shifted back to -5; 40000 becomes 72768 and fails.
        return static_cast<std::int16_t>(static_cast<int>(Ranged(Value() + 32768, 0, 65535, at, "coordinate + 32768")) - 32768);
    }
    void Rectangle(std::int16_t& x, std::int16_t& y, std::int16_t& cx, std::int16_t& cy) {
        x = Coordinate();
        Comma();
        y = Coordinate();
        Comma();
        cx = Coordinate();
        Comma();
        cy = Coordinate();
    }
    std::u32string Text() {
        if (Peek().kind != Kind::String) Fail(Peek().where, "expected a string" + Found());
        return t[pos++].str;
    }
    // A style list: terms joined by '|', each ORed into `base`, or cleared from it after NOT.
    std::uint32_t Style(std::uint32_t base) {
        // Each term is parsed above the '|' level, so the '|' that separates terms is left for the
        // loop, and a NOT term goes to clear. With base WS_CHILD | WS_VISIBLE, "NOT WS_VISIBLE |
        // 0x1" sets 0x1 and clears WS_VISIBLE, giving WS_CHILD | 0x1.
        std::uint32_t set = 0, clear = 0;
        do {
            const bool negate = AcceptWord("NOT");
            if (Peek().kind == Kind::End) Fail(Peek().where, "unexpected end of file");
            const auto v = static_cast<std::uint32_t>(Expression(t, pos, false).Parse(Expression::AboveOr));
            (negate ? clear : set) |= v;
        } while (AcceptPunct("|"));
        // Clearing comes after setting, so NOT wins over the same bit set elsewhere in the list or
        // in base.
        return (base | set) & ~clear;
    }

    void StringTable() {
        SkipMemoryOptions();
        Begin();
        while (!AcceptEnd()) {
            const Token& at = Peek();
            if (at.kind == Kind::End) Fail(at.where, "STRINGTABLE without END");
            const unsigned id = Ranged(Value(), 0, 0xFFFF, at, "string ID");
            // The comma between ID and text is optional.
            AcceptPunct(",");
            std::u32string text = Text();
            // The search also covers entries of earlier STRINGTABLE blocks, since strings holds
            // them all.
            const bool duplicate = std::any_of(strings.begin(), strings.end(), [&](const StringEntry& s) { return s.id == id; });
            if (duplicate) Fail(at.where, "string ID " + std::to_string(id) + " is used twice");
            strings.push_back({id, std::move(text)});
        }
    }

    void DialogTemplate(unsigned id, bool extended, const Token& name) {
        // Dialog IDs must be unique; the output names each dialog's item table after its ID.
        const bool duplicate = std::any_of(dialogs.begin(), dialogs.end(), [&](const Dialog& d) { return d.id == id; });
        if (duplicate) Fail(name.where, "dialog " + std::to_string(id) + " is defined twice");
        Dialog d;
        d.id = id;
        d.extended = extended;
        SkipMemoryOptions();
        Rectangle(d.x, d.y, d.cx, d.cy);
        if (extended && AcceptPunct(",")) Value();  // help ID: the stand-in has no help
        // A STYLE statement replaces this default wholly; options may repeat, and the last STYLE
        // or EXSTYLE wins.
        std::uint32_t style = WS_POPUP | WS_BORDER | WS_SYSMENU, extra = 0;
        for (;;) {
            if (AcceptWord("STYLE")) style = Style(0);
            else if (AcceptWord("EXSTYLE")) d.exStyle = Style(0);
            else if (AcceptWord("CAPTION")) {
                d.caption = Text();
                extra |= WS_CAPTION;
            } else if (AcceptWord("FONT")) {
                Font(d);
                extra |= DS_SETFONT;
            } else break;
        }
        // WS_CAPTION and DS_SETFONT are kept apart in extra and joined last, so a STYLE that
        // follows CAPTION or FONT cannot drop them.
        d.style = style | extra;
        Begin();
        while (!AcceptEnd()) {
            if (Peek().kind == Kind::End) Fail(Peek().where, "dialog without END");
            // ControlLine parses one whole control and stops before the next keyword or END.
            d.controls.push_back(ControlLine(extended));
        }
        dialogs.push_back(std::move(d));
    }

    void Font(Dialog& d) {
        const Token& at = Peek();
        // Errors in any font field point at the point size token.
        d.pointSize = Ranged(Value(), 0, 0xFFFF, at, "point size");
        Comma();
        d.faceName = Text();
        // A DIALOG's FONT ends after the face name; for DIALOGEX the weight, italic flag and
        // character set each follow only if the one before them did.
        if (!d.extended || !AcceptPunct(",")) return;
        d.weight = Ranged(Value(), 0, 0xFFFF, at, "font weight");
        if (!AcceptPunct(",")) return;
        d.italic = Ranged(Value(), 0, 0xFF, at, "italic flag");
        if (AcceptPunct(",")) d.charset = Ranged(Value(), 0, 0xFF, at, "character set");
    }

    Control ControlLine(bool extended) {
        const Token& keyword = Peek();
        Control c;
        std::uint32_t base = WS_CHILD | WS_VISIBLE;
        // The keyword is searched before CONTROL is tested; CONTROL is not in the table, so the
        // result serves only the other statements.
        const auto statement = std::find_if(std::begin(controlStatements), std::end(controlStatements),
                                            [&](const ControlStatement& s) { return IsWord(s.keyword); });
        // CONTROL gives text, ID, class, style and then rectangle, with an optional extended
        // style; its style starts from WS_CHILD | WS_VISIBLE, so NOT can clear them.
        if (AcceptWord("CONTROL")) {
            c.text = Text();
            Comma();
            c.id = Id(extended);
            Comma();
            c.windowClass = ClassName();
            Comma();
            c.style = Style(base);
            Comma();
            Rectangle(c.x, c.y, c.cx, c.cy);
            if (AcceptPunct(",")) c.exStyle = Style(0);
            return c;
        }
        if (statement == std::end(controlStatements))
            Fail(keyword.where, "unknown control statement" + Found());
        ++pos;
        c.windowClass = statement->windowClass;
        if (statement->hasText) {
            c.text = Text();
            Comma();
        }
        c.id = Id(extended);
        Comma();
        Rectangle(c.x, c.y, c.cx, c.cy);
        // Keyword statements take the table's default; a style list after the rectangle ORs into
        // that default or clears from it with NOT, and an extended style may follow.
        c.style = base | statement->style;
        if (AcceptPunct(",")) c.style = Style(c.style);
        if (AcceptPunct(",")) c.exStyle = Style(0);
        return c;
    }

    // A DIALOG template keeps 16-bit control IDs, a DIALOGEX template 32-bit ones.
    std::uint32_t Id(bool extended) {
        // A DIALOG control ID of -1 becomes 0xFFFF; under DIALOGEX it stays 0xFFFFFFFF.
        const auto v = static_cast<std::uint32_t>(Value());
        return extended ? v : v & 0xFFFF;
    }

    // A class may be a string or one of the keywords, which are copied one ASCII character per
    // code point.
    std::u32string ClassName() {
        if (Peek().kind == Kind::String) return Text();
        if (Peek().kind != Kind::Ident || !classKeywords.count(Peek().text))
            Fail(Peek().where, "expected a window class" + Found());
        const std::string& word = t[pos++].text;
        return std::u32string(word.begin(), word.end());
    }

    const std::vector<Token>& t;
    std::size_t pos = 0;
};

// ---------------------------------------------------------------------------------------------
// Output

// A wide literal whose characters survive any compiler: printable ASCII as is, the rest as \x
// escapes, the literal split after one when a hex digit follows.
std::string WideLiteral(const std::u32string& text) {
    // Printable ASCII stays as is, with '"' and '\\' escaped; other code points become \x escapes.
    // A hex escape takes every hex digit after it, so "é1" is written as L"\xE9" L"1", and the
    // adjacent literals join again.
    std::string out = "L\"";
    bool afterHex = false;
    for (char32_t c : text) {
        const bool plain = c >= 0x20 && c < 0x7F;
        if (plain && afterHex && std::isxdigit(static_cast<int>(c))) out += "\" L\"";
        afterHex = !plain;
        if (!plain) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\x%X", static_cast<unsigned>(c));
            out += buf;
        } else {
            if (c == '"' || c == '\\') out.push_back('\\');
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

// Eight hex digits with a u suffix, so every value has the same width and stays unsigned in the
// generated code.
std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08Xu", v);
    return buf;
}

// Tables are sorted by ID so the output depends on the resources, not on their order in the
// script; the vectors are taken by value and sorted in place.
std::string Generate(const std::string& script, std::vector<StringEntry> strings, std::vector<Dialog> dialogs) {
    std::sort(strings.begin(), strings.end(), [](auto& a, auto& b) { return a.id < b.id; });
    std::sort(dialogs.begin(), dialogs.end(), [](auto& a, auto& b) { return a.id < b.id; });
    std::ostringstream o;
    o << "// Generated by rc2cpp from " << fs::path(script).filename().string() << "; edit the resource script instead.\n"
      << "#include \"module_resources.h\"\n\nnamespace {\n\n";
    // An empty table is left out and written as {} in ModuleResources below.
    if (!strings.empty()) {
        o << "const ResourceString strings[] = {\n";
        for (const StringEntry& s : strings)
            o << "    {" << s.id << ", " << WideLiteral(s.text) << ", " << s.text.size() << "},\n";
        o << "};\n\n";
    }
    for (const Dialog& d : dialogs) {
        // A dialog without controls gets no item table, and {} in its row.
        if (d.controls.empty()) continue;
        // These names are unique because dialog IDs are.
        o << "const DialogItemResource dialog" << d.id << "Items[] = {\n";
        for (const Control& c : d.controls)
            o << "    {" << WideLiteral(c.windowClass) << ", " << WideLiteral(c.text) << ", " << Hex(c.id) << ", "
              << Hex(c.style) << ", " << Hex(c.exStyle) << ", " << c.x << ", " << c.y << ", " << c.cx << ", " << c.cy
              << "},\n";
        o << "};\n\n";
    }
    if (!dialogs.empty()) {
        o << "const DialogResource dialogs[] = {\n";
        for (const Dialog& d : dialogs)
            o << "    {" << d.id << ", " << (d.extended ? "true" : "false") << ", " << Hex(d.style) << ", "
              << Hex(d.exStyle) << ", " << d.x << ", " << d.y << ", " << d.cx << ", " << d.cy << ", "
              << WideLiteral(d.caption) << ", " << d.pointSize << ", " << WideLiteral(d.faceName) << ", " << d.weight
              << ", " << d.italic << ", " << d.charset << ", "
              << (d.controls.empty() ? "{}" : "dialog" + std::to_string(d.id) + "Items") << "},\n";
        o << "};\n\n";
    }
    // The registration object at namespace scope hands resources to the loader when the module's
    // static objects are initialized.
    o << "const ModuleResources resources{" << (strings.empty() ? "{}" : "strings") << ", "
      << (dialogs.empty() ? "{}" : "dialogs") << "};\n"
      << "const ModuleResourceRegistration registration(resources);\n\n}  // namespace\n";
    return o.str();
}

// Escapes a path for a Make dependency rule: spaces and '#' get a backslash, '$' is doubled.
std::string DepfileEscape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#') out.push_back('\\');
        if (c == '$') out.push_back('$');
        out.push_back(c);
    }
    return out;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw RcError{{path, 0}, "cannot write file"};
}

// Exit status 2 keeps command-line misuse apart from errors in the script, which give 1.
int Usage() {
    std::cerr << "usage: rc2cpp [-I dir]... [-MF depfile] script.rc output.cpp\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> includeDirs, files;
    std::string depfile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Both "-I dir" and "-MF file" take the next argument; the conditional picks a new include
        // entry or the depfile string to assign to, so a later -MF replaces an earlier one.
        if ((arg == "-I" || arg == "-MF") && i + 1 < argc) (arg == "-I" ? includeDirs.emplace_back() : depfile) = argv[++i];
        else if (arg.rfind("-I", 0) == 0 && arg.size() > 2) includeDirs.push_back(arg.substr(2));
        else if (!arg.empty() && arg[0] == '-') return Usage();
        else files.push_back(arg);
    }
    // Exactly one script and one output are required.
    if (files.size() != 2) return Usage();
    try {
        Preprocessor preprocessor(includeDirs);
        // The whole script is preprocessed before parsing starts, so statements see every macro
        // defined above them.
        const std::vector<Token> tokens = preprocessor.Run(files[0]);
        ScriptParser parser(tokens);
        parser.Parse();
        // The output is written before the depfile, so a depfile is written only once the script
        // has converted.
        WriteFile(files[1], Generate(files[0], std::move(parser.strings), std::move(parser.dialogs)));
        if (!depfile.empty()) {
            // One rule: the output depends on the script and on every file the preprocessor
            // opened.
            std::string rule = DepfileEscape(files[1]) + ":";
            for (const std::string& dep : preprocessor.Dependencies()) rule += " " + DepfileEscape(dep);
            WriteFile(depfile, rule + "\n");
        }
    } catch (const RcError& e) {
        // Prints the file:line form that editors and build tools link to.
        std::cerr << e.where.file << ":" << e.where.line << ": error: " << e.message << "\n";
        return 1;
    }
    return 0;
}
