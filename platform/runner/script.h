#pragma once
// Reading runner scripts: one command a line, `#` starts a comment, arguments separated by
// blanks, strings in double quotes (`\"` is a quote and `\\` a backslash inside them).

#include <optional>
#include <string>
#include <vector>

namespace engine::runner {

struct Token {
    std::string text; // without quotes, escapes resolved
    bool quoted = false;
};

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<Token> args;
};

// Splits one line into tokens. On a malformed line returns nothing and sets `error`.
std::optional<std::vector<Token>> tokenize(const std::string& line, std::string& error);

// An argument value: a number, true/false, a string, [x,y] / [x,y,z] / [r,g,b,a], @PATH,
// @PATH:CLASS, none, or a bare word (an enumeration name).
struct Literal {
    enum class Kind { Number, Bool, String, Vector, Object, Component, None, Word };
    Kind kind = Kind::None;
    double number = 0;
    bool integer = false; // a number written without a fraction or exponent
    bool boolean = false;
    std::string text;      // string, word, or the path of @PATH
    std::string className; // of @PATH:CLASS
    std::vector<double> elements;
    std::string source; // as written, for messages
};

std::optional<Literal> parseLiteral(const Token& token, std::string& error);

// "Class.field[3]" -> "Class.field" and 3; index -1 when none is given.
bool splitIndex(const std::string& text, std::string& name, int& index);

} // namespace engine::runner
